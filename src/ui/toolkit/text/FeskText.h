#pragma once
// FeskText: the toolkit's text engine, one set of static settings and scratch state shared by every
// text operation. A caller (a label, an input field, a text list) writes the settings, calls
// Update, then measures, wraps or prints; the operations are therefore not re-entrant, and a
// debug build stops when one starts inside another.
//
// Text is UTF-16 code units: indices, limits, carets and offsets count them. Markup (colour tags,
// style tags, links) and backslash escapes are recognised only while `encoding` is on. Layout
// figures round halves to even (FeskMath::RoundToInt). A bitmap font (UIFont) is used when set,
// else the dynamic font (rasterised by the engine, asked for the characters of each text first); a
// character the font lacks gives no quad and no advance. Main thread.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Font.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "system/Object.h"
#include "system/Ref.h"
#include "system/Text/StringBuilder.h"
#include "system/Type.h"
#include "ui/toolkit/core/BetterList.h"
#include "ui/toolkit/text/UIFont.h"

class BMSymbol;

class FeskText {
public:
    enum class Alignment : int32_t { Automatic = 0, Left = 1, Center = 2, Right = 3, Justified = 4 };
    enum class SymbolStyle : int32_t { None = 0, Normal = 1, Colored = 2 };

    // One glyph's quad relative to the pen (y up), its texture corners, advance and packed channel.
    // The scripts can hold the shared record, so it is an object.
    struct GlyphInfo : System::Object {
        SYSTEM_TYPE(GlyphInfo, System::Object, "FeskText+GlyphInfo")
    public:
        VornicEngine::Vector2 v0, v1;
        VornicEngine::Vector2 u0, u1, u2, u3;
        float advance = 0.0f;
        int32_t channel = 0;
    };

    // Settings, written by the caller before an operation.
    // Held, as the scripts may set them and drop their own handles.
    static inline Ref<UIFont> bitmapFont;
    static inline Ref<VornicEngine::Font> dynamicFont;
    // The record GetGlyph fills and returns (a new one when a script set none).
    static Ref<GlyphInfo> glyph;
    static inline int32_t fontSize = 16;
    static inline float fontScale = 1.0f;
    static inline float pixelDensity = 1.0f;
    static inline int32_t fontStyle = 0;
    static inline Alignment alignment = Alignment::Left;
    static inline VornicEngine::Color tint = VornicEngine::Color::white();
    // A width, height or line count that stands for no limit: larger than any text laid out.
    static constexpr int32_t kNoLimit = 1000000;
    static inline int32_t rectWidth = kNoLimit;
    static inline int32_t rectHeight = kNoLimit;
    static inline int32_t regionWidth = kNoLimit;
    static inline int32_t regionHeight = kNoLimit;
    static inline int32_t maxLines = 0;
    static inline bool gradient = false;
    static inline VornicEngine::Color gradientBottom = VornicEngine::Color::white();
    static inline VornicEngine::Color gradientTop = VornicEngine::Color::white();
    static inline bool encoding = false;
    static inline float spacingX = 0.0f;
    static inline float spacingY = 0.0f;
    static inline bool premultiply = false;
    static inline SymbolStyle symbolStyle = SymbolStyle::None;
    // A two-hex-digit alpha tag ("[80]") scales the alpha of the text after it, with no width; on
    // only while a typewriter effect drives the label being laid out.
    static inline bool alphaTags = false;

    // Derived by Update.
    static inline int32_t finalSize = 0;
    static inline float finalSpacingX = 0.0f;
    static inline float finalLineHeight = 0.0f;
    static inline float baseline = 0.0f;
    static inline bool useSymbols = false;

    // Scratch shared by the operations.
    static inline VornicEngine::Color mInvisible{0.0f, 0.0f, 0.0f, 0.0f};
    static inline BetterList<VornicEngine::Color> mColors;
    static inline float mAlpha = 1.0f;
    static inline BetterList<float> mSizes;
    static inline VornicEngine::Color s_c0, s_c1;
    static constexpr float mBoldOffset[8] = {-0.25f, 0.0f, 0.25f, 0.0f, 0.0f, -0.25f, 0.0f, 0.25f};

