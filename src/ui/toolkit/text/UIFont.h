#pragma once
// UIFont: the toolkit's bitmap font asset. It may redirect to a replacement font; almost every
// property follows that chain to its last font and answers for it. With an atlas, the font draws
// with the atlas's sprite material and takes its texture rectangle from the atlas sprite its
// glyphs live in. Writing the atlas, the material or the replacement refreshes every label that
// uses a related font. A font carries inline symbols (character sequences drawn as atlas sprites),
// matched in the order they were added. Main thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/CopiedEach.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Rect.h"
#include "system/Ref.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/text/BMFont.h"
#include "ui/toolkit/text/BMSymbol.h"

class UIFont : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIFont, VornicEngine::MonoBehaviour, "UIFont")
    COMPONENT_COPY(UIFont)
public:
    // The last font's bitmap data (the glyph table), or null when it was set to none.
    BMFont* bmFont() { return Last()->mFont.data.Get(); }
    // The data is held, not copied: the caller's object is the font's from now on.
    void SetbmFont(BMFont* value);
    // The bitmap data's texture size, 1 without data or size.
    int32_t texWidth() {
        const BMFont* f = bmFont();
        return f != nullptr && f->texWidth() > 0 ? f->texWidth() : 1;
    }
    int32_t texHeight() {
        const BMFont* f = bmFont();
        return f != nullptr && f->texHeight() > 0 ? f->texHeight() : 1;
    }

    // The last font's atlas, or null. Writing a different atlas on the last font forgets the cached
    // premultiplied-alpha answer, takes the atlas's sprite material and texture rectangle, and
    // refreshes the labels.
    UIAtlas* atlas();
    void Setatlas(UIAtlas* value);
    // The atlas sprite the glyphs are drawn from, or null.
    UISpriteData* sprite();
    // (0, 0, 1, 1) unless the atlas and its sprite exist.
    VornicEngine::Rect uvRect();
    // Stored on the last font only while it finds no atlas sprite (the sprite decides otherwise).
    void SetuvRect(const VornicEngine::Rect& value);
    // The material's main texture, or null.
    VornicEngine::Texture* texture() {
        VornicEngine::Material* mat = material();
        return mat != nullptr ? mat->mainTexturePtr() : nullptr;
    }
    // The atlas's sprite material, else the font's own (following a dynamic font's glyph texture), else
    // the dynamic font's material.
    VornicEngine::Material* material();
    void Setmaterial(VornicEngine::Material* value);
    bool premultipliedAlphaShader();
    bool packedFontShader();
    // The bitmap data's sprite name ("" without data); the setter makes data when there is none.
    const std::string& spriteName();
    void SetspriteName(const std::string& value);
    // A dynamic font is set, or the bitmap font holds at least one glyph.
    bool isValid() {
        const BMFont* f = bmFont();
        return dynamicFont() != nullptr || (f != nullptr && f->isValid());
    }
    // The last font renders through a dynamic (FreeType) font instead of its glyph table.
    bool isDynamic() { return dynamicFont() != nullptr; }
    // The bitmap font's nominal size, or the dynamic size (also without bitmap data).
    int32_t defaultSize() {
        const BMFont* f = bmFont();
        return isDynamic() || f == nullptr ? Last()->mDynamicFontSize : f->charSize();
    }
    int32_t size() { return defaultSize(); }
    void SetdefaultSize(int32_t value);

    // The last font's dynamic font, or null when none is set or it was destroyed.
    VornicEngine::Font* dynamicFont() {
        UIFont* last = Last();
        return VornicEngine::IsAlive(last->mDynamicFont) ? last->mDynamicFont.Get() : nullptr;
    }
    void SetdynamicFont(VornicEngine::Font* value);
    VornicEngine::FontStyle dynamicFontStyle() { return Last()->mDynamicFontStyle; }
    void SetdynamicFontStyle(VornicEngine::FontStyle value);
    // The dynamic font's glyph texture, or null.
    VornicEngine::Texture2D* dynamicTexture() {
        VornicEngine::Font* font = dynamicFont();
        return font != nullptr ? font->texture() : nullptr;
    }

    // Inline symbols, in the order they were added.
    bool hasSymbols() { return !Last()->mSymbols.empty(); }
    const VornicEngine::CopiedEach<BMSymbol>& symbols() { return Last()->mSymbols; }
    // The symbol with exactly this sequence; when missing and asked, a new one is appended.
    BMSymbol* GetSymbol(std::u16string_view sequence, bool createIfMissing);
    // The first symbol, in insertion order, whose sequence stands at text[offset..] within
    // textLength and whose sprite the atlas holds; null when none.
    BMSymbol* MatchSymbol(std::u16string_view text, int32_t offset, int32_t textLength);
    void AddSymbol(std::u16string_view sequence, const std::string& spriteName);
    void RemoveSymbol(std::u16string_view sequence);
    void RenameSymbol(std::u16string_view before, std::u16string_view after);
    // A non-empty name that is the glyph sprite or a symbol's sprite.
    bool UsesSprite(const std::string& name);

    UIFont* replacement() const { return VornicEngine::IsAlive(mReplacement) ? mReplacement.Get() : nullptr; }
    // A font cannot replace itself; a value that is replaced by this font has that cleared first.
    void Setreplacement(UIFont* value);

    void UpdateUVRect();
    // Refreshes the replacement first, then every active, enabled label whose font is related.
    void MarkAsChanged();
    // Both set, and equal, both dynamic with the same first font name, or `b` on `a`'s replacement
    // chain.
    static bool CheckIfRelated(UIFont* a, UIFont* b);
    bool References(UIFont* font);

