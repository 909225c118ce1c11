/*
 * Keeps a font's data, either its own or that of a replacement font, and tells labels when it
 * changes. Most getters and setters first go to the end of the replacement chain with Last(), so
 * data is read and written there. Setters that change something end in MarkAsChanged, which
 * follows the same chain and makes the related labels lay out again. Symbols are kept in an
 * ordered list, with an index by sequence that is rebuilt on demand.
 */
#include "ui/toolkit/text/UIFont.h"

#include <algorithm>
#include <vector>

#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/text/UILabel.h"

SYSTEM_TYPE_CREATABLE(UIFont);

namespace {
// Deeper chains than this are cycles someone built by hand; they end here.
constexpr int kMaxChain = 64;
}  // namespace

// Gives this font itself when it has no replacement, so callers need no null check. In a loop the
// walk stops after 64 steps, at whichever font it has reached.
UIFont* UIFont::Last() {
    UIFont* font = this;
    for (int i = 0; i < kMaxChain && font->replacement() != nullptr; ++i) font = font->replacement();
    return font;
}

void UIFont::SetbmFont(BMFont* value) {
    Last()->mFont.data = Ref<BMFont>(value);
    // Called on this font, not on Last(): MarkAsChanged goes down the chain itself and so reaches
    // labels on both.
    MarkAsChanged();
}

const std::string& UIFont::spriteName() {
    // The function returns a reference, so the empty answer needs storage that outlives the call.
    static const std::string kNone;
    const BMFont* f = bmFont();
    return f != nullptr ? f->spriteName() : kNone;
}

UIAtlas* UIFont::atlas() {
    UIFont* last = Last();
    return VornicEngine::IsAlive(last->mAtlas) ? last->mAtlas.Get() : nullptr;
}

void UIFont::Setatlas(UIAtlas* value) {
    UIFont* last = Last();
    if (last != this) {
        last->Setatlas(value);
        return;
    }
    if (mAtlas.Get() == value) return;
    // -1 means not known yet; premultipliedAlphaShader() works the value out again when next
    // asked.
    mPMA = -1;
    mAtlas = Ref<UIAtlas>(value);
    if (value != nullptr) {
        // The material is kept here too, so after the atlas is set to null, material() still finds
        // it in mMat.
        mMat = Ref<VornicEngine::Material>(value->spriteMaterial());
        if (sprite() != nullptr) mUVRect = uvRect();
    }
    MarkAsChanged();
}

UISpriteData* UIFont::sprite() {
    UIAtlas* a = atlas();
    const std::string& name = spriteName();
    return a != nullptr && !name.empty() ? a->GetSprite(name) : nullptr;
}

VornicEngine::Rect UIFont::uvRect() {
    UIFont* last = Last();
    if (last != this) return last->uvRect();
    if (atlas() == nullptr || sprite() == nullptr) return {0.0f, 0.0f, 1.0f, 1.0f};
    UpdateUVRect();
    return mUVRect;
}

void UIFont::SetuvRect(const VornicEngine::Rect& value) {
    UIFont* last = Last();
    // With a sprite present the rectangle is computed from it on each uvRect() call, so a value
    // set by hand would not last.
    if (last->sprite() != nullptr || last->mUVRect == value) return;
    last->mUVRect = value;
    MarkAsChanged();
}

void UIFont::UpdateUVRect() {
    UIAtlas* a = atlas();
    UISpriteData* s = sprite();
    if (a == nullptr || s == nullptr || a->texture() == nullptr) return;
    VornicEngine::Texture2D* tex = a->texture();
    // Grows the packed area back to the sprite's size before trimming: x 10, width 20 and paddings
    // 2 and 3 give a left edge of 8 and a width of 25.
    const VornicEngine::Rect pixels(static_cast<float>(s->x - s->paddingLeft), static_cast<float>(s->y - s->paddingTop),
                                    static_cast<float>(s->width + s->paddingLeft + s->paddingRight),
                                    static_cast<float>(s->height + s->paddingTop + s->paddingBottom));
    UIFont* last = Last();
    last->mUVRect = FeskMath::ConvertToTexCoords(pixels, tex->width(), tex->height());
    // A padded sprite lost its transparent border in packing: the glyphs keep to what is left.
    if (s->hasPadding() && last->mFont.data) last->mFont.data->Trim(s->x, s->y, s->x + s->width, s->y + s->height);
}

// The atlas material comes first, then the font's own, then the dynamic font's; null when there is
// none. Reading can also write, as the own material may get a new main texture.
VornicEngine::Material* UIFont::material() {
    UIFont* last = Last();
    if (UIAtlas* a = last->atlas()) return a->spriteMaterial();
    VornicEngine::Font* dynamic = last->dynamicFont();
    if (VornicEngine::IsAlive(last->mMat)) {
        // An own material over a dynamic font draws that font's current glyph texture.
        if (dynamic != nullptr && last->mMat.Get() != dynamic->material() &&
            last->mMat->mainTexture().Get() != dynamic->texture()) {
            last->mMat->SetmainTexture(Ref<VornicEngine::Texture>(dynamic->texture()));
        }
        return last->mMat.Get();
    }
    return dynamic != nullptr ? dynamic->material() : nullptr;
}

