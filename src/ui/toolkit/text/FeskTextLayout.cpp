// FeskText's measuring and line breaking: derived sizes, character widths, printed size, the
// offset that fits a width, wrapping and alignment.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "system/Exception.h"
#include "ui/toolkit/text/BMSymbol.h"
#include "ui/toolkit/text/FeskText.h"
#include "ui/toolkit/text/UIFont.h"

using VornicEngine::Vector2;
using VornicEngine::Vector3;

namespace {

// The output of WrapText is built here, so a caller may pass its own text as the input and the
// buffer keeps its capacity from one wrap to the next.
std::u16string& WrapBuffer() {
    // One buffer serves every wrap, so its content only lasts until the next call clears it;
    // WrapText therefore copies the result out before it returns.
    static std::u16string buffer;
    return buffer;
}

// A closing mark: no line break before it.
bool IsClosingMark(char16_t ch) { return std::u16string_view(u"，。：；”？！)").find(ch) != std::u16string_view::npos; }

// No line break after an opening mark.
bool IsOpeningMark(char16_t ch) { return ch == u'“' || ch == u'‘' || ch == u'('; }

// "[-]" before the line break for every colour on the stack, then every colour opened again.
void ReopenColors(std::u16string& out) {
    // The last character of out must be the line break just written, because each "[-]" is
    // inserted in front of it. With one colour on the stack, "ab\n" becomes "ab[-]\n" followed by
    // that colour's tag. Reopening from index 0 upwards restores the nesting order of the stack.
    const BetterList<VornicEngine::Color>& colors = FeskText::mColors;
    if (colors.size == 0 || out.empty()) return;
    for (int32_t i = 0; i < colors.size; ++i) out.insert(out.size() - 1, u"[-]");
    for (int32_t i = 0; i < colors.size; ++i) {
        out += u'[';
        for (char c : FeskText::EncodeColor(colors[i])) out += static_cast<char16_t>(c);
        out += u']';
    }
}

// Ignores an empty or negative count and a start outside the text, so callers may pass an end that
// lies before start. A count that runs past the end is cut by substr.
void Copy(std::u16string& out, std::u16string_view text, int32_t from, int32_t count) {
    if (count <= 0 || from < 0 || static_cast<size_t>(from) >= text.size()) return;
    out.append(text.substr(static_cast<size_t>(from), static_cast<size_t>(count)));
}

}  // namespace

// Derives the sizes that measuring reads, so it has to run again after a setting changes. Dynamic
// glyphs are rendered at fontSize / density and scaled back in DynamicGlyphWidth: fontSize 20 at
// density 0.5 gives finalSize 40. Without request the baseline keeps its earlier value.
void FeskText::Update(bool request) {
    // A zero, negative or non-finite density counts as 1 here, which keeps the division below
    // finite.
    const float density = std::isfinite(pixelDensity) && pixelDensity > 0.0f ? pixelDensity : 1.0f;
    finalSize = Round(static_cast<float>(fontSize) / density);
    finalSpacingX = spacingX * fontScale;
    finalLineHeight = (static_cast<float>(fontSize) + spacingY) * fontScale;
    useSymbols = (bitmapFont != nullptr || dynamicFont != nullptr) && encoding && symbolStyle != SymbolStyle::None;
    ResolveFont();
    VornicEngine::Font* font = ActiveDynamicFont();
    if (font == nullptr || !request) return;
    // The baseline centres the font's glyphs in the line: from ")" (its top), or "A" when that is
    // missing or has no height.
    font->RequestCharactersInTexture(u")_-", finalSize, DynamicStyle());
    const VornicEngine::CharacterInfo* probe = DynamicGlyph(u')');
    if (probe == nullptr || probe->maxY == 0) {
        font->RequestCharactersInTexture(u"A", finalSize, DynamicStyle());
        probe = DynamicGlyph(u'A');
        if (probe == nullptr) {
            baseline = 0.0f;
            return;
        }
    }
    const auto maxY = static_cast<float>(probe->maxY);
    const auto minY = static_cast<float>(probe->minY);
    // Half of the height the probe leaves free goes above its top. With finalSize 20, maxY 15 and
    // minY -3 the glyph is 18 high, 2 are free, and the baseline is 15 + 1 = 16.
    baseline = static_cast<float>(Round(maxY + (static_cast<float>(finalSize) - maxY + minY) * 0.5f));
}

