// FeskText's printing: glyph quads with styles, colours and symbols, the character-position passes
// that serve clicks and carets, and the caret and selection quads of text input.

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/toolkit/text/BMSymbol.h"
#include "ui/toolkit/text/FeskText.h"
#include "ui/toolkit/text/UIFont.h"

using VornicEngine::Color;
using VornicEngine::Rect;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

namespace {

// A sub- or superscript glyph: its size and advance against a plain one's, and how far it moves
// (in font sizes) down for the subscript and up for the superscript.
constexpr float kScriptScale = 0.75f;
constexpr float kSubscriptDrop = 0.4f;
constexpr float kSuperscriptRise = 0.05f;

// Appends to a list with the growth kept out of line, so the per-vertex path is a store.
template <typename T>
[[gnu::noinline]] void GrowList(BetterList<T>& list) {
    list.buffer.resize(std::max<size_t>(list.buffer.size() * 2, 32));
}
template <typename T>
inline void Push(BetterList<T>& list, const T& value) {
    if (list.size == list.capacity()) GrowList(list);
    list.buffer[static_cast<size_t>(list.size++)] = value;
}

// Adds `color` n times; the list may be absent. The colour is a copy, so the stores never read
// it again.
[[gnu::always_inline]] inline void AddColors(BetterList<Color>* cols, const Color color, int32_t n) {
    if (cols == nullptr) return;
    Color* out = cols->Extend(n);
    for (int32_t i = 0; i < n; ++i) out[i] = color;
}

// Grows the list's storage to at least `capacity` items at once (a print knows its text's length).
template <typename T>
void Reserve(BetterList<T>& list, int32_t capacity) {
    if (list.capacity() < capacity) list.buffer.resize(static_cast<size_t>(capacity));
}

void AddQuad(BetterList<Vector3>& verts, float x0, float y0, float x1, float y1) {
    Push(verts, Vector3(x0, y0, 0.0f));
    Push(verts, Vector3(x0, y1, 0.0f));
    Push(verts, Vector3(x1, y1, 0.0f));
    Push(verts, Vector3(x1, y0, 0.0f));
}

// A glyph as a print draws it: its quad relative to the pen (y up, scaled), its texture corners
// (top-left and bottom-right, already mapped onto the texture), its advance and packed channel.
struct PrintGlyph {
    Vector2 v0, v1;
    Vector2 uv0, uv2;
    float advance = 0.0f;
    int32_t channel = 0;
};

// Adds the four corners `copies` times (copies are vertices of one quad drawn again, as under bold).
template <typename T>
[[gnu::always_inline]] inline void AddCorners(BetterList<T>& list, const T c0, const T c1, const T c2, const T c3,
                                              int32_t copies) {
    T* out = list.Extend(4 * copies);
    for (int32_t j = 0; j < copies; ++j, out += 4) {
        out[0] = c0;
        out[1] = c1;
        out[2] = c2;
        out[3] = c3;
    }
}

// What a print draws its glyphs with while no tag changes it: the style switches, the colours
// (plain, and the gradient's bottom and top) and the mapping of glyph pixels onto the texture.
struct GlyphStyle {
    bool bold = false;
    bool italic = false;
    bool gradient = false;
    Color gc, gb, gt;
    // The gradient's divisors: the font scale and the rasterised size (1 where they are 0).
    float gradientScale = 1.0f, gradientSize = 1.0f;
    // Glyph pixels to texture coordinates (a bitmap font; a dynamic font's corners are its own).
    bool mapPixels = false;
    float uvLeft = 0.0f, uvTop = 0.0f, invX = 0.0f, invY = 0.0f;

