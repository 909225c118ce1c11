/*
 * Reads, writes and strips the markup of toolkit text, and wraps web links and keywords in link
 * tags. The long ParseSymbol matches one tag, moves the index past it and updates the caller's
 * colour stack and style flags; the short one only recognises, which is what StripSymbols needs to
 * drop tags. Colour tags are parsed, encoded again and compared, so the parsing and encoding
 * methods must agree digit for digit. The shared settings alphaTags, encoding and mInvisible steer
 * the results, and mAlpha receives the alpha tags.
 */
#include "ui/toolkit/text/FeskText.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "ui/toolkit/core/FeskMath.h"

using VornicEngine::Color;

namespace {

bool s_operationRunning = false;

// Units from 0x80 up are kept out of the narrowing cast, which would turn U+0141 into 0x41, the
// digit A.
int32_t HexValue(char16_t ch) { return ch < 0x80 ? FeskMath::HexToDecimal(static_cast<char>(ch)) : 15; }

// The caller has checked that two units exist at this place. The digits 80 give 128 / 255, about
// 0.502.
float HexPair(std::u16string_view text, size_t at) {
    return static_cast<float>((HexValue(text[at]) << 4) | HexValue(text[at + 1])) * (1.0f / 255.0f);
}

// True when the hex digits at offset read back as themselves: only valid hexadecimal, in either case.
bool SameDigits(std::u16string_view text, size_t offset, const std::string& encoded) {
    for (size_t i = 0; i < encoded.size(); ++i) {
        char16_t c = text[offset + i];
        // The encoders write upper case, so lower-case digits are raised before the comparison.
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
        if (c != static_cast<char16_t>(encoded[i])) return false;
    }
    return true;
}

void Append(std::u16string& out, std::string_view ascii) {
    for (char c : ascii) out += static_cast<char16_t>(c);
}

bool Equals(std::u16string_view text, size_t at, std::u16string_view what) {
    // The length test comes first, so a text that ends too early gives false.
    return text.size() >= at + what.size() && text.substr(at, what.size()) == what;
}

}  // namespace

Ref<FeskText::GlyphInfo> FeskText::glyph = MakeRef<FeskText::GlyphInfo>();

FeskText::Operation::Operation() {
    assert(!s_operationRunning && "a text operation started inside another");
    s_operationRunning = true;
}

FeskText::Operation::~Operation() { s_operationRunning = false; }

// Round sends only NaN and values of 2^22 or more in size here. NaN is tested first, as it would
// fail both comparisons and reach the conversion.
int32_t FeskText::RoundWide(float v) {
    if (std::isnan(v)) return 0;
    // This is the largest float below 2^31, so nothing that passes on is beyond the integer range.
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483520.0f) return INT32_MIN;
    return FeskMath::RoundToInt(v);
}

