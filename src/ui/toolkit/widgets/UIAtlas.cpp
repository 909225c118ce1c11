/*
 * Keeps the material, sprite records and name index of an atlas and resolves them through a chain
 * of replacement atlases. Look-ups and list access work on the atlas at the end of the chain,
 * while SetinternalMaterial and SetExternalMaterial write to the atlas they are called on.
 * GetSprite rebuilds the name index when it notices that it no longer fits the records. Upgrade
 * fills an empty record list from the legacy one, and MarkAsChanged pushes changes out to the
 * active sprites.
 */
#include "ui/toolkit/widgets/UIAtlas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <sstream>

#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/widgets/UISprite.h"

SYSTEM_TYPE_CREATABLE(UIAtlas);

using VornicEngine::IsAlive;
using VornicEngine::Material;

namespace {

// Folds byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative values, which a plain char above 127 can have.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void UIAtlas::SetspriteMaterial(Material* value) {
    UIAtlas* a = Last();
    if (a != this) {
        a->SetspriteMaterial(value);
        return;
    }
    if (!mMaterial) {
        // "No" is cached only when there is still no material; a first material is looked at when
        // premultipliedAlpha is next read, like any later one.
        mPMA = value == nullptr ? 0 : -1;
        SetinternalMaterial(value);
    } else {
        MarkAsChanged();
        mPMA = -1;
        SetinternalMaterial(value);
        MarkAsChanged();
    }
}

void UIAtlas::SetinternalMaterial(Material* value) {
    // Cached resources are told of a new generation only when the pointer really changes, but the
    // image path is dropped on each call.
    if (mMaterial.Get() != value) VornicEngine::ResourceGeneration::Bump();
    mMaterial = Ref<Material>(value);
    mExternalMaterialImagePath = std::string();
}

void UIAtlas::SetExternalMaterial(Material* mat, std::optional<std::string> materialImagePath) {
    // Clears the stored path, so the new path has to be assigned after it.
    SetinternalMaterial(mat);
    mExternalMaterialImagePath = std::move(materialImagePath);
}

std::optional<std::string> UIAtlas::externalMaterialImagePath() const {
    return mMaterial ? mExternalMaterialImagePath : std::string();
}

bool UIAtlas::FindPremultipliedAlpha() {
    Material* mat = spriteMaterial();
    return mat != nullptr && mat->shader() != nullptr &&
           mat->shader()->name().find("Premultiplied") != std::string::npos;
}

// The reference points into the atlas at the end of the chain, so edits made through it land
// there. After renaming or moving records, call MarkSpriteListAsChanged, as the index still holds
// the old names and positions.
std::vector<Ref<UISpriteData>>& UIAtlas::spriteList() {
    UIAtlas* a = Last();
    if (a->mSprites.empty()) a->Upgrade();
    return a->mSprites;
}

void UIAtlas::SetspriteList(std::vector<Ref<UISpriteData>> value) { Last()->mSprites = std::move(value); }

VornicEngine::Texture2D* UIAtlas::texture() {
    Material* mat = spriteMaterial();
    // Sprites are cut from a 2D texture: any other kind of main texture gives no atlas texture.
    return mat != nullptr ? System::As<VornicEngine::Texture2D>(mat->mainTexturePtr()) : nullptr;
}

void UIAtlas::SetpixelSize(float value) {
    // A size that is no number is refused (the clamp would let it through): borders, tiles and the
    // sprites' minimum sizes are scaled by it.
    if (std::isnan(value)) return;
    UIAtlas* a = Last();
    const float v = std::clamp(value, 0.25f, 4.0f);
    // Compared after clamping: asking for 8 on an atlas already at 4 changes nothing and refreshes
    // no sprite.
    if (a->mPixelSize != v) {
        a->mPixelSize = v;
        a->MarkAsChanged();
    }
}

