/*
 * Shows floating text labels that travel by velocity and gravity and fade and scale by curves, and
 * supplies their fonts. Add calls Create, which takes an entry from TakeEntry and fills it in, and
 * then Show sets the text; Update animates the entry until its lifetime is over, when Delete moves
 * it to the spares for reuse. Fonts chosen by name come from a map shared by all instances, which
 * CreateFeskFont fills through KeepLoadedFont once the load finishes. The atlas form of Create
 * instead builds a font on the label's own object, reading its glyphs with ImportFontData.
 */
#include "ui/HUDText2.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/core/RealTime.h"

SYSTEM_TYPE_CREATABLE(HUDText2);

using namespace VornicEngine;

namespace {

// Made on first use, and again if it was destroyed; DontDestroyOnLoad keeps the fonts below it
// across scene changes.
GameObject* FontsRoot() {
    static Ref<GameObject> root;
    if (!IsAlive(root)) {
        root = MakeRef<GameObject>("FontsRoot");
        Object::DontDestroyOnLoad(root.Get());
    }
    return root.Get();
}

// The lines of the data: blank lines and control characters before a line are skipped; a line
// ends at a line feed or a carriage return.
std::vector<std::string_view> Lines(std::string_view data) {
    // The views point into the data, which must outlive them. The unsigned cast below keeps bytes
    // from 0x80 up, as in UTF-8 text, from passing as control characters. "a\r\n\nb" gives the two
    // lines "a" and "b".
    std::vector<std::string_view> lines;
    size_t i = 0;
    while (i < data.size()) {
        while (i < data.size() && static_cast<unsigned char>(data[i]) < 0x20) ++i;
        const size_t start = i;
        while (i < data.size() && data[i] != '\n' && data[i] != '\r') ++i;
        if (i > start) lines.push_back(data.substr(start, i - start));
    }
    return lines;
}

// Splits at spaces, a run of them counting as one: "char id=65   x=2" gives "char", "id=65" and
// "x=2". Like the lines, the pieces are views into the caller's text.
std::vector<std::string_view> Pieces(std::string_view line) {
    std::vector<std::string_view> pieces;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) pieces.push_back(line.substr(start, i - start));
    }
    return pieces;
}

// Searches from the start after each removal, so a match formed by the removal goes too: erasing
// ".png" from "..pngpng" leaves nothing. The text to erase must not be empty, since an empty one
// is found every time and the loop would not end.
void EraseAll(std::string& s, std::string_view what) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what)) s.erase(at, what.size());
}

}  // namespace

// The map is built on the first call and shared by all HUDText2 components.
std::map<std::string, Ref<UIFont>>& HUDText2::mFontsMap() {
    static std::map<std::string, Ref<UIFont>> fonts;
    return fonts;
}

// Returns what follows the first '='; a piece without one gives an empty string, which GetInt
// reads as 0.
std::string HUDText2::GetString(std::string_view s) {
    const size_t eq = s.find('=');
    return eq == std::string_view::npos ? std::string() : std::string(s.substr(eq + 1));
}

// The whole value has to be a number that fits: "x=-12" gives -12, while "x=12a" and a value
// beyond the int32_t range give 0.
int32_t HUDText2::GetInt(std::string_view s) {
    const std::string value = GetString(s);
    int32_t n = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    return error == std::errc() && end == value.data() + value.size() ? n : 0;
}