    Vector2 MapUV(Vector2 u) const { return mapPixels ? Vector2(uvLeft + invX * u.x, uvTop - invY * u.y) : u; }
    PrintGlyph Drawn(const FeskText::GlyphInfo& g) const {
        return {g.v0, g.v1, MapUV(g.u0), MapUV(g.u2), g.advance, g.channel};
    }
};

// The colours of `copies` quads of a glyph whose quad spans v0y to v1y: the gradient over its
// height, or the plain colour, or for a glyph of a packed font the colour with its channel raised.
[[gnu::always_inline]] inline void AddGlyphColors(BetterList<Color>* cols, const GlyphStyle& style, int32_t channel,
                                                  float v0y, float v1y, int32_t copies) {
    if (cols == nullptr) return;
    if (channel == 0 || channel == 15) {
        if (style.gradient) {
            const float pd = style.gradientSize;
            FeskText::s_c0 = Color::Lerp(style.gb, style.gt, (pd + v0y / style.gradientScale) / pd);
            FeskText::s_c1 = Color::Lerp(style.gb, style.gt, (pd + v1y / style.gradientScale) / pd);
            AddCorners(*cols, FeskText::s_c0, FeskText::s_c1, FeskText::s_c1, FeskText::s_c0, copies);
        } else {
            AddColors(cols, style.gc, 4 * copies);
        }
        return;
    }
    Color col = style.gc * 0.49f;
    switch (channel) {
        case 1:
            col.b += 0.51f;
            break;
        case 2:
            col.g += 0.51f;
            break;
        case 4:
            col.r += 0.51f;
            break;
        case 8:
            col.a += 0.51f;
            break;
        default:
            break;
    }
    AddColors(cols, col, 4 * copies);
}

// One glyph's quad (four under bold, each nudged by the bold offsets; slanted under italic) with
// its texture corners and colours, at the corners given (the glyph's own, moved to the pen).
[[gnu::always_inline]] inline void AddGlyph(BetterList<Vector3>& verts, BetterList<Vector2>* uvs,
                                            BetterList<Color>* cols, const GlyphStyle& style, const PrintGlyph& g,
                                            float x0, float y0, float x1, float y1) {
    const int32_t copies = style.bold ? 4 : 1;
    if (uvs != nullptr) {
        const Vector2 u0 = g.uv0, u2 = g.uv2;
        AddCorners(*uvs, u0, Vector2(u0.x, u2.y), u2, Vector2(u2.x, u0.y), copies);
    }
    AddGlyphColors(cols, style, g.channel, g.v0.y, g.v1.y, copies);
    const float slant = style.italic ? 0.1f * (y1 - y0) : 0.0f;
    Vector3* out = verts.Extend(4 * copies);
    // The corners nudged by a bold offset (a, b); without bold its zeros are still added, so a
    // corner of -0 prints as +0 as it does under bold.
    const auto corners = [&](Vector3* at, float a, float b) {
        at[0] = Vector3(x0 - slant + a, y0 + b, 0.0f);
        at[1] = Vector3(x0 + slant + a, y1 + b, 0.0f);
        at[2] = Vector3(x1 + slant + a, y1 + b, 0.0f);
        at[3] = Vector3(x1 - slant + a, y0 + b, 0.0f);
    };
    if (!style.bold) {
        corners(out, 0.0f, 0.0f);
        return;
    }
    for (int32_t j = 0; j < copies; ++j, out += 4)
        corners(out, FeskText::mBoldOffset[j * 2], FeskText::mBoldOffset[j * 2 + 1]);
}

// The glyphs of the ASCII characters one print has drawn, as drawn: a Latin paragraph reads the
// same few dozen glyphs over and over. An entry belongs to the print whose number it carries; one
// whose glyph has kerning pairs is read again wherever a previous character could change it.
struct CachedGlyph {
    uint32_t print = 0;
    bool present = false;
    bool kerns = false;
    PrintGlyph glyph;
};
constexpr int32_t kCachedGlyphs = 128;
CachedGlyph s_printCache[kCachedGlyphs];
uint32_t s_printNumber = 0;

// The state one printing or measuring pass keeps while it walks the text.
struct Pen {
    float x = 0.0f;
    float y = 0.0f;
    int32_t prev = 0;
};

// What a run of plain characters is printed with: the print's text, glyph table, scale, spacing,
// region width, markup switch, number (for the glyph cache), symbol starts and style.
struct PlainRun {
    std::u16string_view text;
    BMFont* table;
    float scale, spacing;
    int32_t region;
    bool markup;
    uint32_t number;
    FeskText::SymbolStarts symbolStarts;
    const GlyphStyle* style;
};

// The part of a plain run (below) whose glyphs this print has cached, drawn without bold or a
// gradient, each one plain quad whose colours are the style's: the stores go straight to the
// lists, whose room for every character left was checked first, so the loop calls nothing and its
// pen stays in registers. It stops, leaving the character to the plain run, at one not cached yet,
// one whose kerning applies, one that may need the wider rounding, and where the plain run stops.
// The quads, texture corners and colours are the ones AddGlyph gives.
[[gnu::noinline]] int32_t PrintCachedRun(const PlainRun& run, int32_t i, Pen& pen, BetterList<Vector3>& verts,
                                         BetterList<Vector2>* uvs, BetterList<Color>* cols) {
    const GlyphStyle& style = *run.style;
    const std::u16string_view text = run.text;
    const int32_t length = static_cast<int32_t>(text.size());
    if (style.bold || style.gradient || uvs == nullptr || cols == nullptr) return i;
    const int64_t room = 4 * int64_t{length - i};
    if (room > INT32_MAX) return i;
    const auto most = static_cast<int32_t>(room);
    if (!verts.HasRoomFor(most) || !uvs->HasRoomFor(most) || !cols->HasRoomFor(most)) return i;
    const float spacing = run.spacing;
    const int32_t region = run.region;
    const bool markup = run.markup, italic = style.italic;
    const uint32_t number = run.number;
    const FeskText::SymbolStarts starts = run.symbolStarts;
    const Color color = style.gc;
    Vector3* v = verts.buffer.data() + verts.size;
    Vector2* u = uvs->buffer.data() + uvs->size;
    Color* c = cols->buffer.data() + cols->size;
    float x = pen.x;
    int32_t prev = pen.prev;
    const float y = pen.y;
    for (; i < length; ++i) {
        const char16_t ch = text[static_cast<size_t>(i)];
        if (ch < u' ' || ch >= kCachedGlyphs || (markup && (ch == u'[' || ch == u'\\')) || starts.Test(ch)) break;
        const CachedGlyph& cached = s_printCache[ch];
        if (cached.print != number || (cached.kerns && prev != 0)) break;
        if (!cached.present) continue;
        const PrintGlyph& g = cached.glyph;
        if (g.channel != 0 && g.channel != 15) break;
        float w = g.advance;
        if (spacing < 0.0f) w += spacing;
        const float end = x + w;
        if (!(end > -4194304.0f && end < 4194304.0f) || FeskText::Round(end) > region) break;
        const float x0 = g.v0.x + x, x1 = g.v1.x + x;
        const float y0 = g.v0.y - y, y1 = g.v1.y - y;
        x += spacing + g.advance;
        if (ch != u' ') {
            const Vector2 u0 = g.uv0, u2 = g.uv2;
            u[0] = u0;
            u[1] = Vector2(u0.x, u2.y);
            u[2] = u2;
            u[3] = Vector2(u2.x, u0.y);
            u += 4;
            c[0] = c[1] = c[2] = c[3] = color;
            c += 4;
            const float slant = italic ? 0.1f * (y1 - y0) : 0.0f;
            v[0] = Vector3(x0 - slant + 0.0f, y0 + 0.0f, 0.0f);
            v[1] = Vector3(x0 + slant + 0.0f, y1 + 0.0f, 0.0f);
            v[2] = Vector3(x1 + slant + 0.0f, y1 + 0.0f, 0.0f);
            v[3] = Vector3(x1 - slant + 0.0f, y0 + 0.0f, 0.0f);
            v += 4;
        }
        prev = ch;
    }
    verts.size = static_cast<int32_t>(v - verts.buffer.data());
    uvs->size = static_cast<int32_t>(u - uvs->buffer.data());
    cols->size = static_cast<int32_t>(c - cols->buffer.data());
    pen.x = x;
    pen.prev = prev;
    return i;
}

// Prints the run of plain characters from i (no control character, escape, tag or character that
// may begin a symbol; the print's caller checked that no sub- or superscript, underline or strike-through is on) by the
// same rules as the print's full path, and returns the index of the first character it left: one
// that needs the full path, or would overflow the line. Its own function, so that its few values
// stay in registers.
int32_t PrintPlainRun(const PlainRun& run, int32_t i, Pen& pen, BetterList<Vector3>& verts, BetterList<Vector2>* uvs,
                      BetterList<Color>* cols) {
    const std::u16string_view text = run.text;
    const int32_t length = static_cast<int32_t>(text.size());
    BMFont* const table = run.table;
    const float scale = run.scale, spacing = run.spacing;
    const int32_t region = run.region;
    const bool markup = run.markup;
    const uint32_t number = run.number;
    const FeskText::SymbolStarts starts = run.symbolStarts;
    const GlyphStyle style = *run.style;
    FeskText::GlyphInfo record;
    PrintGlyph drawn;
    float x = pen.x;
    int32_t prev = pen.prev;
    const float y = pen.y;
    for (; i < length; ++i) {
        // The characters this print cached, straight into the lists; the rest one by one below.
        pen.x = x;
        pen.prev = prev;
        i = PrintCachedRun(run, i, pen, verts, uvs, cols);
        x = pen.x;
        prev = pen.prev;
        if (i >= length) break;
        const char16_t ch = text[static_cast<size_t>(i)];
        if (ch < u' ' || (markup && (ch == u'[' || ch == u'\\')) || starts.Test(ch)) break;
        const PrintGlyph* g = nullptr;
        if (ch < kCachedGlyphs) {
            CachedGlyph& cached = s_printCache[ch];
            if (cached.print != number) {
                cached.print = number;
                cached.kerns = FeskText::HasKerning(table, ch);
                cached.present = FeskText::FillGlyph(table, scale, ch, 0, record);
                if (cached.present) cached.glyph = style.Drawn(record);
            }
            // A glyph with kerning pairs after another character is read with its kerning.
            if (!cached.kerns || prev == 0) {
                if (!cached.present) continue;
                g = &cached.glyph;
            }
        }
        if (g == nullptr) {
            if (!FeskText::FillGlyph(table, scale, ch, prev, record)) continue;
            drawn = style.Drawn(record);
            g = &drawn;
        }
        float w = g->advance;
        if (spacing < 0.0f) w += spacing;
        if (FeskText::Round(x + w) > region) break;
        const float x0 = g->v0.x + x, x1 = g->v1.x + x;
        const float y0 = g->v0.y - y, y1 = g->v1.y - y;
        x += spacing + g->advance;
        if (!FeskText::IsSpace(ch)) AddGlyph(verts, uvs, cols, style, *g, x0, y0, x1, y1);
        prev = ch;
    }
    pen.x = x;
    pen.prev = prev;
    return i;
}

// The measuring passes pass over a control character (no previous character after it) and an
// unescaped tag (i moved onto its last character); true when the character was one of them.
bool SkipControlOrTag(std::u16string_view text, int32_t& i, char16_t ch, bool escaped, Pen& pen) {
    if (ch < u' ') {
        pen.prev = 0;
        return true;
    }
    if (FeskText::encoding && !escaped && ch == u'[') {
        int32_t after = i;
        if (FeskText::ParseSymbol(text, after)) {
            i = after - 1;
            return true;
        }
    }
    return false;
}

}  // namespace