    // --- Markup ---
    static bool IsHex(char16_t ch);
    static VornicEngine::Color ParseColor(std::u16string_view text, int32_t offset) {
        return ParseColor24(text, offset);
    }
    static VornicEngine::Color ParseColor24(std::u16string_view text, int32_t offset);
    static VornicEngine::Color ParseColor32(std::u16string_view text, int32_t offset);
    static float ParseAlpha(std::u16string_view text, int32_t index);
    // Six upper-case hex digits of r, g, b.
    static std::string EncodeColor(const VornicEngine::Color& c) { return EncodeColor24(c); }
    static std::string EncodeColor24(const VornicEngine::Color& c);
    static std::string EncodeColor32(const VornicEngine::Color& c);
    static std::string EncodeAlpha(float a);
    // "[c][RRGGBB]" + text + "[-][/c]".
    static std::u16string EncodeColor(std::u16string_view text, const VornicEngine::Color& c);

    // Recognises one tag at index and moves index past it; false leaves index as it was.
    static bool ParseSymbol(std::u16string_view text, int32_t& index);
    static bool ParseSymbol(std::u16string_view text, int32_t& index, BetterList<VornicEngine::Color>* colors,
                            bool premultiply, int32_t& sub, bool& bold, bool& italic, bool& underline, bool& strike,
                            bool& ignoreColor);
    // The text without its recognised tags (escape pairs stay).
    static std::u16string StripSymbols(std::u16string_view text);
    // Reads the character at i into ch; with `encoding`, a backslash and the character after it are
    // one escape ("n", "r", "t" give line feed, carriage return, tab; any other gives itself): i
    // moves onto the second and the result is true.
    static bool GetChar(std::u16string_view text, int32_t& i, char16_t& ch) { return GetChar(text, i, ch, encoding); }
    // The same with the markup switch given (the loops read it once).
    static bool GetChar(std::u16string_view text, int32_t& i, char16_t& ch, bool markup) {
        if (i < 0 || static_cast<size_t>(i) >= text.size()) return false;
        ch = text[static_cast<size_t>(i)];
        if (markup && ch == u'\\' && static_cast<size_t>(i) + 1 < text.size()) {
            ++i;
            ch = EscapeChar(text[static_cast<size_t>(i)]);
            return true;
        }
        return false;
    }
    static char16_t EscapeChar(char16_t ch) {
        switch (ch) {
            case u'n':
                return u'\n';
            case u'r':
                return u'\r';
            case u't':
                return u'\t';
            default:
                return ch;
        }
    }
    static bool ReplaceLink(std::u16string& text, int32_t& index, std::u16string_view prefix);
    static void ReplaceLinks(std::u16string& text);
    static bool InsertHyperlink(std::u16string& text, int32_t& index, std::u16string_view keyword,
                                std::u16string_view link);