// Replaces the font's contents with what the text describes; null bytes leave it empty. A line
// that makes the import return early stops it there, and what earlier lines set stays in the font.
void HUDText2::ImportFontData(BMFont& font, const std::string* bytes) {
    font = BMFont();
    if (bytes == nullptr) return;
    const std::vector<std::string_view> lines = Lines(*bytes);
    // Where each (glyph, previous character) pair stands in its glyph's kerning list: a later line
    // for the same pair sets its amount in place, as SetKerning does, without searching the list
    // (which made a font of many pairs for one glyph cost the square of their number).
    std::unordered_map<uint64_t, size_t> kerningAt;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        const std::vector<std::string_view> p = Pieces(line);
        if (p.empty()) continue;
        // The number counts the lines kept by Lines, so blank lines are not included.
        const std::string lineName = " (line " + std::to_string(n + 1) + ")";
        const auto entries = [&](const char* field) {
            Debug::LogError(std::string("Unexpected number of entries for the '") + field + "' field ( " +
                            std::to_string(p.size()) + "):\n" + std::string(line));
        };
        // Values are taken by position and the key before '=' is not checked: "char id=65 x=2 y=3
        // width=10" and so on fills glyph 65 with x 2, y 3 and width 10. The order of the fields
        // in a line therefore matters.
        if (p[0] == "char") {
            if (p.size() > 9 && GetInt(p[9]) > 0) {
                Debug::LogError(
                    "Your font was exported with more than one texture. Only one texture is supported by Fesk.\n"
                    "You need to re-export your font, enlarging the texture's dimensions until everything fits into "
                    "just one texture.");
                return;
            }
            if (p.size() < 9) {
                entries("char");
                return;
            }
            const int32_t id = GetInt(p[1]);
            // Every value reads as GetInt does (0 when it does not parse, negative as written); only an
            // id that names no character has no glyph.
            if (id < 0 || id > 0x10FFFF) {
                Debug::LogError("Char: " + std::string(p[1]) + " (" + std::to_string(id) + ") is NULL");
                continue;
            }
            BMGlyph* g = font.GetGlyph(id, true);
            g->x = GetInt(p[2]);
            g->y = GetInt(p[3]);
            g->width = GetInt(p[4]);
            g->height = GetInt(p[5]);
            g->offsetX = GetInt(p[6]);
            g->offsetY = GetInt(p[7]);
            g->advance = GetInt(p[8]);
            // A line with fewer than eleven pieces names no channel and gets 15.
            g->channel = p.size() > 10 ? GetInt(p[10]) : 15;
        } else if (p[0] == "kerning") {
            if (p.size() < 4) {
                entries("kerning");
                return;
            }
            const int32_t first = GetInt(p[1]);
            const int32_t second = GetInt(p[2]);
            // Both characters are checked before the key is built, so neither cast below can
            // change a value.
            if (second < 0 || second > 0x10FFFF || first < 0 || first > 0x10FFFF) {
                Debug::LogError("Kerning: " + std::string(line) + " is skipped" + lineName);
                continue;
            }
            BMGlyph* glyph = font.GetGlyph(second, true);
            // Pairs are kept with the second character as a flat list of previous character and
            // amount in turn: "kerning first=65 second=86 amount=-2" appends 65 and -2 to glyph
            // 86.
            std::vector<int32_t>& pairs = glyph->kerning ? *glyph->kerning : glyph->kerning.emplace();
            // The second character fills the upper 32 bits and the first the lower, so each pair
            // has a key of its own.
            const uint64_t key = (static_cast<uint64_t>(second) << 32) | static_cast<uint32_t>(first);
            // The size before the push is where the new pair will start. The third pair of a glyph
            // starts at 4, its amount is at 5, and a repeated line rewrites only that amount. The
            // map covers every pair because the font started empty.
            const auto [at, added] = kerningAt.try_emplace(key, pairs.size());
            if (added) {
                pairs.push_back(first);
                pairs.push_back(GetInt(p[3]));
            } else {
                pairs[at->second + 1] = GetInt(p[3]);
            }
        } else if (p[0] == "common") {
            if (p.size() < 6) {
                entries("common");
                return;
            }
            font.SetcharSize(GetInt(p[1]));
            font.SetbaseOffset(GetInt(p[2]));
            font.SettexWidth(GetInt(p[3]));
            font.SettexHeight(GetInt(p[4]));
            const int32_t pages = GetInt(p[5]);
            // The sizes above are already stored when a page count other than 1 ends the import.
            if (pages != 1) {
                Debug::LogError("Font must be created with only 1 texture, not " + std::to_string(pages));
                return;
            }
        } else if (p[0] == "page" && p.size() >= 3) {
            // Reduces file="digits_0.png" to digits_0, the form in which the sprite name is
            // stored.
            std::string name = GetString(p[2]);
            EraseAll(name, "\"");
            EraseAll(name, ".png");
            EraseAll(name, ".tga");
            font.SetspriteName(name);
        }
    }
}

void HUDText2::CreateFeskFont(const std::string& fontName, const std::string& path, const AsyncLoad& load) {
    if (!load) {
        Debug::LogWarning("Failed to load Font " + fontName);
        return;
    }
    // Both strings are captured by value, as the load may finish after this call has returned.
    load(path, [fontName, path](const Ref<Object>& asset) { KeepLoadedFont(fontName, path, asset); });
}

void HUDText2::KeepLoadedFont(const std::string& fontName, const std::string& path, const Ref<Object>& asset) {
    if (!IsAlive(asset)) {
        Debug::LogWarning("Failed to load Font " + fontName);
        return;
    }
    auto* original = dynamic_cast<GameObject*>(asset.Get());
    if (original == nullptr) {
        Debug::LogWarning("HUDText2: the resource " + path + " holds no Fesk font");
        return;
    }
    Ref<GameObject> instance = Object::Instantiate(original);
    GameObject* go = instance.Get();
    go->transform()->SetParent(FontsRoot()->transform(), false);
    UIFont* font = go->GetComponent<UIFont>();
    if (font == nullptr) {
        Debug::LogWarning("HUDText2: the resource " + path + " holds no Fesk font");
        return;
    }
    // The font that arrived first keeps the name; a later one does not replace it.
    if (mFontsMap().contains(fontName)) {
        Debug::LogWarning("Fesk font " + fontName + " has already been loaded");
        return;
    }
    mFontsMap()[fontName] = Ref<UIFont>(font);
}