FeskText::GlyphInfo* FeskText::GetGlyph(int32_t ch, int32_t prev) {
    if (!glyph) glyph = MakeRef<GlyphInfo>();
    return FillGlyph(ch, prev, *glyph) ? glyph.Get() : nullptr;
}

bool FeskText::FillDynamicGlyph(int32_t ch, GlyphInfo& g) {
    const VornicEngine::CharacterInfo* info = DynamicGlyph(ch);
    if (info == nullptr) return false;
    g.v0 = Vector2(static_cast<float>(Round(static_cast<float>(info->minX))),
                   static_cast<float>(Round(static_cast<float>(info->maxY) - baseline)));
    g.v1 = Vector2(static_cast<float>(Round(static_cast<float>(info->maxX))),
                   static_cast<float>(Round(static_cast<float>(info->minY) - baseline)));
    g.u0 = info->uvTopLeft;
    g.u1 = info->uvBottomLeft;
    g.u2 = info->uvBottomRight;
    g.u3 = info->uvTopRight;
    g.advance = static_cast<float>(info->advance);
    g.channel = 0;
    const float scale = fontScale * pixelDensity;
    if (scale != 1.0f) {
        g.v0 = g.v0 * scale;
        g.v1 = g.v1 * scale;
        g.advance *= scale;
    }
    return true;
}