// A single cache for one combination of font, version, size and style; alternating between two
// combinations empties it at each switch.
FeskText::DynamicGlyphs FeskText::s_dynamicGlyphs;

FeskText::DynamicGlyphs* FeskText::CurrentDynamicGlyphs() {
    VornicEngine::Font* font = ActiveDynamicFont();
    if (font == nullptr) return nullptr;
    const VornicEngine::FontStyle style = DynamicStyle();
    DynamicGlyphs& cache = s_dynamicGlyphs;
    // Any difference in the key makes the stored glyphs stale. Only the states are reset: info and
    // advance keep old values, so they may be read only where the state is no longer kUnknown.
    if (cache.font != font || cache.version != font->glyphsVersion() || cache.size != finalSize ||
        cache.style != style) {
        cache.font = font;
        cache.version = font->glyphsVersion();
        cache.size = finalSize;
        cache.style = style;
        std::fill(std::begin(cache.state), std::end(cache.state), DynamicGlyphs::kUnknown);
    }
    return &cache;
}

// Returns a pointer into shared storage, or null for a missing glyph. Characters from kCached
// upwards all share the one static info, so use the result before asking for another glyph.
const VornicEngine::CharacterInfo* FeskText::DynamicGlyph(int32_t ch) {
    static VornicEngine::CharacterInfo info;
    VornicEngine::Font* font = ActiveDynamicFont();
    if (font == nullptr || ch < 0) return nullptr;
    if (ch >= DynamicGlyphs::kCached)
        return font->GetCharacterInfo(static_cast<char32_t>(ch), info, finalSize, DynamicStyle()) ? &info : nullptr;
    // CurrentDynamicGlyphs returns null only when there is no active dynamic font, which was ruled
    // out above.
    DynamicGlyphs& cache = *CurrentDynamicGlyphs();
    DynamicGlyphs::State& state = cache.state[ch];
    if (state == DynamicGlyphs::kUnknown) {
        VornicEngine::CharacterInfo& stored = cache.info[ch];
        const bool found = font->GetCharacterInfo(static_cast<char32_t>(ch), stored, cache.size, cache.style);
        // Absence is remembered too, so a character the font lacks is looked up once per cache key
        // and not at each occurrence.
        state = found ? DynamicGlyphs::kPresent : DynamicGlyphs::kAbsent;
        cache.advance[ch] = found ? stored.advance : 0;
    }
    return state == DynamicGlyphs::kPresent ? &cache.info[ch] : nullptr;
}

// Records which font the statics belong to. GetSymbol and SymbolStartsOf compare bitmapFont with
// s_resolvedFor and resolve again when it has been changed in between.
void FeskText::ResolveFont() {
    s_resolvedFor = bitmapFont.Get();
    s_glyphTable = bitmapFont != nullptr ? bitmapFont->bmFont() : nullptr;
    s_symbolFont = bitmapFont != nullptr && bitmapFont->hasSymbols() ? bitmapFont.Get() : nullptr;
}

void FeskText::Prepare(std::u16string_view text) {
    // A bitmap font holds every glyph it has; a dynamic font renders the text's characters now. The
    // font's chain is followed once here for the whole operation.
    ResolveFont();
    // The glyphs have to be requested before widths are read, so the measuring methods call
    // Prepare first and CurrentWidths after it. The request uses finalSize, which Update must
    // already have set.
    if (VornicEngine::Font* font = ActiveDynamicFont())
        font->RequestCharactersInTexture(text, finalSize, DynamicStyle());
}

BMSymbol* FeskText::GetSymbol(std::u16string_view text, int32_t index, int32_t textLength) {
    if (bitmapFont != s_resolvedFor) ResolveFont();
    return s_symbolFont != nullptr ? s_symbolFont->MatchSymbol(text, index, textLength) : nullptr;
}