    // --- Layout ---
    static void Update() { Update(true); }
    static void Update(bool request);
    // Asks a dynamic font for the characters; bitmap fonts hold all theirs.
    static void Prepare(std::u16string_view text);
    static BMSymbol* GetSymbol(std::u16string_view text, int32_t index, int32_t textLength);
    // Inline: wrapping and measuring ask it for every character.
    static float GetGlyphWidth(int32_t ch, int32_t prev) { return GlyphWidthIn(GlyphTable(), fontScale, ch, prev); }
    // The same with the operation's glyph table (null: the dynamic font) and scale read once.
    static float GlyphWidthIn(BMFont* table, float scale, int32_t ch, int32_t prev) {
        if (table == nullptr) return DynamicGlyphWidth(ch);
        bool thin = false;
        const BMGlyph* bmg = TableGlyph(table, ch, thin);
        if (bmg == nullptr) return 0.0f;
        const int32_t advance = thin ? bmg->advance >> 1 : bmg->advance;
        // The fields and the kerning are any int a script set: summed in 64 bits.
        return scale * static_cast<float>(int64_t{advance} + Kerning(*bmg, prev));
    }
    static bool IsSpace(int32_t ch) { return ch == u' ' || ch == 0x2009 || ch == 0x200A || ch == 0x200B; }
    static VornicEngine::Vector2 CalculatePrintedSize(std::u16string_view text);
    static int32_t CalculateOffsetToFit(std::u16string_view text);
    static std::u16string GetEndOfLineThatFits(std::u16string_view text);
    static bool WrapText(std::u16string_view text, std::u16string& finalText, bool wrapLineColors) {
        return WrapText(text, finalText, false, wrapLineColors, false);
    }
    static bool WrapText(std::u16string_view text, std::u16string& finalText, bool keepCharCount, bool wrapLineColors,
                         bool useEllipsis);
    static void EndLine(std::u16string& s);
    // The same on a script's text builder; NullReferenceException for none.
    static void EndLine(System::Text::StringBuilder* s);
    static void ReplaceSpaceWithNewline(std::u16string& s);
    static void Align(BetterList<VornicEngine::Vector3>& verts, int32_t indexOffset, float printedWidth,
                      int32_t elements = 4);

    // --- Printing ---
    // The shared record `glyph` filled with the glyph of ch after prev, or null without one.
    static GlyphInfo* GetGlyph(int32_t ch, int32_t prev);
    // The same into the caller's record (the printer keeps its own); false without a glyph.
    static bool FillGlyph(int32_t ch, int32_t prev, GlyphInfo& g) {
        return FillGlyph(GlyphTable(), fontScale, ch, prev, g);
    }
    // The same with the operation's glyph table and scale read once.
    static bool FillGlyph(BMFont* table, float scale, int32_t ch, int32_t prev, GlyphInfo& g) {
        if (table == nullptr) return FillDynamicGlyph(ch, g);
        bool thin = false;
        const BMGlyph* bmg = TableGlyph(table, ch, thin);
        if (bmg == nullptr) return false;
        const int32_t kern = Kerning(*bmg, prev);
        // The fields and the kerning are any int a script set: the sums are taken in 64 bits.
        g.v0.x = static_cast<float>(int64_t{bmg->offsetX} + kern);
        g.v1.y = -static_cast<float>(bmg->offsetY);
        g.v1.x = g.v0.x + static_cast<float>(bmg->width);
        g.v0.y = g.v1.y - static_cast<float>(bmg->height);
        g.u0 = VornicEngine::Vector2(static_cast<float>(bmg->x), static_cast<float>(int64_t{bmg->y} + bmg->height));
        g.u2 = VornicEngine::Vector2(static_cast<float>(int64_t{bmg->x} + bmg->width), static_cast<float>(bmg->y));
        g.u1 = VornicEngine::Vector2(g.u0.x, g.u2.y);
        g.u3 = VornicEngine::Vector2(g.u2.x, g.u0.y);
        const int32_t advance = thin ? bmg->advance >> 1 : bmg->advance;
        g.advance = static_cast<float>(int64_t{advance} + kern);
        g.channel = bmg->channel;
        if (scale != 1.0f) {
            g.v0 = g.v0 * scale;
            g.v1 = g.v1 * scale;
            g.advance *= scale;
        }
        return true;
    }
    // The code units that can begin one of the symbols an operation may match: a bit per ASCII
    // unit, and whether any begins above ASCII. The short loops over plain characters stop at them.
    struct SymbolStarts {
        uint64_t ascii[2] = {0, 0};
        bool wide = false;
        bool Test(char16_t ch) const { return ch < 128 ? ((ascii[ch >> 6] >> (ch & 63)) & 1) != 0 : wide; }
    };
    // Those of the resolved font's symbols while `symbols` (the operation's `useSymbols`) is on;
    // none otherwise. Read at the start of each operation, as scripts may change the symbols.
    static SymbolStarts SymbolStartsOf(bool symbols);
    // True when the table's glyph of ch has kerning pairs (its quad then depends on the previous
    // character); false for none or without a table (the dynamic font).
    static bool HasKerning(BMFont* table, int32_t ch) {
        bool thin = false;
        const BMGlyph* bmg = table != nullptr ? TableGlyph(table, ch, thin) : nullptr;
        return bmg != nullptr && bmg->kerning && !bmg->kerning->empty();
    }
    static void Print(std::u16string_view text, BetterList<VornicEngine::Vector3>& verts,
                      BetterList<VornicEngine::Vector2>* uvs, BetterList<VornicEngine::Color>* cols,
                      const VornicEngine::Color& defaultColor = VornicEngine::Color::white());
    static void PrintApproximateCharacterPositions(std::u16string_view text, BetterList<VornicEngine::Vector3>& verts,
                                                   BetterList<int32_t>& indices);
    static void PrintExactCharacterPositions(std::u16string_view text, BetterList<VornicEngine::Vector3>& verts,
                                             BetterList<int32_t>& indices);
    static int32_t GetApproximateCharacterIndex(const BetterList<VornicEngine::Vector3>& verts,
                                                const BetterList<int32_t>& indices, const VornicEngine::Vector2& pos);
    static int32_t GetExactCharacterIndex(const BetterList<VornicEngine::Vector3>& verts,
                                          const BetterList<int32_t>& indices, const VornicEngine::Vector2& pos);
    static void PrintCaretAndSelection(std::u16string_view text, int32_t start, int32_t end,
                                       BetterList<VornicEngine::Vector3>* caret,
                                       BetterList<VornicEngine::Vector3>* highlight);

