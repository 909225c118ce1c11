/*
 * Turns texts such as "-HP120" into rows of sprites and animates them. Add finds the kind by
 * prefix, takes an Entry from Create, centres its sprites and sorts the live list by the time
 * movement starts. Update then evaluates the curves, retires finished entries through Delete and
 * stacks the rest. An Entry sits either in mList or in mUnused, and these raw pointers own it,
 * which is why the destructor deletes both lists.
 */
#include "ui/HUDNumber.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "bridge/BoxedKinds.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/RealTime.h"

SYSTEM_TYPE_CREATABLE(HUDNumber);

using namespace VornicEngine;

namespace {

struct Kind {
    const char* prefix;
    const char* title;  // null: none
    const char* spritePrefix;
};

// Add takes the first prefix that matches and puts the title, if there is one, before the
// characters: "Exp25" becomes ExpTitle, Exp2, Exp5, while "damage7" becomes just Attack7.
constexpr Kind kKinds[] = {
    {"Exp", "ExpTitle", "Exp"},         {"Money", "MoneyTitle", "Money"}, {"-HP", "Reduce-", "Reduce"},
    {"+HP", "AttackAdd+", "AttackAdd"}, {"damage", nullptr, "Attack"},    {"crit", "CritTitle", "Crit"},
};

// An empty curve counts as ending at 0, so it does not prolong an entry's life.
float LastKeyTime(const AnimationCurve& curve) { return curve.length() > 0 ? curve.keys().back().time : 0.0f; }

}  // namespace

HUDNumber::~HUDNumber() {
    for (Entry* e : mList.get()) delete e;
    for (Entry* e : mUnused.get()) delete e;
}

int32_t HUDNumber::Comparison(const Entry& a, const Entry& b) {
    if (a.movementStart() < b.movementStart()) return -1;
    if (a.movementStart() > b.movementStart()) return 1;
    return 0;
}

Ref<UISprite> HUDNumber::MakeSprite() {
    UISprite* sprite = FeskTools::AddChild<UISprite>(gameObject());
    sprite->Setdepth(FeskTools::CalculateNextDepth(gameObject()));
    return Ref<UISprite>(sprite);
}

HUDNumber::Entry* HUDNumber::Create(int32_t spriteCount) {
    spriteCount = std::max(spriteCount, 0);
    Entry* entry = nullptr;
    if (mUnused.get().empty()) {
        entry = new Entry();
        entry->time = RealTime::time();
        for (int32_t i = 0; i < spriteCount; ++i) entry->contents.push_back(MakeSprite());
        // Counts the entries allocated; reusing a pooled one leaves it unchanged.
        ++counter;
    } else {
        entry = mUnused.get().back();
        mUnused.get().pop_back();
        entry->time = RealTime::time();
        while (static_cast<int32_t>(entry->contents.size()) < spriteCount) entry->contents.push_back(MakeSprite());
        // A pooled entry is cut to size for good: one with 6 sprites reused for 4 destroys the
        // last two objects.
        while (static_cast<int32_t>(entry->contents.size()) > spriteCount) {
            if (IsAlive(entry->contents.back())) Object::Destroy(entry->contents.back()->gameObject());
            entry->contents.pop_back();
        }
        for (const Ref<UISprite>& s : entry->contents) {
            if (IsAlive(s)) s->gameObject()->SetActive(true);
        }
        entry->offset = 0.0f;
    }
    mList.get().push_back(entry);
    return entry;
}

void HUDNumber::Delete(Entry* entry) {
    auto& list = mList.get();
    const auto found = std::find(list.begin(), list.end(), entry);
    // An entry that is not live is ignored, so deleting it twice cannot put it in the pool twice.
    if (found == list.end()) return;
    list.erase(found);
    mUnused.get().push_back(entry);
    for (const Ref<UISprite>& s : entry->contents) {
        if (IsAlive(s)) s->gameObject()->SetActive(false);
    }
}

void HUDNumber::Clear() {
    while (!mList.get().empty()) Delete(mList.get().back());
}

HUDNumber::HUDNumber() { RegisterMessage<&HUDNumber::OnAddMessage>("Add"); }

void HUDNumber::OnAddMessage(System::Object* content) {
    const auto* text = System::As<System::Boxed<std::string>>(content);
    if (text == nullptr) {
        Debug::LogWarning("HUDNumber " + gameObject()->name() + ": the message Add needs a text");
        return;
    }
    Add(text->Value, 0.0f);
}