bool FeskText::IsHex(char16_t ch) {
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

Color FeskText::ParseColor24(std::u16string_view text, int32_t offset) {
    // Too few units give white. Wrong digits are not reported here; ParseSymbol finds them with
    // SameDigits.
    if (offset < 0 || text.size() < static_cast<size_t>(offset) + 6) return Color::white();
    const size_t o = static_cast<size_t>(offset);
    return {HexPair(text, o), HexPair(text, o + 2), HexPair(text, o + 4), 1.0f};
}

Color FeskText::ParseColor32(std::u16string_view text, int32_t offset) {
    if (offset < 0 || text.size() < static_cast<size_t>(offset) + 8) return Color::white();
    const size_t o = static_cast<size_t>(offset);
    return {HexPair(text, o), HexPair(text, o + 2), HexPair(text, o + 4), HexPair(text, o + 6)};
}

// The index is that of the opening bracket, so the digits are read one unit further on.
float FeskText::ParseAlpha(std::u16string_view text, int32_t index) {
    if (index < 0 || text.size() < static_cast<size_t>(index) + 3) return 1.0f;
    const float a = HexPair(text, static_cast<size_t>(index) + 1);
    return a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
}

std::string FeskText::EncodeColor24(const Color& c) {
    // The shift drops the alpha byte: 0xFF8000FF becomes 0xFF8000. It is done unsigned, as a red
    // of 128 or more sets the sign bit, which a signed shift would spread.
    return FeskMath::DecimalToHex24(static_cast<int32_t>(static_cast<uint32_t>(FeskMath::ColorToInt(c)) >> 8));
}

std::string FeskText::EncodeColor32(const Color& c) { return FeskMath::DecimalToHex32(FeskMath::ColorToInt(c)); }

std::string FeskText::EncodeAlpha(float a) {
    // An alpha of 0.5 gives 127.5, which rounds to the even 128, hex 80.
    int32_t i = Round(a * 255.0f);
    i = i < 0 ? 0 : (i > 255 ? 255 : i);
    return FeskMath::DecimalToHex8(i);
}

std::u16string FeskText::EncodeColor(std::u16string_view text, const Color& c) {
    // ParseSymbol reads these as ignoreColor on and a colour pushed; the closing tags pop the
    // colour and turn ignoreColor off.
    std::u16string out = u"[c][";
    Append(out, EncodeColor24(c));
    out += u"]";
    out += text;
    out += u"[-][/c]";
    return out;
}

bool FeskText::ParseSymbol(std::u16string_view text, int32_t& index) {
    int32_t sub = 0;
    bool bold = false, italic = false, underline = false, strike = false, ignoreColor = false;
    // Without a colour list neither the stack nor mAlpha is written, and the style changes land in
    // locals that are dropped.
    return ParseSymbol(text, index, nullptr, false, sub, bold, italic, underline, strike, ignoreColor);
}

// The caller has checked the opening bracket and that index is not negative.
bool FeskText::ParseAlphaTag(std::u16string_view text, int32_t& index, float* alpha) {
    const size_t i = static_cast<size_t>(index);
    if (!alphaTags || text.size() < i + 4 || text[i + 3] != u']' || !IsHex(text[i + 1]) || !IsHex(text[i + 2]))
        return false;
    if (alpha != nullptr) *alpha = ParseAlpha(text, index);
    index += 4;
    return true;
}

// Tags are tried from the shortest to the longest, and each step first checks that enough units
// are left to read its closing bracket. The flags and sub carry the style from one call to the
// next, so a caller starts them cleared and passes the same ones for the whole text.
bool FeskText::ParseSymbol(std::u16string_view text, int32_t& index, BetterList<Color>* colors, bool premultiply,
                           int32_t& sub, bool& bold, bool& italic, bool& underline, bool& strike, bool& ignoreColor) {
    // The room left is `length - index`, never `index + n`: a script's index near the integers' end
    // must not overflow into a read past the text.
    const int32_t length = static_cast<int32_t>(text.size());
    if (index < 0 || index > length - 3 || text[static_cast<size_t>(index)] != u'[') return false;
    const size_t i = static_cast<size_t>(index);

    bool* const flags[] = {&bold, &italic, &underline, &strike, &ignoreColor};
    const auto flag = [&flags](char16_t c) -> bool* {
        // The letters stand in the order of flags, so u is found at 2 and gives underline. Change
        // both together.
        const size_t at = std::u16string_view(u"biusc").find(c);
        return at == std::u16string_view::npos ? nullptr : flags[at];
    };

    if (text[i + 2] == u']') {
        if (text[i + 1] == u'-') {
            // The bottom colour is never popped, so a surplus closing tag is still consumed but
            // leaves the default colour in place.
            if (colors != nullptr && colors->size > 1) colors->RemoveAt(colors->size - 1);
            index += 3;
            return true;
        }
        if (bool* on = flag(text[i + 1])) {
            *on = true;
            index += 3;
            return true;
        }
    }
    if (length - index < 4) return false;
    if (text[i + 3] == u']') {
        // A slash is no hex digit, so this test cannot take a closing style tag.
        if (ParseAlphaTag(text, index, colors != nullptr ? &mAlpha : nullptr)) return true;
        if (bool* off = text[i + 1] == u'/' ? flag(text[i + 2]) : nullptr) {
            *off = false;
            index += 4;
            return true;
        }
    }
    if (length - index < 5) return false;
    if (text[i + 4] == u']') {
        if (Equals(text, i, u"[sub]")) {
            sub = 1;
            index += 5;
            return true;
        }
        if (Equals(text, i, u"[sup]")) {
            sub = 2;
            index += 5;
            return true;
        }
    }
    if (length - index < 6) return false;
    if (text[i + 5] == u']') {
        if (Equals(text, i, u"[/sub]") || Equals(text, i, u"[/sup]")) {
            // Either closing tag returns to normal text, whichever of the two opened it.
            sub = 0;
            index += 6;
            return true;
        }
        if (Equals(text, i, u"[/url]")) {
            index += 6;
            return true;
        }
    }
    if (Equals(text, i + 1, u"url=")) {
        const size_t close = text.find(u']', i + 4);
        // A link tag without a closing bracket swallows the rest of the text.
        index = close == std::u16string_view::npos ? length : static_cast<int32_t>(close) + 1;
        return true;
    }
    if (length - index < 8) return false;
    if (text[i + 7] == u']') {
        Color c = ParseColor24(text, index + 1);
        // Without this test a bracketed word of six letters, such as [Player], would vanish as a
        // colour.
        if (!SameDigits(text, i + 1, EncodeColor24(c))) return false;
        if (colors != nullptr) {
            // Six digits carry no alpha, so the new colour takes that of the current one, or 1 on
            // an empty stack.
            c.a = colors->size > 0 ? (*colors)[colors->size - 1].a : 1.0f;
            if (premultiply && c.a != 1.0f) c = Color::Lerp(mInvisible, c, c.a);
            colors->Add(c);
        }
        index += 8;
        return true;
    }
    if (length - index < 10 || text[i + 9] != u']') return false;
    Color c = ParseColor32(text, index + 1);
    if (!SameDigits(text, i + 1, EncodeColor32(c))) return false;
    if (colors != nullptr) {
        // Eight digits bring their own alpha, so the stack's is not used.
        if (premultiply && c.a != 1.0f) c = Color::Lerp(mInvisible, c, c.a);
        colors->Add(c);
    }
    index += 10;
    return true;
}

// Tags are dropped whether or not encoding is on; that setting only decides if a backslash shields
// the character after it.
std::u16string FeskText::StripSymbols(std::u16string_view text) {
    // One pass that copies what it keeps: the tests read forward only, so reading on in the source
    // past a tag sees what the text would show with the tag taken out, and the cost stays linear
    // (taking each tag out of the text in place cost the rest of the text per tag).
    std::u16string out;
    out.reserve(text.size());
    const auto length = static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        char16_t ch = 0;
        const bool escaped = GetChar(text, i, ch);
        if (!escaped && ch == u'[') {
            int32_t end = i;
            if (ParseSymbol(text, end)) {
                i = end;
                continue;
            }
        }
        // After an escape i stands on its second unit, so two units are copied, else one. An
        // escaped bracket is thus kept with its backslash and never tried as a tag.
        out.append(text.substr(static_cast<size_t>(start), static_cast<size_t>(i - start + 1)));
        ++i;
    }
    return out;
}