    // FeskMath::RoundToInt (halves to even) for finite values; NaN gives 0, the rest clamps to the
    // integer range, so a bad size from a script or a file never reaches an undefined conversion.
    static int32_t Round(float v) {
        // Below 2^22 adding and taking away 1.5 * 2^23 rounds halves to even exactly (the
        // processor's default rounding), with no library call on the per-glyph paths.
        if (v > -4194304.0f && v < 4194304.0f) {
            const float shifted = v + 12582912.0f;
            return static_cast<int32_t>(shifted - 12582912.0f);
        }
        return RoundWide(v);
    }

    // Marks one text operation as running (debug builds stop when another starts inside it).
    class Operation {
    public:
        Operation();
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;
    };

private:
    static int32_t RoundWide(float v);
    // The glyph table of `bitmapFont` after its replacements, and the font whose symbols are
    // tried (null when it has none), resolved at the start of every operation and by Update.
    static void ResolveFont();
    static BMFont* GlyphTable() {
        if (bitmapFont != s_resolvedFor) ResolveFont();
        return s_glyphTable;
    }
    static inline UIFont* s_resolvedFor = nullptr;
    static inline BMFont* s_glyphTable = nullptr;
    static inline UIFont* s_symbolFont = nullptr;

    // The dynamic font when no bitmap font is set, else null.
    static VornicEngine::Font* ActiveDynamicFont() { return bitmapFont == nullptr ? dynamicFont.Get() : nullptr; }
    // The dynamic font's glyphs of the code units below kCached at one size and style, as the font
    // gave them, or that it has none: the measuring and printing passes ask for every character of
    // a text, several passes a layout, and a Latin text reads the same few dozen glyphs. The entries
    // hold while the font, its glyphs version (which any added, moved or dropped glyph changes), the
    // size and the style are those they were read at.
    struct DynamicGlyphs {
        static constexpr int32_t kCached = 256;
        enum State : uint8_t { kUnknown = 0, kPresent, kAbsent };
        const VornicEngine::Font* font = nullptr;
        uint64_t version = 0;
        int32_t size = 0;
        VornicEngine::FontStyle style = VornicEngine::FontStyle::Normal;
        State state[kCached] = {};
        int32_t advance[kCached] = {};
        VornicEngine::CharacterInfo info[kCached];
    };
    static DynamicGlyphs s_dynamicGlyphs;
    // The cache made to hold for the active dynamic font at `finalSize` and its style (emptied when
    // it held another's), or null without a dynamic font.
    static DynamicGlyphs* CurrentDynamicGlyphs();