void UIFont::Setmaterial(VornicEngine::Material* value) {
    UIFont* last = Last();
    if (last->mMat.Get() == value) return;
    last->mPMA = -1;
    last->mMat = Ref<VornicEngine::Material>(value);
    MarkAsChanged();
}

bool UIFont::premultipliedAlphaShader() {
    UIFont* last = Last();
    if (UIAtlas* a = last->atlas()) return a->premultipliedAlpha();
    if (last->mPMA == -1) {
        VornicEngine::Material* mat = last->material();
        // A missing material is stored as 0 as well; Setmaterial puts the value back to -1, so a
        // material set later is still looked at.
        last->mPMA = mat != nullptr && mat->shaderName().find("Premultiplied") != std::string::npos ? 1 : 0;
    }
    return last->mPMA == 1;
}

bool UIFont::packedFontShader() {
    UIFont* last = Last();
    if (last->atlas() != nullptr) return false;
    if (last->mPacked == -1) {
        VornicEngine::Material* mat = last->material();
        last->mPacked = mat != nullptr && mat->shaderName().find("Packed") != std::string::npos ? 1 : 0;
    }
    return last->mPacked == 1;
}

void UIFont::SetspriteName(const std::string& value) {
    UIFont* last = Last();
    if (!last->mFont.data) last->mFont.data = MakeRef<BMFont>();
    if (last->mFont.data->spriteName() == value) return;
    last->mFont.data->SetspriteName(value);
    MarkAsChanged();
}

void UIFont::Setreplacement(UIFont* value) {
    UIFont* rep = value == this ? nullptr : value;
    if (mReplacement.Get() == rep) return;
    // Breaks a loop of two: if B already points to A, B's link is cleared before A points to B.
    // Longer loops are not looked for here and are left to the kMaxChain limits.
    if (rep != nullptr && rep->replacement() == this) rep->Setreplacement(nullptr);
    mReplacement = Ref<UIFont>(rep);
    // From now on Last() leads past this font, so its own data is dropped. Setting the replacement
    // back to null does not restore it.
    if (rep != nullptr) {
        mPMA = -1;
        mMat = Ref<VornicEngine::Material>();
        mFont.data = MakeRef<BMFont>();
        mDynamicFont = Ref<VornicEngine::Font>();
    }
    MarkAsChanged();
}

void UIFont::SetdefaultSize(int32_t value) {
    UIFont* last = Last();
    if (last->mDynamicFontSize == value) return;
    last->mDynamicFontSize = value;
    if (last->isDynamic()) MarkAsChanged();
}

void UIFont::SetdynamicFont(VornicEngine::Font* value) {
    UIFont* last = Last();
    if (last->mDynamicFont.Get() == value) return;
    last->mDynamicFont = Ref<VornicEngine::Font>(value);
    MarkAsChanged();
}

void UIFont::SetdynamicFontStyle(VornicEngine::FontStyle value) {
    UIFont* last = Last();
    if (last->mDynamicFontStyle == value) return;
    last->mDynamicFontStyle = value;
    MarkAsChanged();
}

void UIFont::IndexSymbols() {
    // The edit count is shared by all symbols, so a sequence changed in another font also causes a
    // rebuild here.
    if (mSymbolIndex.built && mSymbolIndex.edits == BMSymbol::sequenceEdits()) return;
    mSymbolIndex.first.clear();
    for (size_t i = 0; i < mSymbols.size(); ++i) {
        const Ref<BMSymbol>& symbol = mSymbols[i];
        // emplace keeps the first entry for a key: with the same sequence at positions 0 and 3,
        // the index gives 0.
        if (symbol && symbol->sequence()) mSymbolIndex.first.emplace(*symbol->sequence(), i);
    }
    mSymbolIndex.edits = BMSymbol::sequenceEdits();
    mSymbolIndex.built = true;
}

BMSymbol* UIFont::GetSymbol(std::u16string_view sequence, bool createIfMissing) {
    UIFont* last = Last();
    last->IndexSymbols();
    std::u16string key(sequence);
    if (const auto found = last->mSymbolIndex.first.find(key); found != last->mSymbolIndex.first.end())
        return last->mSymbols[found->second].Get();
    if (!createIfMissing) return nullptr;
    // A new symbol is born marked changed; giving it its sequence through the constructor is no
    // change of a listed symbol, so the index stays built and only gains the new entry.
    auto symbol = MakeRef<BMSymbol>(key);
    // The size before push_back is the position the new symbol will get, so these two lines must
    // keep their order.
    last->mSymbolIndex.first.emplace(std::move(key), last->mSymbols.size());
    last->mSymbols.push_back(symbol);
    return symbol.Get();
}