void UIAtlas::Setreplacement(UIAtlas* value) {
    // Naming the atlas as its own replacement counts as having none.
    UIAtlas* v = value == this ? nullptr : value;
    if (replacement() == v) return;
    // The chain never closes into a loop (the refresh of the users and the look-ups walk it to its end):
    // the atlas of v's chain that forwards to this one stops forwarding, as a pair never replaces each other.
    for (UIAtlas* a = v; a != nullptr; a = a->replacement()) {
        // Example: with A forwarding to B and B to C, giving C the replacement A makes B stop
        // forwarding, which leaves C to A to B.
        if (a->replacement() == this) {
            a->mReplacement = Ref<UIAtlas>();
            break;
        }
    }
    // Runs while the old link still stands, because both the forwarding and the relation test in
    // MarkAsChanged follow it. The call at the end does the same for the new link.
    if (mReplacement) MarkAsChanged();
    mReplacement = Ref<UIAtlas>(v);
    VornicEngine::ResourceGeneration::Bump();
    if (v != nullptr) SetinternalMaterial(nullptr);
    MarkAsChanged();
}

UISpriteData* UIAtlas::GetSprite(const std::string& name) {
    if (UIAtlas* r = replacement()) return r->GetSprite(name);
    if (name.empty()) return nullptr;
    if (mSprites.empty()) Upgrade();
    if (mSprites.empty()) return nullptr;
    if (mSpriteIndices.size() != mSprites.size()) MarkSpriteListAsChanged();
    auto it = mSpriteIndices.find(name);
    if (it != mSpriteIndices.end()) {
        // An index outside the list means the records changed since the index was built. After the
        // rebuild each index comes from the current list, so the second look-up needs no range
        // check.
        if (it->second >= 0 && static_cast<size_t>(it->second) < mSprites.size())
            return mSprites[static_cast<size_t>(it->second)].Get();
        MarkSpriteListAsChanged();
        it = mSpriteIndices.find(name);
        return it != mSpriteIndices.end() ? mSprites[static_cast<size_t>(it->second)].Get() : nullptr;
    }
    // The scan catches a record renamed since the index was built, which leaves the sizes equal.
    // Rebuilding then lets the next look-up of that name hit directly.
    for (const auto& s : mSprites) {
        if (s && !s->name.empty() && s->name == name) {
            MarkSpriteListAsChanged();
            return s.Get();
        }
    }
    return nullptr;
}

std::string UIAtlas::GetRandomSprite(const std::string& startsWith) {
    if (GetSprite(startsWith) != nullptr) return startsWith;
    std::vector<std::string> names;
    for (const auto& s : spriteList()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; an empty prefix accepts each record that is not null.
        if (s && s->name.rfind(startsWith, 0) == 0) names.push_back(s->name);
    }
    if (names.empty()) return {};
    // One generator serves all atlases, and its fixed seed repeats the same draws in each run that
    // makes the same calls.
    static std::minstd_rand rng(12345);
    std::uniform_int_distribution<size_t> pick(0, names.size() - 1);
    return names[pick(rng)];
}

void UIAtlas::MarkSpriteListAsChanged() {
    UIAtlas* a = Last();
    a->mSpriteIndices.clear();
    for (size_t i = 0; i < a->mSprites.size(); ++i) {
        // Of two records with the same name the later one wins, as its position overwrites the
        // earlier one.
        if (a->mSprites[i]) a->mSpriteIndices[a->mSprites[i]->name] = static_cast<int32_t>(i);
    }
}

void UIAtlas::SortAlphabetically() {
    auto& list = Last()->mSprites;
    std::stable_sort(list.begin(), list.end(), [](const Ref<UISpriteData>& a, const Ref<UISpriteData>& b) {
        // Null records go first, and two nulls compare as equal, which keeps the ordering valid
        // for the sort.
        if (!a || !b) return !a && b;
        return a->name < b->name;
    });
    // Sorting moves records without changing their number, so GetSprite's size check would not
    // notice the stale positions.
    MarkSpriteListAsChanged();
}

BetterList<std::string> UIAtlas::GetListOfSprites() {
    BetterList<std::string> out;
    for (const auto& s : spriteList()) {
        if (s && !s->name.empty()) out.Add(s->name);
    }
    return out;
}