// Builds a quick filter from the first character of each symbol. A hit only means that GetSymbol
// is worth calling; the real match is made there.
FeskText::SymbolStarts FeskText::SymbolStartsOf(bool symbols) {
    SymbolStarts starts;
    if (!symbols) return starts;
    if (bitmapFont != s_resolvedFor) ResolveFont();
    if (s_symbolFont == nullptr) return starts;
    for (const Ref<BMSymbol>& symbol : s_symbolFont->symbols()) {
        // Symbols without a sequence are left out, as front() needs at least one character.
        if (!symbol || !symbol->sequence() || symbol->sequence()->empty()) continue;
        const char16_t first = symbol->sequence()->front();
        // Two 64-bit words cover ASCII: 'a' is 97, so 97 >> 6 picks word 1 and 97 & 63 picks bit
        // 33. First characters beyond ASCII share one flag.
        if (first < 128)
            starts.ascii[first >> 6] |= uint64_t{1} << (first & 63);
        else
            starts.wide = true;
    }
    return starts;
}

float FeskText::DynamicGlyphWidth(int32_t ch) {
    const VornicEngine::CharacterInfo* info = DynamicGlyph(ch);
    return info != nullptr ? static_cast<float>(info->advance) * fontScale * pixelDensity : 0.0f;
}

namespace {

// Within this range FeskText::Round takes no call.
inline bool RoundsInline(float v) { return v > -4194304.0f && v < 4194304.0f; }

}  // namespace

// The short loop of CalculatePrintedSize for widths already cached. It returns the index of the
// first character it did not handle, with x and prev as they stood before it, so the full path can
// treat that character from scratch. Spaces are included, since the printed size breaks lines at
// characters and not at words.
int32_t FeskText::MeasureCachedRun(std::u16string_view text, int32_t i, const Widths& widths, float spacing,
                                   int32_t region, const SymbolStarts& starts, float& x, int32_t& prev) {
    const int32_t length = static_cast<int32_t>(text.size());
    float pen = x;
    int32_t last = prev;
    for (; i < length; ++i) {
        const char16_t ch = text[static_cast<size_t>(i)];
        if (ch < u' ' || ch >= DynamicGlyphs::kCached || starts.Test(ch)) break;
        float w = 0.0f;
        if (!widths.Cached(ch, w)) break;
        // A character without width adds no spacing and leaves prev alone, just as in the full
        // path.
        if (w == 0.0f) continue;
        w += spacing;
        const float sum = pen + w;
        // Tested before pen is updated: the character that overflows must stay uncounted, because
        // the caller opens a new line with it.
        if (!RoundsInline(sum) || Round(sum) > region) break;
        pen = sum;
        last = ch;
    }
    x = pen;
    prev = last;
    return i;
}

// The counterpart of MeasureCachedRun for WrapText, counting the remaining width down. It writes
// no output: the characters it passes stay pending between the caller's start and offset until a
// break point is found.
int32_t FeskText::WrapCachedRun(std::u16string_view text, int32_t i, const Widths& widths, float spacing, bool markup,
                                const SymbolStarts& starts, float& remaining, int32_t& prev) {
    const int32_t length = static_cast<int32_t>(text.size());
    float left = remaining;
    int32_t last = prev;
    for (; i < length; ++i) {
        const char16_t ch = text[static_cast<size_t>(i)];
        if (ch <= u' ' || ch > 0xFF || (markup && (ch == u'[' || ch == u'\\')) || starts.Test(ch)) break;
        // Before a character above U+00FF the line may break, so the full path must see this one
        // and copy the pending word.
        if (i + 1 < length && text[static_cast<size_t>(i) + 1] > 0xFF) break;
        float w = 0.0f;
        if (!widths.Cached(ch, w)) break;
        if (w == 0.0f) continue;
        const float after = left - (spacing + w);
        // The overflowing character is not charged. With 10 left, spacing 1 and glyphs 7 wide, the
        // first leaves 2; the second would give -6, so the loop stops there with 2 still left.
        if (!RoundsInline(after) || Round(after) < 0) break;
        left = after;
        last = ch;
    }
    remaining = left;
    prev = last;
    return i;
}