private:
    UIFont* Last();
    // Brings mSymbolIndex up to date with mSymbols (this font's own list).
    void IndexSymbols();

    Ref<VornicEngine::Material> mMat;
    VornicEngine::Rect mUVRect{0.0f, 0.0f, 1.0f, 1.0f};
    // The bitmap data by reference; a copied font gets a copy of its own.
    struct OwnedFont {
        Ref<BMFont> data = MakeRef<BMFont>();
        OwnedFont() = default;
        OwnedFont(const OwnedFont& other) : data(other.data ? MakeRef<BMFont>(*other.data) : Ref<BMFont>()) {}
        OwnedFont& operator=(const OwnedFont& other) {
            if (this != &other) data = other.data ? MakeRef<BMFont>(*other.data) : Ref<BMFont>();
            return *this;
        }
    };
    OwnedFont mFont;
    Ref<UIAtlas> mAtlas;
    Ref<UIFont> mReplacement;
    int32_t mPMA = -1;
    int32_t mPacked = -1;
    VornicEngine::CopiedEach<BMSymbol> mSymbols;
    // Where the first symbol of each sequence stands in mSymbols, so that adding and finding a symbol
    // by its sequence does not walk the list. It holds while no symbol's sequence has changed since it
    // was built (BMSymbol::sequenceEdits) and is rebuilt when one has or a symbol was removed. A copy
    // of the font copies its list in order, so the copied positions hold for it too.
    struct SymbolIndex {
        std::unordered_map<std::u16string, size_t> first;
        uint64_t edits = 0;
        bool built = false;
    };
    SymbolIndex mSymbolIndex;
    // Every symbol in mSymbols was marked changed and none has filled its cache since
    // (BMSymbol::cacheFills stood at mSymbolsMarkedAt): marking them all again would change nothing.
    bool mSymbolsMarked = false;
    uint64_t mSymbolsMarkedAt = 0;
    Ref<VornicEngine::Font> mDynamicFont;
    int32_t mDynamicFontSize = 16;
    VornicEngine::FontStyle mDynamicFontStyle = VornicEngine::FontStyle::Normal;
};