// Looks only at the last spare: if its label still lives it is reused, otherwise that spare is
// dropped and a new label is made. The returned reference points into the m_entries vector, so it
// must not be used after anything adds to or removes from that list.
HUDText2::Entry& HUDText2::TakeEntry(bool& reused) {
    reused = !m_spares.get().empty() && IsAlive(m_spares.get().back().label);
    if (!m_spares.get().empty() && !reused) m_spares.get().pop_back();  // its label is gone
    Entry entry;
    if (reused) {
        entry = std::move(m_spares.get().back());
        m_spares.get().pop_back();
        entry.label->Setdepth(FeskTools::CalculateNextDepth(gameObject()));
        entry.label->gameObject()->SetActive(true);
    } else {
        // A new label object is named after the running counter, takes this object's layer and
        // hangs below it, so its local position is relative to this widget.
        auto go = MakeRef<GameObject>(std::to_string(counter));
        go->Setlayer(gameObject()->layer());
        go->transform()->SetParent(transform(), false);
        entry.label = Ref<UILabel>(go->AddComponent<UILabel>());
        ++counter;
    }
    entry.bornTime = RealTime::time();
    m_entries.get().push_back(std::move(entry));
    return m_entries.get().back();
}

HUDText2::Entry& HUDText2::Create(const std::string& fontName, int32_t fontSize, float lifeTime,
                                  const Vector3& velocity, float fGravity, bool canOverlapped,
                                  const AnimationCurve* alphaCurve, const AnimationCurve* scaleCurve) {
    bool reused = false;
    Entry& entry = TakeEntry(reused);
    UILabel& label = *entry.label;
    // With an unknown name, or a font that has been destroyed, the label keeps the font it has.
    if (const auto found = mFontsMap().find(fontName); found != mFontsMap().end() && IsAlive(found->second))
        label.SetbitmapFont(found->second.Get());
    label.SetfontSize(fontSize);
    if (!reused) {
        label.SetoverflowMethod(UILabel::Overflow::ResizeFreely);
        // A new label stays tiny until Update applies its scale curve.
        label.transform()->SetlocalScale({0.001f, 0.001f, 0.001f});
    }
    entry.fontName = fontName;
    entry.fontSize = fontSize;
    entry.liftTime = lifeTime;
    entry.moveSpeed = velocity;
    entry.fGravity = fGravity;
    entry.canOverlapped = canOverlapped;
    if (alphaCurve != nullptr) entry.alphaCurve = *alphaCurve;
    if (scaleCurve != nullptr) entry.scaleCurve = *scaleCurve;
    // A reused entry may still carry the callback of its last use. Add sets the new one only after
    // Create has returned, for the same reason.
    entry.cb = nullptr;
    return entry;
}

HUDText2::Entry& HUDText2::Create(UIAtlas* atlas, const std::string& spritrName, const TextAsset* data,
                                  int32_t fontSize, float lifeTime, const Vector3& velocity, float fGravity,
                                  bool canOverlapped, const AnimationCurve* alphaCurve,
                                  const AnimationCurve* scaleCurve) {
    Entry& entry = Create(std::string(), fontSize, lifeTime, velocity, fGravity, canOverlapped, alphaCurve, scaleCurve);
    UILabel& label = *entry.label;
    UIFont* font = label.gameObject()->GetComponent<UIFont>();
    // The font component stays on the label's object when the entry goes to the spares. A reused
    // label with the same atlas and sprite name can therefore skip the parsing, which is repeated
    // only when one of the two differs.
    const bool fresh = font == nullptr;
    if (fresh) font = label.gameObject()->AddComponent<UIFont>();
    if (fresh || font->atlas() != atlas || font->spriteName() != spritrName) {
        font->Setatlas(atlas);
        const Ref<BMFont> imported = MakeRef<BMFont>();
        ImportFontData(*imported, data != nullptr ? &data->bytes() : nullptr);
        font->SetbmFont(imported.Get());
        font->SetspriteName(spritrName);
        font->MarkAsChanged();
    }
    label.SetbitmapFont(font);
    return entry;
}

void HUDText2::Show(Entry& entry, const std::string& text) {
    UILabel& label = *entry.label;
    label.Setcolor(Color::white());
    // White brings an alpha of 1, so the alpha has to be set after the colour. At 0 the text stays
    // unseen until Update applies the alpha curve.
    label.Setalpha(0.0f);
    label.Settext(text);
    label.SetfontSize(entry.fontSize);
}