// Returns the width of the widest line and the line count times the line height, breaking at any
// character that passes regionWidth. An empty text gives zero size, while a text ending in '\n'
// counts the empty line after it.
Vector2 FeskText::CalculatePrintedSize(std::u16string_view text) {
    if (text.empty()) return Vector2::zero();
    Operation operation;
    // Only a '[' begins a tag: a text without one is its own stripped text.
    std::u16string stripped;
    if (encoding && text.find(u'[') != std::u16string_view::npos) {
        // The text view now points into stripped, which is why stripped is declared outside this
        // block and must outlive the loop.
        stripped = StripSymbols(text);
        text = stripped;
    }
    Prepare(text);
    // The settings the loop reads, once; a symbol is looked for only where one may begin.
    const Widths widths = CurrentWidths();
    const float scale = fontScale, spacing = finalSpacingX, lineHeight = finalLineHeight;
    const int32_t region = regionWidth;
    const SymbolStarts starts = SymbolStartsOf(useSymbols);
    float x = 0.0f, y = 0.0f, maxX = 0.0f;
    int32_t prev = 0;
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length; ++i) {
        if (widths.dynamic != nullptr) {
            i = MeasureCachedRun(text, i, widths, spacing, region, starts, x, prev);
            if (i >= length) break;
        }
        const char16_t ch = text[static_cast<size_t>(i)];
        if (ch == u'\n') {
            maxX = std::max(maxX, x);
            x = 0.0f;
            y += lineHeight;
            prev = 0;
            continue;
        }
        if (ch < u' ') continue;
        float w = 0.0f;
        if (BMSymbol* symbol = starts.Test(ch) ? GetSymbol(text, i, length) : nullptr) {
            w = spacing + static_cast<float>(symbol->advance()) * scale;
            // The loop's own ++i takes the symbol's last character. prev is cleared so that the
            // next glyph is not paired with a character from before the symbol.
            i += symbol->length() - 1;
            prev = 0;
        } else {
            w = widths.Of(ch, prev);
            if (w == 0.0f) continue;
            w += spacing;
            prev = ch;
        }
        // The character that does not fit opens the next line. With region 100, spacing 2, x 96
        // and w 12 the sum is 108, so the line ends at 94, without its trailing spacing, and x
        // restarts at 12.
        if (Round(x + w) > region) {
            if (x > maxX) maxX = x - spacing;
            x = w;
            y += lineHeight;
        } else {
            x += w;
        }
    }
    // y has grown once per break, so the last line's height is still to be added.
    return {x > maxX ? x - spacing : maxX, y + lineHeight};
}

// Finds where the longest tail that fits regionWidth begins. Widths are collected from the front,
// because each depends on the previous character, and then taken off from the back. Tags are not
// stripped, so they count as ordinary characters.
int32_t FeskText::CalculateOffsetToFit(std::u16string_view text) {
    if (text.empty() || regionWidth < 1) return 0;
    Operation operation;
    Prepare(text);
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t prev = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (BMSymbol* symbol = useSymbols ? GetSymbol(text, i, length) : nullptr) {
            mSizes.Add(finalSpacingX + static_cast<float>(symbol->advance()) * fontScale);
            // The symbol's other characters get 0, which keeps one entry per character.
            for (int32_t k = 1; k < symbol->length(); ++k) mSizes.Add(0.0f);
            i += symbol->length() - 1;
            prev = 0;
            continue;
        }
        const char16_t ch = text[static_cast<size_t>(i)];
        const float w = GetGlyphWidth(ch, prev);
        // A character without width keeps its place with 0, so the entries stay aligned with the
        // text and the result is an index into it.
        mSizes.Add(w != 0.0f ? w + finalSpacingX : 0.0f);
        prev = ch;
    }
    int32_t index = mSizes.size;
    float remaining = static_cast<float>(regionWidth);
    while (index > 0 && remaining > 0.0f) remaining -= mSizes[--index];
    // mSizes is shared scratch space and has to be empty for the next call, whose entries must
    // start at index 0.
    mSizes.Clear();
    // The last entry taken did not fit, so step back over it. With region 25 and three widths of
    // 10, remaining goes 15, 5, -5 at index 0, and the result is 1. A remainder of exactly 0 still
    // fits.
    if (remaining < 0.0f) ++index;
    return index;
}