// The link runs from the prefix to the next space or the end of the text, while the underlined
// name stops at the first slash. A link to name/path therefore keeps the whole address in the tag
// and shows only name. An index of -1 means that no more links follow.
bool FeskText::ReplaceLink(std::u16string& text, int32_t& index, std::u16string_view prefix) {
    if (index == -1) return false;
    if (index < 0 || static_cast<size_t>(index) > text.size()) {
        index = -1;
        return false;
    }
    const size_t begin = text.find(prefix, static_cast<size_t>(index));
    if (begin == std::u16string::npos) {
        index = -1;
        return false;
    }
    const size_t nameBegin = begin + prefix.size();
    size_t end = text.find(u' ', nameBegin);
    if (end == std::u16string::npos) end = text.size();
    const size_t nameEnd = text.find_first_of(u"/ ", nameBegin);
    if (nameEnd == std::u16string::npos || nameEnd == nameBegin) {
        index += 7;
        return true;
    }
    std::u16string replaced = text.substr(0, begin);
    replaced += u"[url=";
    replaced.append(text, begin, end - begin);
    replaced += u"][u]";
    replaced.append(text, nameBegin, nameEnd - nameBegin);
    replaced += u"[/u][/url]";
    // The search goes on behind the closing tags; from an earlier place it would find the same
    // prefix inside the new tag and wrap it again.
    index = static_cast<int32_t>(replaced.size());
    replaced.append(text, end, std::u16string::npos);
    text = std::move(replaced);
    return true;
}

void FeskText::ReplaceLinks(std::u16string& text) {
    for (std::u16string_view prefix : {std::u16string_view(u"http://"), std::u16string_view(u"https://")}) {
        // Each prefix needs its own pass from the start, as the first pass ends with the index at
        // -1 or at the end of the text.
        int32_t index = 0;
        while (index >= 0 && static_cast<size_t>(index) < text.size() && ReplaceLink(text, index, prefix)) {}
    }
}

bool FeskText::InsertHyperlink(std::u16string& text, int32_t& index, std::u16string_view keyword,
                               std::u16string_view link) {
    // An empty keyword would match at every index, so a caller looping until false would never
    // finish.
    if (index < 0 || static_cast<size_t>(index) > text.size() || keyword.empty()) return false;
    const size_t at = text.find(keyword, static_cast<size_t>(index));
    if (at == std::u16string::npos) return false;
    std::u16string replaced = text.substr(0, at);
    replaced += u"[url=";
    replaced += link;
    replaced += u"][u]";
    replaced += keyword;
    replaced += u"[/u][/url]";
    // The index lands behind the inserted tags, so calling again links the next occurrence. In "go
    // home" with the keyword home and a link of one character, it becomes 27, the new length.
    index = static_cast<int32_t>(replaced.size());
    replaced.append(text, at + keyword.size(), std::u16string::npos);
    text = std::move(replaced);
    return true;
}