void FeskText::Print(std::u16string_view text, BetterList<Vector3>& verts, BetterList<Vector2>* uvs,
                     BetterList<Color>* cols, const Color& defaultColor) {
    if (text.empty()) return;
    Operation operation;
    int32_t indexOffset = verts.size;
    Prepare(text);
    // The settings the loop reads, once: its stores could otherwise alias them.
    BMFont* const table = GlyphTable();
    const float scale = fontScale, spacing = finalSpacingX, lineHeight = finalLineHeight;
    const int32_t region = regionWidth;
    const bool markup = encoding, symbols = useSymbols;
    const Alignment align = alignment;
    mColors.Add(defaultColor);
    mAlpha = 1.0f;

    GlyphStyle style;
    style.gradient = gradient;
    style.gc = tint * defaultColor;
    style.gb = style.gc * gradientBottom;
    style.gt = style.gc * gradientTop;
    const float sizePD = static_cast<float>(finalSize) * pixelDensity;
    style.gradientScale = scale != 0.0f ? scale : 1.0f;
    style.gradientSize = sizePD != 0.0f ? sizePD : 1.0f;
    if (bitmapFont != nullptr) {
        const Rect uvRect = bitmapFont->uvRect();
        style.mapPixels = true;
        style.uvLeft = uvRect.xMin();
        style.uvTop = uvRect.yMax();
        style.invX = uvRect.width / static_cast<float>(bitmapFont->texWidth());
        style.invY = uvRect.height / static_cast<float>(bitmapFont->texHeight());
    }

    // The glyphs are read into records of this pass (the shared `glyph` is the scripts' own).
    GlyphInfo record, dashRecord;
    // This print's number, which marks the glyphs it cached (a wrap of the count clears them all).
    if (++s_printNumber == 0) {
        for (CachedGlyph& cached : s_printCache) cached.print = 0;
        s_printNumber = 1;
    }
    const PlainRun run{text, table, scale, spacing, region, markup, s_printNumber, SymbolStartsOf(symbols), &style};
    // One quad per character in the common case: room for them at once.
    Reserve(verts, verts.size + 4 * static_cast<int32_t>(text.size()));
    if (uvs != nullptr) Reserve(*uvs, uvs->size + 4 * static_cast<int32_t>(text.size()));
    if (cols != nullptr) Reserve(*cols, cols->size + 4 * static_cast<int32_t>(text.size()));
    Pen pen;
    bool endedEarly = false;
    int32_t sub = 0;
    bool underline = false, strike = false, ignoreColor = false;
    const int32_t length = static_cast<int32_t>(text.size());
    const auto alignLine = [&] {
        if (align != Alignment::Left && indexOffset < verts.size) {
            Align(verts, indexOffset, pen.x - finalSpacingX, 4);
            indexOffset = verts.size;
        }
    };
    // Moves the pen to the next line; false when the line was empty (printing ends).
    const auto wrapLine = [&]() -> bool {
        if (pen.x == 0.0f) return false;
        alignLine();
        indexOffset = verts.size;
        return true;
    };

    for (int32_t i = 0; i < length; ++i) {
        // A run of plain characters (no control character, escape, tag or symbol; no sub- or
        // superscript, underline or strike-through) goes through this short loop, which applies
        // the same rules as the full path below; it stops at the first character that needs
        // more, or would overflow the line, and leaves it to the full path.
        if (sub == 0 && !underline && !strike) {
            i = PrintPlainRun(run, i, pen, verts, uvs, cols);
            if (i >= length) break;
        }

        char16_t ch = 0;
        const bool escaped = GetChar(text, i, ch, markup);

        if (ch == u'\n' || ch == u'\x0B') {
            alignLine();
            pen.x = 0.0f;
            pen.y += lineHeight;
            pen.prev = 0;
            continue;
        }
        if (ch < u' ') {
            pen.prev = 0;
            continue;
        }

        if (markup && !escaped && ch == u'[') {
            int32_t after = i;
            if (ParseSymbol(text, after, &mColors, premultiply, sub, style.bold, style.italic, underline, strike,
                            ignoreColor)) {
                const Color& top = mColors[mColors.size - 1];
                Color& gc = style.gc;
                if (ignoreColor) {
                    gc = top;
                    gc.a = top.a * mAlpha * tint.a;
                } else {
                    gc = tint * top;
                    gc.a *= mAlpha;
                }
                for (int32_t b = 0; b < mColors.size - 2; ++b) gc.a *= mColors[b].a;
                if (style.gradient) {
                    style.gb = gradientBottom * gc;
                    style.gt = gradientTop * gc;
                }
                i = after - 1;
                continue;
            }
        }

        if (BMSymbol* symbol = symbols ? GetSymbol(text, i, length) : nullptr) {
            float x0 = pen.x + static_cast<float>(symbol->offsetX()) * scale;
            float x1 = x0 + static_cast<float>(symbol->width()) * scale;
            float y1 = -(pen.y + static_cast<float>(symbol->offsetY()) * scale);
            float y0 = y1 - static_cast<float>(symbol->height()) * scale;
            const float advance = static_cast<float>(symbol->advance()) * scale;
            if (Round(pen.x + advance) > region) {
                if (!wrapLine()) {
                    endedEarly = true;
                    break;
                }
                x0 -= pen.x;
                x1 -= pen.x;
                y0 -= lineHeight;
                y1 -= lineHeight;
                pen.y += lineHeight;
                pen.x = 0.0f;
            }
            AddQuad(verts, x0, y0, x1, y1);
            if (uvs != nullptr) {
                const Rect& r = symbol->uvRect();
                Push(*uvs, Vector2(r.xMin(), r.yMin()));
                Push(*uvs, Vector2(r.xMin(), r.yMax()));
                Push(*uvs, Vector2(r.xMax(), r.yMax()));
                Push(*uvs, Vector2(r.xMax(), r.yMin()));
            }
            AddColors(cols, symbolStyle == SymbolStyle::Colored ? style.gc : Color::white(), 4);
            pen.x += spacing + advance;
            i += symbol->length() - 1;
            pen.prev = 0;
            continue;
        }

        GlyphInfo* g = FillGlyph(table, scale, ch, pen.prev, record) ? &record : nullptr;
        if (g == nullptr) continue;
        if (sub != 0) {
            g->v0 = g->v0 * kScriptScale;
            g->v1 = g->v1 * kScriptScale;
            const float shift = sub == 1 ? -scale * static_cast<float>(fontSize) * kSubscriptDrop
                                         : scale * static_cast<float>(fontSize) * kSuperscriptRise;
            g->v0.y += shift;
            g->v1.y += shift;
        }
        float x0 = g->v0.x + pen.x, x1 = g->v1.x + pen.x;
        float y0 = g->v0.y - pen.y, y1 = g->v1.y - pen.y;
        float w = g->advance;
        if (spacing < 0.0f) w += spacing;
        if (Round(pen.x + w) > region) {
            if (!wrapLine()) {
                endedEarly = true;
                break;
            }
            x0 -= pen.x;
            x1 -= pen.x;
            y0 -= lineHeight;
            y1 -= lineHeight;
            pen.y += lineHeight;
            pen.x = 0.0f;
            pen.prev = 0;
        }

        // A space under underline prints as the underscore, under strike-through as the dash; it
        // keeps its own advance.
        const float advance = g->advance;
        if (IsSpace(ch)) {
            const char16_t shown = underline ? u'_' : (strike ? u'-' : ch);
            if (shown != ch) {
                ch = shown;
                g = FillGlyph(table, scale, ch, pen.prev, record) ? &record : nullptr;
                if (g != nullptr) {
                    x0 = g->v0.x + pen.x;
                    x1 = g->v1.x + pen.x;
                    y0 = g->v0.y - pen.y;
                    y1 = g->v1.y - pen.y;
                }
            }
        }
        const float penBefore = pen.x;
        if (sub == 0) {
            pen.x += spacing + advance;
        } else {
            pen.x += (spacing + advance) * kScriptScale;
            pen.x = static_cast<float>(Round(pen.x));
        }

        if (g != nullptr && !IsSpace(ch)) AddGlyph(verts, uvs, cols, style, style.Drawn(*g), x0, y0, x1, y1);

        if (underline || strike) {
            if (GlyphInfo* dash =
                    FillGlyph(table, scale, strike ? u'-' : u'_', pen.prev, dashRecord) ? &dashRecord : nullptr) {
                const int32_t copies = style.bold ? 4 : 1;
                if (uvs != nullptr) {
                    const Vector2 u0 = style.MapUV(dash->u0);
                    const Vector2 u2 = style.MapUV(dash->u2);
                    const float cx = (u0.x + u2.x) * 0.5f;
                    for (int32_t j = 0; j < copies; ++j) {
                        Push(*uvs, Vector2(cx, u0.y));
                        Push(*uvs, Vector2(cx, u2.y));
                        Push(*uvs, Vector2(cx, u2.y));
                        Push(*uvs, Vector2(cx, u0.y));
                    }
                }
                const float v0y = dash->v0.y - pen.y;
                const float v1y = dash->v1.y - pen.y;
                for (int32_t j = 0; j < copies; ++j) {
                    const float a = style.bold ? mBoldOffset[j * 2] : 0.0f;
                    const float b = style.bold ? mBoldOffset[j * 2 + 1] : 0.0f;
                    AddQuad(verts, penBefore + a, v0y + b, pen.x + a, v1y + b);
                }
                AddGlyphColors(cols, style, dash->channel, dash->v0.y, dash->v1.y, copies);
            }
        }
        pen.prev = ch;
    }
    // A print that ended early leaves its last line as it stands.
    if (!endedEarly) alignLine();
    mColors.Clear();
}