// With a region narrower than 1 the offset is 0, so the whole text is returned.
std::u16string FeskText::GetEndOfLineThatFits(std::u16string_view text) {
    const int32_t offset = CalculateOffsetToFit(text);
    return std::u16string(text.substr(std::min(static_cast<size_t>(offset), text.size())));
}

// Turns a trailing space into the line break, so "ab " becomes "ab\n" with its length unchanged.
// Text of a single character keeps it and gets the break appended.
void FeskText::EndLine(std::u16string& s) {
    if (s.size() >= 2 && IsSpace(s.back()))
        s.back() = u'\n';
    else
        s += u'\n';
}

// Edits a copy of the builder's text and writes it back whole, so both overloads follow the same
// rule. A null builder throws.
void FeskText::EndLine(System::Text::StringBuilder* s) {
    if (s == nullptr) throw System::NullReferenceException("EndLine: the text builder is null");
    std::u16string units = s->Units();
    EndLine(units);
    s->Clear().Append(units);
}

// Like EndLine, but where no space can be replaced it appends U+000B, which a reader can tell
// apart from a newline that took the place of a space.
void FeskText::ReplaceSpaceWithNewline(std::u16string& s) {
    if (s.size() >= 2 && IsSpace(s.back()))
        s.back() = u'\n';
    else
        s += u'\x0B';
}