// The first symbol in list order that fits and validates wins, not the longest: with ":" listed
// before ":)", the text ":)" gives ":" if that one validates.
BMSymbol* UIFont::MatchSymbol(std::u16string_view text, int32_t offset, int32_t textLength) {
    UIFont* last = Last();
    if (last->mSymbols.empty() || offset < 0) return nullptr;
    // Never past the text's end, whatever length the caller gives.
    const int32_t end = std::min(textLength, static_cast<int32_t>(text.size()));
    if (end <= offset) return nullptr;  // compared first: a length near INT32_MIN must not overflow
    const int32_t remaining = end - offset;
    UIAtlas* a = last->atlas();
    for (const Ref<BMSymbol>& symbol : last->mSymbols) {
        // A symbol a script left without a sequence matches nothing.
        if (!symbol || !symbol->sequence()) continue;
        const int32_t length = symbol->length();
        // An empty sequence would match everywhere. With 10 units of text and offset 8, two
        // remain, so a symbol of three is passed over.
        if (length == 0 || length > remaining) continue;
        if (text.substr(static_cast<size_t>(offset), static_cast<size_t>(length)) != *symbol->sequence()) continue;
        if (symbol->Validate(a)) return symbol.Get();
    }
    return nullptr;
}

void UIFont::AddSymbol(std::u16string_view sequence, const std::string& spriteName) {
    // A sequence already listed gets the new sprite name instead of a second entry.
    BMSymbol* symbol = GetSymbol(sequence, true);
    symbol->spriteName = spriteName;
    symbol->MarkAsChanged();
    MarkAsChanged();
}

void UIFont::RemoveSymbol(std::u16string_view sequence) {
    UIFont* last = Last();
    const auto found = std::find_if(last->mSymbols.begin(), last->mSymbols.end(),
                                    [&](const Ref<BMSymbol>& s) { return s && s->sequence() == sequence; });
    if (found != last->mSymbols.end()) {
        last->mSymbols.erase(found);
        // Erasing moves the later symbols down by one, so their stored positions no longer hold.
        last->mSymbolIndex.built = false;
    }
    MarkAsChanged();
}

void UIFont::RenameSymbol(std::u16string_view before, std::u16string_view after) {
    if (BMSymbol* symbol = GetSymbol(before, false)) {
        // The index is not touched here; IndexSymbols relies on BMSymbol::sequenceEdits() to
        // notice the new sequence.
        symbol->Setsequence(std::u16string(after));
        symbol->MarkAsChanged();
    }
    MarkAsChanged();
}

bool UIFont::UsesSprite(const std::string& name) {
    // Without this, an empty name would match a font or symbol that has no sprite name.
    if (name.empty()) return false;
    UIFont* last = Last();
    if (name == last->spriteName()) return true;
    for (const Ref<BMSymbol>& symbol : last->mSymbols) {
        if (symbol && symbol->spriteName == name) return true;
    }
    return false;
}

void UIFont::MarkAsChanged() {
    // A replacement chain that someone closed into a loop is refreshed once round, not forever.
    static int s_depth = 0;
    if (s_depth > kMaxChain) return;
    ++s_depth;
    // Lowers the depth on every way out, including the early return near the end.
    struct Leave {
        ~Leave() { --s_depth; }
    } leave;
    if (UIFont* rep = replacement()) rep->MarkAsChanged();
    // Setting a label's font to none and back makes it leave its panel and lay out anew.
    const std::vector<UILabel*> labels = UILabel::List();
    for (UILabel* label : labels) {
        if (label == nullptr || !label->enabled() || !label->gameObject()->activeInHierarchy()) continue;
        UIFont* font = label->bitmapFont();
        if (!CheckIfRelated(font, this)) continue;
        label->SetbitmapFont(nullptr);
        label->SetbitmapFont(font);
    }
    UIFont* last = Last();
    // Skips symbols that are already marked when no cache was filled since. If A is replaced by B,
    // B's nested call marks them and A's own call need not repeat it.
    if (last->mSymbolsMarked && last->mSymbolsMarkedAt == BMSymbol::cacheFills()) return;
    for (const Ref<BMSymbol>& symbol : last->mSymbols) {
        if (symbol) symbol->MarkAsChanged();
    }
    last->mSymbolsMarked = true;
    last->mSymbolsMarkedAt = BMSymbol::cacheFills();
}

// Apart from dynamic fonts with the same first name, the relation has a direction: a must be b or
// lead to it through replacements, not the reverse.
bool UIFont::CheckIfRelated(UIFont* a, UIFont* b) {
    if (a == nullptr || b == nullptr) return false;
    if (a->isDynamic() && b->isDynamic() && !a->dynamicFont()->fontNames().empty() &&
        !b->dynamicFont()->fontNames().empty() &&
        a->dynamicFont()->fontNames().front() == b->dynamicFont()->fontNames().front())
        return true;
    return a == b || a->References(b);
}

bool UIFont::References(UIFont* font) {
    if (font == nullptr) return false;
    UIFont* current = this;
    // Checks this font and up to 64 links after it, 65 in all, so it still reaches the font where
    // Last() stops.
    for (int i = 0; i <= kMaxChain && current != nullptr; ++i) {
        if (current == font) return true;
        current = current->replacement();
    }
    return false;
}