void FeskText::PrintApproximateCharacterPositions(std::u16string_view text, BetterList<Vector3>& verts,
                                                  BetterList<int32_t>& indices) {
    if (text.empty()) text = u" ";
    Operation operation;
    Prepare(text);
    Pen pen;
    const float half = static_cast<float>(fontSize) * fontScale * 0.5f;
    int32_t indexOffset = verts.size;
    int32_t breaks = 0;  // U+000B met: inserted by wrapping, not in the field's own text
    const int32_t length = static_cast<int32_t>(text.size());
    const auto alignLine = [&] {
        if (alignment != Alignment::Left && indexOffset < verts.size) {
            Align(verts, indexOffset, pen.x - finalSpacingX, 1);
            indexOffset = verts.size;
        }
    };
    for (int32_t i = 0; i < length; ++i) {
        const int32_t position = i;
        char16_t ch = 0;
        const bool escaped = GetChar(text, i, ch);
        Push(verts, Vector3(pen.x, -pen.y - half, 0.0f));
        indices.Add(position - breaks);
        if (ch == u'\n' || ch == u'\x0B') {
            if (ch == u'\x0B') ++breaks;
            alignLine();
            pen.x = 0.0f;
            pen.y += finalLineHeight;
            pen.prev = 0;
            continue;
        }
        if (SkipControlOrTag(text, i, ch, escaped, pen)) continue;
        float w = 0.0f;
        int32_t consumed = 1;
        if (BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr) {
            w = static_cast<float>(symbol->advance()) * fontScale + finalSpacingX;
            consumed = symbol->length();
        } else {
            w = GetGlyphWidth(ch, pen.prev);
            if (w == 0.0f) continue;
            w += finalSpacingX;
        }
        if (Round(pen.x + w) > regionWidth) {
            if (pen.x == 0.0f) return;
            alignLine();
            pen.x = w;
            pen.y += finalLineHeight;
        } else {
            pen.x += w;
        }
        Push(verts, Vector3(pen.x, -pen.y - half, 0.0f));
        indices.Add(i + consumed - breaks);
        pen.prev = consumed > 1 ? 0 : ch;
        i += consumed - 1;
    }
    alignLine();
}