// Copies the text to the buffer in finished pieces. Latin words are held back until a space or an
// eastern character follows; eastern characters can be released one by one. On overflow the
// pending piece moves to the next line, or is split if the line holds nothing else. finalText gets
// the lines that fit even when the result is false.
bool FeskText::WrapText(std::u16string_view text, std::u16string& finalText, bool keepCharCount, bool wrapLineColors,
                        bool useEllipsis) {
    // Written as a negated comparison so that a NaN line height is rejected too; the height is
    // divided by it below.
    if (regionWidth < 1 || regionHeight < 1 || !(finalLineHeight >= 1.0f)) {
        finalText.clear();
        return false;
    }
    Operation operation;
    const float lineHeight = finalLineHeight;
    const float height = maxLines > 0
                             ? std::min(static_cast<float>(regionHeight), lineHeight * static_cast<float>(maxLines))
                             : static_cast<float>(regionHeight);
    int32_t maxLineCount = maxLines > 0 ? maxLines : FeskText::kNoLimit;
    // The 0.01 makes up for a quotient just below a whole number, such as 2.9999 for three lines.
    // A height of 50 with lines of 20 still gives 2.51, so 2 lines.
    maxLineCount =
        static_cast<int32_t>(std::floor(std::min(static_cast<float>(maxLineCount), height / lineHeight) + 0.01f));
    if (maxLineCount <= 0) {
        finalText.clear();
        return false;
    }
    // An empty text is wrapped as one space, so a line is still laid out.
    if (text.empty()) text = u" ";
    Prepare(text);
    // The settings the loop reads, once: its stores could otherwise alias them.
    const Widths widths = CurrentWidths();
    const float scale = fontScale, spacing = finalSpacingX;
    const float region = static_cast<float>(regionWidth);
    const bool markup = encoding, symbols = useSymbols;
    const SymbolStarts starts = SymbolStartsOf(symbols);

    std::u16string& out = WrapBuffer();
    out.clear();
    const int32_t textLength = static_cast<int32_t>(text.size());
    float remainingWidth = static_cast<float>(regionWidth);
    // start is the first character not yet copied and offset the one being read; what lies between
    // is the pending piece. lineIsEmpty means no finished piece is on the current line. eastern
    // stays true once set, which turns the short loop off for the rest of the text.
    int32_t start = 0, offset = 0, lineCount = 1, prev = 0;
    bool lineIsEmpty = true, fits = true, eastern = false, stopped = false;
    int32_t sub = 0;
    bool bold = false, italic = false, underline = false, strike = false, ignoreColor = false;
    const bool wrapColors = useSymbols && wrapLineColors;
    if (wrapColors) {
        // The tint forms the bottom of the colour stack and is opened in the output, so later
        // lines can close and reopen it like any other colour.
        mColors.Add(tint);
        out += u'[';
        for (char c : EncodeColor(tint)) out += static_cast<char16_t>(c);
        out += u']';
    }
    const auto endLine = [&out, keepCharCount] {
        if (keepCharCount)
            ReplaceSpaceWithNewline(out);
        else
            EndLine(out);
    };

    for (; offset < textLength; ++offset) {
        // Inside a Latin word (no eastern character met yet) a run of plain characters only narrows
        // the line: this short loop does that, by the same rules as the full path below, and stops
        // before a space, a control character, an escape, a tag, a character that may begin a
        // symbol, one at or above U+0100 or followed by one, and the character that overflows.
        if (!eastern) {
            float remaining = remainingWidth;
            int32_t last = prev;
            if (widths.dynamic != nullptr)
                offset = WrapCachedRun(text, offset, widths, spacing, markup, starts, remaining, last);
            // Goes on where the cached run stopped, for example at a width not cached yet, and
            // does all the work when widths.dynamic is null.
            for (; offset < textLength; ++offset) {
                const char16_t ch = text[static_cast<size_t>(offset)];
                if (ch <= u' ' || ch > 0xFF || (markup && (ch == u'[' || ch == u'\\')) || starts.Test(ch)) break;
                if (offset + 1 < textLength && text[static_cast<size_t>(offset) + 1] > 0xFF) break;
                const float w = widths.Of(ch, last);
                if (w == 0.0f) continue;
                const float left = remaining - (spacing + w);
                if (Round(left) < 0) break;
                remaining = left;
                last = ch;
            }
            remainingWidth = remaining;
            prev = last;
            // The rest of the text fits on this line; the copy after the loop writes it.
            if (offset >= textLength) break;
        }

        char16_t ch = 0;
        const bool escaped = GetChar(text, offset, ch, markup);
        if (ch > 0xFF) eastern = true;

        if (ch == u'\n') {
            // No line is left for what follows. The pending piece is still copied after the loop,
            // without this newline.
            if (lineCount == maxLineCount) break;
            remainingWidth = region;
            if (start < offset)
                Copy(out, text, start, offset - start + 1);
            else
                out += u'\n';
            if (wrapColors) ReopenColors(out);
            lineIsEmpty = true;
            ++lineCount;
            start = offset + 1;
            prev = 0;
            continue;
        }

        // A tag uses no width. With wrapColors it is copied at once, since the colour stack now
        // includes it and must match the output; otherwise it stays in the pending piece and moves
        // with its word. offset is set to after - 1 because the loop adds 1.
        if (markup && !escaped && ch == u'[') {
            int32_t after = offset;
            if (wrapColors) {
                if (ParseSymbol(text, after, &mColors, premultiply, sub, bold, italic, underline, strike,
                                ignoreColor)) {
                    Copy(out, text, start, after - start);
                    start = after;
                    offset = after - 1;
                    continue;
                }
            } else if (ParseSymbol(text, after)) {
                offset = after - 1;
                continue;
            }
        }

        BMSymbol* symbol = symbols ? GetSymbol(text, offset, textLength) : nullptr;
        float glyphWidth = 0.0f;
        if (symbol != nullptr) {
            glyphWidth = spacing + static_cast<float>(symbol->advance()) * scale;
        } else {
            const float w = widths.Of(ch, prev);
            // A space goes on even without width, because it still ends a word.
            if (w == 0.0f && !IsSpace(ch)) continue;
            glyphWidth = spacing + w;
        }
        remainingWidth -= glyphWidth;

        // The space is copied with its word, so that endLine can later turn it into the break.
        if (IsSpace(ch) && !eastern && start < offset) {
            int32_t count = offset - start + 1;
            // The last line never ends with the space that overflowed it.
            if (lineCount == maxLineCount && remainingWidth <= 0.0f) --count;
            Copy(out, text, start, count);
            lineIsEmpty = false;
            start = offset + 1;
        } else if (Round(remainingWidth) >= 0 && !IsOpeningMark(ch)) {
            bool latinOrEnd = true, closing = false;
            if (offset + 1 < textLength) {
                const char16_t next = text[static_cast<size_t>(offset) + 1];
                if (next >= 0x100) {
                    latinOrEnd = false;
                    closing = IsClosingMark(next);
                }
            }
            // An eastern character is released unless a closing mark follows, and a Latin word is
            // released when an eastern character follows. In "中文，" the "文" stays pending, so if
            // "，" overflows both move to the next line. An opening mark is likewise held for the
            // character after it.
            if ((eastern && !closing) || (!eastern && !latinOrEnd)) {
                Copy(out, text, start, offset - start + 1);
                lineIsEmpty = false;
                start = offset + 1;
            }
        }

        if (Round(remainingWidth) < 0) {
            // Moving the piece down would not help on an empty line and is impossible on the last
            // one, so the text is cut right here.
            if (lineIsEmpty || lineCount == maxLineCount) {
                if (useEllipsis && lineCount == maxLineCount && offset >= 2) {
                    const float dotsWidth = 3.0f * widths.Of(u'.', u'.');
                    if (dotsWidth < region) {
                        // Undoes the charge for the overflowing character, then gives back earlier
                        // ones until three dots fit. With dots 12 wide, 3 left and glyphs of 5,
                        // two are given back (8, 13) and end becomes offset - 2.
                        float room = remainingWidth + glyphWidth;
                        int32_t end = offset;
                        size_t removeCount = 0;
                        for (int32_t i = offset - 2; room < dotsWidth && i >= 0; --i) {
                            const char16_t a = text[static_cast<size_t>(i)];
                            const char16_t b = text[static_cast<size_t>(i) + 1];
                            room += widths.Of(b, a);
                            // Characters before start are already in the output and have to be
                            // erased from it; later ones are simply not copied.
                            if (i + 1 < start && !(room == 0.0f && IsSpace(b))) ++removeCount;
                            end = i + 1;
                        }
                        if (room >= dotsWidth) {
                            out.erase(out.size() - std::min(removeCount, out.size()));
                            Copy(out, text, start, end - start);
                            while (!out.empty() && IsSpace(out.back())) out.pop_back();
                            out += u"...";
                            offset = end;
                            // Pushes the count past the limit, so the result is false, while
                            // stopped keeps the final copy from adding the cut text again.
                            ++lineCount;
                            stopped = true;
                            break;
                        }
                    }
                }
                Copy(out, text, start, offset - start);
                // Splitting a Latin word counts as not fitting; a break at a space or in eastern
                // text does not.
                fits = fits && (eastern || IsSpace(ch));
                if (wrapColors && mColors.size > 0) out += u"[-]";
                // The comparison uses the old count: on the last line it stops with the count one
                // over the limit, otherwise the increment accounts for the new line.
                if (lineCount++ == maxLineCount) {
                    stopped = true;
                    break;
                }
                endLine();
                if (wrapColors) ReopenColors(out);
                lineIsEmpty = true;
                // A space that overflows is dropped at the break. Any other character opens the
                // new line and is charged to it at once: region 100 and a glyph of 12 leave 88.
                if (IsSpace(ch)) {
                    start = offset + 1;
                    remainingWidth = region;
                } else {
                    start = offset;
                    remainingWidth = region - glyphWidth;
                }
                prev = 0;
            } else {
                // A later word of a line that is not the last moves whole to the next line.
                lineIsEmpty = true;
                remainingWidth = region;
                // The loop's ++offset lands on start, and the word is measured again. With region
                // 50 and glyphs of 10, "abc defg" overflows at 'e'; offset goes back to 3, the
                // output becomes "abc\n" and "defg" is read anew. As lineIsEmpty is now true, a
                // word too long for a whole line is split next time, not moved again.
                offset = start - 1;
                prev = 0;
                ++lineCount;
                endLine();
                if (wrapColors) ReopenColors(out);
                continue;
            }
        } else {
            prev = ch;
        }

        // Also reached after a split, where the symbol has just opened the new line. A moved word
        // skips this step, as its symbols are matched again.
        if (symbol != nullptr) {
            offset += symbol->length() - 1;
            prev = 0;
        }
    }

    if (!stopped) Copy(out, text, start, std::min(offset, textLength) - start);
    if (wrapColors && mColors.size > 0) out += u"[-]";
    // text may be a view of finalText, so this assignment has to come after the last read of text.
    finalText.assign(out);
    // The stack is shared, and the next wrap expects it to be empty.
    mColors.Clear();
    if (!fits) return false;
    if (offset >= textLength) return true;
    // The text was cut short. Overflow or dots have raised lineCount past the limit, giving false;
    // a newline met on the last line has not, giving true if maxLines is set. With maxLines 0 the
    // minimum is 0, so the result is false.
    return lineCount <= std::min(maxLines, maxLineCount);
}