void HUDNumber::Add(const std::string& content, float stayDuration) {
    if (!enabled()) return;
    std::vector<std::string> names;
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds) {
        if (content.starts_with(k.prefix)) {
            kind = &k;
            break;
        }
    }
    if (kind == nullptr) {
        Debug::LogWarning("Content formate is wrong");
        return;
    }
    if (kind->title != nullptr) names.emplace_back(kind->title);
    for (char c : content.substr(std::char_traits<char>::length(kind->prefix)))
        names.push_back(kind->spritePrefix + std::string(1, c));

    // One sprite per name, so contents[i] and names[i] match in the loop below.
    Entry* entry = Create(static_cast<int32_t>(names.size()));
    // A NaN stay would keep t > end in Update false for good and leave the sort without a
    // consistent order, so anything not finite becomes 0.
    entry->stay = std::isfinite(stayDuration) ? stayDuration : 0.0f;
    int32_t total = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        UISprite* sprite = entry->contents[i].Get();
        sprite->Setatlas(atlas.Get());
        sprite->SetspriteName(names[i]);
        if (IsAlive(atlas)) {
            if (UISpriteData* data = atlas->GetSprite(names[i])) {
                const float s = std::isfinite(scale) ? scale : 1.0f;
                sprite->Setwidth(static_cast<int32_t>(static_cast<float>(data->width) * s));
                sprite->Setheight(static_cast<int32_t>(static_cast<float>(data->height) * s));
                total += sprite->width();
            }
        }
    }
    // Each sprite is placed at its middle, half its width before and half after. Widths 20 and 30
    // total 50: x starts at -25, the first sprite sits at -15, the second at 10, and x ends at 25.
    // Integer halves drop one unit for an odd width.
    int32_t x = -total / 2;
    for (const Ref<UISprite>& sprite : entry->contents) {
        const int32_t w = sprite->width();
        x += w / 2;
        sprite->transform()->SetlocalPosition({static_cast<float>(x), 0.0f, 0.0f});
        x += w / 2;
    }
    // A longer stay starts moving later and so moves an entry towards the back; equal starts keep
    // the order in which they were added.
    std::stable_sort(mList.get().begin(), mList.get().end(),
                     [](const Entry* a, const Entry* b) { return Comparison(*a, *b) < 0; });
}

void HUDNumber::OnDisable() {
    for (Entry* e : mList.get()) {
        for (const Ref<UISprite>& s : e->contents) {
            // Update switches the sprites of live entries on again.
            if (IsAlive(s)) s->Setenabled(false);
        }
    }
}

void HUDNumber::Update() {
    const float now = RealTime::time();
    // The longest curve decides the lifetime: the default curves end at 3 seconds, so an entry
    // with a stay of 1 is retired once more than 4 seconds have passed.
    const float end = std::max({LastKeyTime(offsetCurve), LastKeyTime(alphaCurve), LastKeyTime(scaleCurve)});
    auto& list = mList.get();
    // Runs backwards because Delete erases from this list; the entries still to be visited keep
    // their indices.
    for (size_t i = list.size(); i-- > 0;) {
        Entry* e = list[i];
        const float t = now - e->movementStart();
        e->offset = offsetCurve.Evaluate(t);
        const float alpha = alphaCurve.Evaluate(t);
        // Scaling counts from the moment of showing, not from the end of the stay, so a number
        // grows at once even while it holds still. The lower bound keeps the scale from reaching
        // zero.
        const float s = std::max(scaleCurve.Evaluate(now - e->time), 0.001f);
        for (const Ref<UISprite>& sprite : e->contents) {
            if (!IsAlive(sprite)) continue;
            sprite->Setalpha(alpha);
            sprite->transform()->SetlocalScale({s, s, s});
        }
        if (t > end) {
            Delete(e);
        } else {
            for (const Ref<UISprite>& sprite : e->contents) {
                if (IsAlive(sprite)) sprite->Setenabled(true);
            }
        }
    }
    float y = 0.0f;
    for (size_t i = list.size(); i-- > 0;) {
        Entry* e = list[i];
        // The walk starts at the entry that begins to move last, which lies lowest. A row whose
        // own offset is below the running y is lifted to it; one already higher keeps its offset
        // and raises y for the rows after it.
        y = std::max(y, e->offset);
        for (const Ref<UISprite>& sprite : e->contents) {
            if (!IsAlive(sprite)) continue;
            const Vector3 p = sprite->transform()->localPosition();
            sprite->transform()->SetlocalPosition({p.x, y, 0.0f});
        }
        if (!e->contents.empty() && IsAlive(e->contents.front())) {
            y += static_cast<float>(FeskMath::RoundToInt(e->contents.front()->transform()->localScale().y * scale));
        }
    }
}