void FeskText::PrintExactCharacterPositions(std::u16string_view text, BetterList<Vector3>& verts,
                                            BetterList<int32_t>& indices) {
    if (text.empty()) text = u" ";
    Operation operation;
    Prepare(text);
    Pen pen;
    const float full = static_cast<float>(fontSize) * fontScale;
    int32_t indexOffset = verts.size;
    const int32_t length = static_cast<int32_t>(text.size());
    const auto alignLine = [&] {
        if (alignment != Alignment::Left && indexOffset < verts.size) {
            Align(verts, indexOffset, pen.x - finalSpacingX, 2);
            indexOffset = verts.size;
        }
    };
    for (int32_t i = 0; i < length; ++i) {
        const char16_t ch = text[static_cast<size_t>(i)];
        if (ch == u'\n') {
            alignLine();
            pen.x = 0.0f;
            pen.y += finalLineHeight;
            pen.prev = 0;
            continue;
        }
        if (ch < u' ') {
            pen.prev = 0;
            continue;
        }
        if (encoding) {
            int32_t after = i;
            if (ParseSymbol(text, after)) {
                i = after - 1;
                continue;
            }
        }
        float w = 0.0f;
        int32_t consumed = 1;
        if (BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr) {
            w = static_cast<float>(symbol->advance()) * fontScale + finalSpacingX;
            consumed = symbol->length();
        } else {
            const float gw = GetGlyphWidth(ch, pen.prev);
            if (gw == 0.0f) continue;
            w = gw + finalSpacingX;
        }
        if (Round(pen.x + w) > regionWidth) {
            if (pen.x == 0.0f) return;
            alignLine();
            pen.x = 0.0f;
            pen.y += finalLineHeight;
            pen.prev = 0;
            --i;
            continue;
        }
        indices.Add(i);
        Push(verts, Vector3(pen.x, -pen.y - full, 0.0f));
        Push(verts, Vector3(pen.x + w, -pen.y, 0.0f));
        pen.x += w;
        pen.prev = consumed > 1 ? 0 : ch;
        i += consumed - 1;
    }
    alignLine();
}