// Moves the vertices from indexOffset to the end, so it has to run after a line's vertices are
// added and before the next line's. elements is the number of vertices per character. A line wider
// than the rectangle is left where it is.
void FeskText::Align(BetterList<Vector3>& verts, int32_t indexOffset, float printedWidth, int32_t elements) {
    if (indexOffset < 0 || elements < 1) return;
    const float rw = static_cast<float>(rectWidth);
    switch (alignment) {
        case Alignment::Right: {
            const float padding = rw - printedWidth;
            if (padding < 0.0f) return;
            for (int32_t i = indexOffset; i < verts.size; ++i) verts.buffer[static_cast<size_t>(i)].x += padding;
            return;
        }
        case Alignment::Center: {
            float padding = (rw - printedWidth) * 0.5f;
            if (padding < 0.0f) return;
            const bool oddDiff = (Round(rw - printedWidth) & 1) == 1;
            const bool oddWidth = (Round(rw) & 1) == 1;
            // For whole numbers the parities differ when the printed width is odd. With a
            // rectangle of 100 and a width of 61 the padding is 19.5 and becomes 20 at fontScale
            // 1.
            if (oddDiff != oddWidth) padding += 0.5f * fontScale;
            for (int32_t i = indexOffset; i < verts.size; ++i) verts.buffer[static_cast<size_t>(i)].x += padding;
            return;
        }
        case Alignment::Justified: {
            // A line filling less than 65 percent stays left-aligned, for example one under 130 in
            // a rectangle of 200.
            if (printedWidth < rw * 0.65f) return;
            // Leaves a line alone when less than 2 units are free or it is too wide. Together with
            // the check above this also keeps a printed width of 0 from reaching the division.
            if ((rw - printedWidth) * 0.5f < 1.0f) return;
            const int32_t chars = (verts.size - indexOffset) / elements;
            if (chars < 1) return;
            const float progress = chars > 1 ? 1.0f / static_cast<float>(chars - 1) : 0.0f;
            const float scale = rw / printedWidth;
            // The first character keeps its place. k counts from the second, so k * progress
            // reaches 1 at the last character.
            for (int32_t i = indexOffset + elements, k = 1; i + elements <= verts.size; ++k) {
                float x0 = verts.buffer[static_cast<size_t>(i)].x;
                float x1 = verts.buffer[static_cast<size_t>(i + elements / 2)].x;
                const float w = x1 - x0;
                const float x0a = x0 * scale;
                const float x1a = x0a + w;
                const float x1b = x1 * scale;
                const float x0b = x1b - w;
                // Each glyph keeps its width and slides from its scaled left edge towards its
                // scaled right edge. With a rectangle of 200 and a width of 160 the scale is 1.25:
                // a last glyph at 150 to 160 has t = 1 and lands at 190 to 200, flush with the
                // right side.
                const float t = static_cast<float>(k) * progress;
                x1 = static_cast<float>(Round(x1a + (x1b - x1a) * t));
                x0 = static_cast<float>(Round(x0a + (x0b - x0a) * t));
                // Four vertices are written as left, left, right, right, which is why the right
                // edge was read at elements / 2.
                if (elements == 4) {
                    verts.buffer[static_cast<size_t>(i++)].x = x0;
                    verts.buffer[static_cast<size_t>(i++)].x = x0;
                    verts.buffer[static_cast<size_t>(i++)].x = x1;
                    verts.buffer[static_cast<size_t>(i++)].x = x1;
                } else if (elements == 2) {
                    verts.buffer[static_cast<size_t>(i++)].x = x0;
                    verts.buffer[static_cast<size_t>(i++)].x = x1;
                } else {
                    for (int32_t e = 0; e < elements; ++e) verts.buffer[static_cast<size_t>(i++)].x = x0;
                }
            }
            return;
        }
        case Alignment::Left:
        case Alignment::Automatic:
            return;
    }
}