BetterList<std::string> UIAtlas::GetListOfSprites(const std::string& match) {
    if (match.empty()) return GetListOfSprites();
    BetterList<std::string> out;
    const std::string lowMatch = Lower(match);
    for (const auto& s : spriteList()) {
        if (s && !s->name.empty() && Lower(s->name) == lowMatch) {
            out.Add(s->name);
            return out;
        }
    }
    std::vector<std::string> keywords;
    std::istringstream words(lowMatch);
    for (std::string w; words >> w;) keywords.push_back(w);
    for (const auto& s : spriteList()) {
        if (!s || s->name.empty()) continue;
        const std::string low = Lower(s->name);
        // All words must occur, in any order: "red btn" lists "Btn_Red_01". A match made only of
        // spaces gives no keywords, and all_of over none is true, so it lists each named sprite.
        if (std::all_of(keywords.begin(), keywords.end(),
                        [&](const std::string& k) { return low.find(k) != std::string::npos; })) {
            out.Add(s->name);
        }
    }
    return out;
}

bool UIAtlas::References(const UIAtlas* atlas) const {
    if (atlas == nullptr) return false;
    // Starts with the atlas itself, so an atlas references itself.
    const UIAtlas* a = this;
    for (int guard = 0; a != nullptr && guard < 64; ++guard, a = a->replacement()) {
        if (a == atlas) return true;
    }
    return false;
}

bool UIAtlas::CheckIfRelated(const UIAtlas* a, const UIAtlas* b) {
    if (!VornicEngine::IsAlive(a) || !VornicEngine::IsAlive(b)) return false;
    // Related means that one forwards to the other, directly or along the chain. Two atlases that
    // merely share a replacement are not related.
    return a == b || a->References(b) || b->References(a);
}

void UIAtlas::MarkAsChanged() {
    if (alone) return;
    if (UIAtlas* r = replacement()) r->MarkAsChanged();
    for (const Ref<UISprite>& sp : UISprite::ActiveSprites()) {
        if (!VornicEngine::IsAlive(sp) || !sp->isListedActive()) continue;
        // Read before the atlas is cleared below, so the same one can be put back.
        UIAtlas* atlas = sp->atlas();
        if (CheckIfRelated(this, atlas)) {
            sp->Setatlas(nullptr);
            sp->Setatlas(atlas);
        }
    }
}

bool UIAtlas::Upgrade() {
    if (UIAtlas* r = replacement()) return r->Upgrade();
    // Converts only into an empty list and only with a material, since the texture supplies the
    // size for texture coordinates.
    if (!mSprites.empty() || sprites.empty() || !mMaterial) return false;
    VornicEngine::Texture2D* tex = System::As<VornicEngine::Texture2D>(mMaterial->mainTexturePtr());
    const int32_t w = tex != nullptr ? tex->width() : 512;
    const int32_t h = tex != nullptr ? tex->height() : 512;
    const auto round = [](float v) { return FeskMath::RoundToInt(v); };
    for (const Sprite& old : sprites) {
        VornicEngine::Rect outer = old.outer, inner = old.inner;
        if (mCoordinates == Coordinates::TexCoords) {
            outer = FeskMath::ConvertToPixels(outer, w, h, true);
            inner = FeskMath::ConvertToPixels(inner, w, h, true);
        }
        auto sd = MakeRef<UISpriteData>();
        sd->name = old.name;
        sd->x = round(outer.xMin());
        sd->y = round(outer.yMin());
        sd->width = round(outer.width);
        sd->height = round(outer.height);
        // Legacy padding is a fraction of the outer size: 0.25 of a width of 40 gives 10 pixels.
        sd->paddingLeft = round(old.paddingLeft * outer.width);
        sd->paddingRight = round(old.paddingRight * outer.width);
        sd->paddingBottom = round(old.paddingBottom * outer.height);
        sd->paddingTop = round(old.paddingTop * outer.height);
        // Borders are the gaps between the two rectangles: outer 10 to 50 with inner 14 to 44
        // gives left 4 and right 6. The top is taken at yMin, as y runs downwards in the records.
        sd->borderLeft = round(inner.xMin() - outer.xMin());
        sd->borderRight = round(outer.xMax() - inner.xMax());
        sd->borderBottom = round(outer.yMax() - inner.yMax());
        sd->borderTop = round(inner.yMin() - outer.yMin());
        mSprites.push_back(sd);
    }
    // Emptying the legacy list keeps a later Upgrade from bringing these records back once
    // mSprites has been emptied.
    sprites.clear();
    return true;
}