int32_t FeskText::GetExactCharacterIndex(const BetterList<Vector3>& verts, const BetterList<int32_t>& indices,
                                         const Vector2& pos) {
    for (int32_t i = 0; i < indices.size; ++i) {
        const int32_t i0 = i << 1;
        if (i0 + 1 >= verts.size) break;
        const Vector3& a = verts.buffer[static_cast<size_t>(i0)];
        const Vector3& b = verts.buffer[static_cast<size_t>(i0) + 1];
        if (pos.x < a.x || pos.x > b.x || pos.y < a.y || pos.y > b.y) continue;
        return indices.buffer[static_cast<size_t>(i)];
    }
    return 0;
}

int32_t FeskText::GetApproximateCharacterIndex(const BetterList<Vector3>& verts, const BetterList<int32_t>& indices,
                                               const Vector2& pos) {
    const int32_t count = std::min(verts.size, indices.size);
    if (count == 0) return 0;
    float minDx = std::numeric_limits<float>::max();
    float minDy = std::numeric_limits<float>::max();
    int32_t best = 0;
    for (int32_t i = 0; i < count; ++i) {
        const Vector3& v = verts.buffer[static_cast<size_t>(i)];
        const float dy = std::fabs(pos.y - v.y);
        if (dy > minDy) continue;
        const float dx = std::fabs(pos.x - v.x);
        if (dy < minDy) {
            minDy = dy;
            minDx = dx;
            best = i;
        } else if (dx < minDx) {
            minDx = dx;
            best = i;
        }
    }
    return indices.buffer[static_cast<size_t>(best)];
}