void HUDText2::Add(const std::string& text, const std::string& fontName, int32_t fontSize, float lifeTime,
                   const Vector3& velocity, float fGravity, bool canOverlapped) {
    // Nothing is added while disabled, as it is Update that moves and retires entries.
    if (!enabled()) return;
    Show(Create(fontName, fontSize, lifeTime, velocity, fGravity, canOverlapped, nullptr, nullptr), text);
}

void HUDText2::Add(const std::string& text, UIAtlas* atlas, const std::string& spritrName, const TextAsset* data,
                   int32_t fontSize, float lifeTime, const Vector3& velocity, float fGravity, bool canOverlapped,
                   const AnimationCurve* alphaCurve, const AnimationCurve* scaleCurve, OnEntryDisappear cb) {
    if (!enabled()) return;
    Entry& entry =
        Create(atlas, spritrName, data, fontSize, lifeTime, velocity, fGravity, canOverlapped, alphaCurve, scaleCurve);
    entry.cb = std::move(cb);
    Show(entry, text);
}

void HUDText2::Delete(size_t index) {
    std::vector<Entry>& list = m_entries.get();
    // The entry is moved out before the erase, which shifts later entries into its slot. The index
    // must be below the list's size. The label is only switched off, so that TakeEntry can use it
    // again.
    Entry entry = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    if (IsAlive(entry.label)) entry.label->gameObject()->SetActive(false);
    m_spares.get().push_back(std::move(entry));
}

// Retires entries from the back, which shifts no others. Their disappearance callbacks are not
// run; only an expiry in Update does that.
void HUDText2::Clear() {
    while (!m_entries.get().empty()) Delete(m_entries.get().size() - 1);
}

void HUDText2::OnDisable() {
    for (Entry& entry : m_entries.get()) {
        // Update enables the labels of entries that are still running.
        if (IsAlive(entry.label)) entry.label->Setenabled(false);
    }
}

void HUDText2::Update() {
    const float now = RealTime::time();
    std::vector<Entry>& list = m_entries.get();
    // Entries whose label was destroyed elsewhere go first, because the loops below use the label
    // without asking again.
    std::erase_if(list, [](const Entry& e) { return !IsAlive(e.label); });
    for (size_t i = list.size(); i-- > 0;) {
        Entry& e = list[i];
        const float t = now - e.bornTime;
        // Position is velocity times age, less half of gravity times age squared. With an upward
        // speed of 100, a gravity of 80 and an age of 0.5, y is 50 - 10 = 40. The z part of the
        // velocity is not used.
        e.offset = Vector3(e.moveSpeed.x * t, e.moveSpeed.y * t, 0.0f);
        if (e.fGravity != 0.0f) e.offset.y -= 0.5f * e.fGravity * t * t;
        e.label->Setalpha(e.alphaCurve.Evaluate(t));
        // The lower bound keeps the label's scale from reaching zero.
        const float s = std::max(e.scaleCurve.Evaluate(t), 0.001f);
        e.label->transform()->SetlocalScale({s, s, s});
        if (t > e.liftTime) {
            if (e.cb) {
                // The callback may clear this widget: it gets a copy of what it needs.
                const OnEntryDisappear cb = e.cb;
                // This is the position set by an earlier Update, since the current step places
                // labels only in the second loop. It is read before Delete, which moves the entry
                // out of the list and leaves e no longer referring to it.
                const Vector3 position = e.label->transform()->localPosition();
                // The callback may destroy this component; the reference keeps the object in
                // memory, so that it can still be asked whether it lives.
                Ref<HUDText2> keep(this);
                // The entry leaves the list before the callback runs, so a callback that calls
                // Clear or Add finds the list in order. Entries it adds go to the end and wait for
                // the next Update to be animated.
                Delete(i);
                cb(position);
                if (!IsAlive(this)) return;
                // If i was 3 and the list is now empty, i becomes 0 and the loop ends; without
                // this the next pass would read list[2] past the end.
                i = std::min(i, list.size());  // the callback may have emptied the list
            } else {
                Delete(i);
            }
        } else {
            e.label->Setenabled(true);
        }
    }
    float y = 0.0f;
    // Stacks from the newest entry upwards, each one lifting those older than it by one and a half
    // times its font size: three labels of size 20 are raised by 0, 30 and 60. Entries that may
    // overlap are neither lifted nor take up room in the stack.
    for (size_t i = list.size(); i-- > 0;) {
        Entry& e = list[i];
        if (e.canOverlapped) {
            e.label->transform()->SetlocalPosition(e.offset);
        } else {
            e.label->transform()->SetlocalPosition(e.offset + Vector3(0.0f, y, 0.0f));
            y += static_cast<float>(FeskMath::RoundToInt(static_cast<float>(e.label->fontSize()) * 1.5f));
        }
    }
}