    // The glyph widths one measuring pass reads, its settings taken once at its start: the bitmap
    // font's table and scale, or (no table) the dynamic font's cached glyphs. No request runs inside
    // a pass, so the cache holds for the whole of it.
    struct Widths {
        BMFont* table = nullptr;
        float scale = 1.0f;
        float density = 1.0f;
        const DynamicGlyphs* dynamic = nullptr;
        float Of(int32_t ch, int32_t prev) const {
            if (table == nullptr && dynamic != nullptr && ch >= 0 && ch < DynamicGlyphs::kCached) {
                const DynamicGlyphs::State state = dynamic->state[ch];
                // The dynamic width's product, in its order.
                if (state == DynamicGlyphs::kPresent) return static_cast<float>(dynamic->advance[ch]) * scale * density;
                if (state == DynamicGlyphs::kAbsent) return 0.0f;
            }
            return GlyphWidthIn(table, scale, ch, prev);
        }
        // With `dynamic`: the width of a code unit below kCached whose glyph the cache knows (0 for
        // one the font lacks), or false when it does not know it yet.
        bool Cached(char16_t ch, float& w) const {
            const DynamicGlyphs::State state = dynamic->state[ch];
            if (state == DynamicGlyphs::kUnknown) return false;
            w = state == DynamicGlyphs::kPresent ? static_cast<float>(dynamic->advance[ch]) * scale * density : 0.0f;
            return true;
        }
    };
    // Those of the current settings (after Prepare).
    static Widths CurrentWidths() {
        Widths widths;
        widths.table = GlyphTable();
        widths.scale = fontScale;
        widths.density = pixelDensity;
        widths.dynamic = widths.table == nullptr ? CurrentDynamicGlyphs() : nullptr;
        return widths;
    }
    // The short loops of the measuring passes over characters whose dynamic glyphs the cache holds
    // (they call nothing, so the pen stays in registers); each stops at the first character its
    // pass's full path must see and returns its index. The printed size's: no control character,
    // none that may begin a symbol, none that wraps the line (x and prev follow the pen).
    static int32_t MeasureCachedRun(std::u16string_view text, int32_t i, const Widths& widths, float spacing,
                                    int32_t region, const SymbolStarts& starts, float& x, int32_t& prev);
    // The wrap's, inside a Latin word: no space or control character, nothing above U+00FF or
    // before such a character, no escape or tag with markup on, none that may begin a symbol, none
    // that overflows the line (remaining and prev follow the line).
    static int32_t WrapCachedRun(std::u16string_view text, int32_t i, const Widths& widths, float spacing, bool markup,
                                 const SymbolStarts& starts, float& remaining, int32_t& prev);
    // `fontStyle` as the dynamic font's style (bold and italic; other bits are drawn by the printer).
    static VornicEngine::FontStyle DynamicStyle() { return static_cast<VornicEngine::FontStyle>(fontStyle & 3); }
    // The dynamic font's glyph of ch at `finalSize`, or null.
    static const VornicEngine::CharacterInfo* DynamicGlyph(int32_t ch);
    static float DynamicGlyphWidth(int32_t ch);
    static bool FillDynamicGlyph(int32_t ch, GlyphInfo& g);
    // The table's glyph of ch; U+2009 is looked up as the space, at half its advance (`thin`).
    static const BMGlyph* TableGlyph(BMFont* table, int32_t ch, bool& thin) {
        if (ch == 0x2009) {
            thin = true;
            ch = u' ';
        }
        return table->GetGlyph(ch);
    }
    // The glyph's kerning against prev (0 for none or without pairs).
    static int32_t Kerning(const BMGlyph& g, int32_t prev) {
        return prev != 0 && g.kerning && !g.kerning->empty() ? g.GetKerning(prev) : 0;
    }

    // An alpha tag "[AA]" at index (only with alphaTags): its alpha, index moved past it.
    static bool ParseAlphaTag(std::u16string_view text, int32_t& index, float* alpha);
};