void FeskText::PrintCaretAndSelection(std::u16string_view text, int32_t start, int32_t end, BetterList<Vector3>* caret,
                                      BetterList<Vector3>* highlight) {
    if (text.empty()) text = u" ";
    Operation operation;
    Prepare(text);
    const int32_t caretPos = end;
    if (start > end) std::swap(start, end);
    Pen pen;
    const float fs = static_cast<float>(fontSize) * fontScale;
    int32_t caretOffset = caret != nullptr ? caret->size : 0;
    int32_t highlightOffset = highlight != nullptr ? highlight->size : 0;
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t breaks = 0;
    int32_t index = 0;  // the position in the field's own text (U+000B discounted)
    bool highlighting = false, caretSet = false;
    Vector3 last0, last1;

    const auto addNarrow = [&] {
        Push(*highlight, Vector3(pen.x, -pen.y - fs, 0.0f));
        Push(*highlight, Vector3(pen.x, -pen.y, 0.0f));
        Push(*highlight, Vector3(pen.x + 2.0f, -pen.y, 0.0f));
        Push(*highlight, Vector3(pen.x + 2.0f, -pen.y - fs, 0.0f));
    };
    // Ends the line for the caret and the highlight (closing an open selection rectangle).
    const auto endLine = [&] {
        if (caret != nullptr && caretSet) {
            if (alignment != Alignment::Left) Align(*caret, caretOffset, pen.x - finalSpacingX);
            caret = nullptr;
        }
        if (highlight == nullptr) return;
        if (highlighting) {
            highlighting = false;
            Push(*highlight, last1);
            Push(*highlight, last0);
        } else if (start <= index && end > index) {
            addNarrow();
        }
        if (alignment != Alignment::Left && highlightOffset < highlight->size) {
            Align(*highlight, highlightOffset, pen.x - finalSpacingX);
            highlightOffset = highlight->size;
        }
    };

    for (int32_t i = 0; i < length; ++i) {
        index = i - breaks;
        if (caret != nullptr && !caretSet && caretPos <= index) {
            caretSet = true;
            Push(*caret, Vector3(pen.x - 1.0f, -pen.y - fs, 0.0f));
            Push(*caret, Vector3(pen.x - 1.0f, -pen.y, 0.0f));
            Push(*caret, Vector3(pen.x + 1.0f, -pen.y, 0.0f));
            Push(*caret, Vector3(pen.x + 1.0f, -pen.y - fs, 0.0f));
        }
        char16_t ch = 0;
        const bool escaped = GetChar(text, i, ch);
        if (ch == u'\n' || ch == u'\x0B') {
            endLine();
            if (ch == u'\x0B') ++breaks;
            pen.x = 0.0f;
            pen.y += finalLineHeight;
            pen.prev = 0;
            continue;
        }
        if (SkipControlOrTag(text, i, ch, escaped, pen)) continue;
        BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr;
        const float w =
            symbol != nullptr ? static_cast<float>(symbol->advance()) * fontScale : GetGlyphWidth(ch, pen.prev);
        if (w == 0.0f) continue;
        float v0x = pen.x, v1x = pen.x + w, v0y = -pen.y - fs, v1y = -pen.y;
        if (Round(v1x + finalSpacingX) > regionWidth) {
            if (pen.x == 0.0f) return;
            endLine();
            v0x -= pen.x;
            v1x -= pen.x;
            v0y -= finalLineHeight;
            v1y -= finalLineHeight;
            pen.x = 0.0f;
            pen.y += finalLineHeight;
        }
        pen.x += w + finalSpacingX;
        if (highlight != nullptr) {
            if (start > index || end <= index) {
                if (highlighting) {
                    highlighting = false;
                    Push(*highlight, last1);
                    Push(*highlight, last0);
                }
            } else if (!highlighting) {
                highlighting = true;
                Push(*highlight, Vector3(v0x, v0y, 0.0f));
                Push(*highlight, Vector3(v0x, v1y, 0.0f));
            }
        }
        last0 = Vector3(v1x, v0y, 0.0f);
        last1 = Vector3(v1x, v1y, 0.0f);
        pen.prev = symbol != nullptr ? 0 : ch;
        if (symbol != nullptr) i += symbol->length() - 1;
    }
    index = length - breaks;

    if (caret != nullptr) {
        if (!caretSet) {
            Push(*caret, Vector3(pen.x - 1.0f, -pen.y - fs, 0.0f));
            Push(*caret, Vector3(pen.x - 1.0f, -pen.y, 0.0f));
            Push(*caret, Vector3(pen.x + 1.0f, -pen.y, 0.0f));
            Push(*caret, Vector3(pen.x + 1.0f, -pen.y - fs, 0.0f));
        }
        if (alignment != Alignment::Left) Align(*caret, caretOffset, pen.x - finalSpacingX);
    }
    if (highlight != nullptr) {
        if (highlighting) {
            Push(*highlight, last1);
            Push(*highlight, last0);
        } else if (start < index && end == index) {
            addNarrow();
        }
        if (alignment != Alignment::Left && highlightOffset < highlight->size)
            Align(*highlight, highlightOffset, pen.x - finalSpacingX);
    }
}
