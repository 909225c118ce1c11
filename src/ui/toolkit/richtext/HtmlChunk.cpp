#include "ui/toolkit/richtext/HtmlChunk.h"

#include <bit>
#include <cstdint>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "system/Text/Utf.h"
#include "ui/toolkit/richtext/HtEngine.h"

namespace Kestrane {

namespace {

using System::Text::Utf;

// The five entities decoded in one pass, in place (each replacement is shorter than its entity).
// Each entity holds one "&", at its start, and no replacement but "&amp;"'s makes one, so this gives
// what replacing them one kind after another in the order "&nbsp;", "&gt;", "&lt;", "&quot;",
// "&amp;" gives. Their second characters differ, so that one character picks the only candidate.
// `from` is where the first "&" is.
void DecodeEntities(std::u16string& text, size_t from) {
    char16_t* const data = text.data();
    const size_t size = text.size();
    // Whether the units from `at` are `rest` (an entity after its "&").
    const auto restIs = [&](size_t at, std::u16string_view rest) {
        if (size - at < rest.size()) return false;
        for (size_t i = 0; i < rest.size(); ++i) {
            if (data[at + i] != rest[i]) return false;
        }
        return true;
    };
    size_t write = from;
    size_t read = from;
    while (read < size) {
        const char16_t c = data[read];
        if (c == u'&' && read + 1 < size) {
            std::u16string_view rest;
            char16_t to = 0;
            switch (data[read + 1]) {
                case u'n':
                    rest = u"nbsp;", to = u' ';
                    break;
                case u'g':
                    rest = u"gt;", to = u'>';
                    break;
                case u'l':
                    rest = u"lt;", to = u'<';
                    break;
                case u'q':
                    rest = u"quot;", to = u'"';
                    break;
                case u'a':
                    rest = u"amp;", to = u'&';
                    break;
                default:
                    break;
            }
            if (to != 0 && restIs(read + 1, rest)) {
                data[write++] = to;
                read += 1 + rest.size();
                continue;
            }
        }
        data[write++] = data[read++];
    }
    text.resize(write);
}

// The same, the first "&" looked for.
void DecodeEntities(std::u16string& text) {
    const size_t first = text.find(u'&');
    if (first != std::u16string::npos) DecodeEntities(text, first);
}

// The view's units as the string's whole text, reusing its storage (no overlap is possible: the
// view is into the reader's text). Emptying and appending takes the short path of a copy into room
// already there; assign's general path and resizing (which fills before the copy) cost more.
void SetText(std::u16string& to, std::u16string_view from) {
    to.clear();
    to.append(from.data(), from.size());
}

// What a tag's name makes it: one the layout reads (the tag table, exact and lower case), and one
// that stands alone ("br", "hr", "img", "meta"). Switched on the first unit: a name is compared
// with the few that start with it.
struct TagKind {
    bool supported = false;
    bool single = false;
};

TagKind KindOf(std::u16string_view tag) {
    if (tag.empty()) return {};
    // Whether the name is `name`, whose first unit it has.
    const auto is = [tag](std::u16string_view name) {
        if (tag.size() != name.size()) return false;
        for (size_t i = 1; i < name.size(); ++i) {
            if (tag[i] != name[i]) return false;
        }
        return true;
    };
    switch (tag[0]) {
        case u'a':
        case u'p':
        case u'u':
            return {tag.size() == 1, false};
        case u'b':
            if (tag.size() == 1) return {true, false};
            return {is(u"br"), is(u"br")};
        case u'i': {
            if (tag.size() == 1) return {true, false};
            const bool img = is(u"img");
            return {img, img};
        }
        case u's':
            return {tag.size() == 1 || is(u"span") || is(u"spin") || is(u"strike"), false};
        case u'f':
            return {is(u"font"), false};
        case u'c':
            return {is(u"code"), false};
        case u'e':
            return {is(u"effect"), false};
        case u'g':
            return {is(u"gameobj"), false};
        case u'h':
            return {false, is(u"hr")};
        case u'm':
            return {false, is(u"meta")};
        default:
            return {};
    }
}

// The scans of the direct reads: whitespace is any code unit up to 32; a tag's name and an unquoted
// value stop at a space, "/" or ">" (only a space: a tab or a line break is part of them). The
// longer scans test eight units at once where the processor has SSE2 (every x86-64 one), and the
// units one by one for the rest.
const char16_t* SkipSpace(const char16_t* p, const char16_t* end) {
    while (p < end && *p <= 32) ++p;
    return p;
}

// The reader's letter test, the ASCII letters (where most attribute names start) answered here.
bool IsLetter(char16_t c) {
    if (c < 0x80) return (c | 0x20) >= u'a' && (c | 0x20) <= u'z';
    return Core::Reader::IsLetter(c);
}

#if defined(__SSE2__)
// The first of the eight units at `p` whose lanes `hits` marks (all ones), or null for none.
const char16_t* FirstHit(const char16_t* p, __m128i hits) {
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    return mask == 0 ? nullptr : p + std::countr_zero(mask) / 2;
}

__m128i Load8(const char16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
#endif

// The first unit from `p` that is `ch`, or `end`.
const char16_t* FindUnit(const char16_t* p, const char16_t* end, char16_t ch) {
#if defined(__SSE2__)
    const __m128i c = _mm_set1_epi16(static_cast<short>(ch));
    for (; end - p >= 8; p += 8) {
        if (const char16_t* hit = FirstHit(p, _mm_cmpeq_epi16(Load8(p), c))) return hit;
    }
#endif
    while (p < end && *p != ch) ++p;
    return p;
}

const char16_t* ToTagStop(const char16_t* p, const char16_t* end) {
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(u' ');
    const __m128i slash = _mm_set1_epi16(u'/');
    const __m128i close = _mm_set1_epi16(u'>');
    for (; end - p >= 8; p += 8) {
        const __m128i v = Load8(p);
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, space), _mm_cmpeq_epi16(v, slash)), _mm_cmpeq_epi16(v, close));
        if (const char16_t* hit = FirstHit(p, hits)) return hit;
    }
#endif
    while (p < end && *p != u' ' && *p != u'/' && *p != u'>') ++p;
    return p;
}

// The end of a word: the first unit up to 32 or "<", or `end`; `entity` is set to the word's first
// "&" (where decoding starts), or left null when it holds none (most words).
const char16_t* WordEnd(const char16_t* p, const char16_t* end, const char16_t*& entity) {
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(32);
    const __m128i open = _mm_set1_epi16(u'<');
    const __m128i amp = _mm_set1_epi16(u'&');
    for (; end - p >= 8; p += 8) {
        const __m128i v = Load8(p);
        // Up to 32 (unsigned): nothing is left when 32 is taken away, saturating at 0.
        const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(v, space), _mm_setzero_si128());
        const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(low, _mm_cmpeq_epi16(v, open))));
        unsigned amps = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, amp)));
        const unsigned before = stops == 0 ? 16 : static_cast<unsigned>(std::countr_zero(stops));
        amps &= (1u << before) - 1;  // only the word's own
        if (entity == nullptr && amps != 0) entity = p + std::countr_zero(amps) / 2;
        if (stops != 0) return p + before / 2;
    }
#endif
    while (p < end) {
        const char16_t c = *p;
        if (c <= 32 || c == u'<') break;
        if (c == u'&' && entity == nullptr) entity = p;
        ++p;
    }
    return p;
}

}  // namespace

bool HtmlChunkWord::ReadWord(Core::Reader& reader) {
    reader.AutoSkipWhitespace = false;
    measuredStamp = 0;
    SetText(Text, reader.ReadToWhitespaceOrChar(u'<'));
    if (Text.empty()) return false;
    DecodeEntities(Text);
    return true;
}

bool HtmlChunkWord::ReadWordAt(std::u16string_view text, std::size_t& pos) {
    measuredStamp = 0;
    const char16_t* const base = text.data();
    const char16_t* const end = base + text.size();
    const char16_t* const from = base + pos;
    const char16_t* entity = nullptr;
    const char16_t* const to = WordEnd(from, end, entity);
    pos = static_cast<std::size_t>(to - base);
    SetText(Text, std::u16string_view(from, static_cast<std::size_t>(to - from)));
    if (Text.empty()) return false;
    if (entity != nullptr) DecodeEntities(Text, static_cast<size_t>(entity - from));
    return true;
}

std::string HtmlChunkWord::ToString() const { return "Word: " + Utf::ToUtf8(Text); }

bool HtmlChunkTag::ReadTag(Core::Reader& reader) {
    reader.AutoSkipWhitespace = true;
    reader.SkipWhitespace();
    if (!reader.IsOnChar(u'<')) return false;
    reader.Skip(1);
    if (reader.IsOnChar(u'/')) {
        IsClosing = true;
        reader.Skip(1);
    }
    SetText(Tag, reader.ReadToStopChar(u" />"));
    while (reader.IsOnLetter()) {
        const std::u16string_view name = reader.ReadToStopChar(u" =");
        reader.SkipToChar(u'=', true);
        std::u16string_view value = reader.IsOnQuote() ? reader.ReadQuotedString() : reader.ReadToStopChar(u" />");
        Attrs.Set(name, value);
        reader.SkipWhitespace();
    }
    const TagKind kind = KindOf(Tag);
    IsSingle = kind.single || reader.IsOnChar(u'/');
    if (!reader.SkipToChar(u'>', true)) return false;
    if (!kind.supported) {
        HtEngine::Log(HtLogLevel::Warning, "Ignoring unsupported tag: {0}", Utf::ToUtf8(Tag));
        return false;
    }
    return true;
}

// ReadTag's steps over the text itself: the whitespace skips its token reads make before and after
// each token (the automatic whitespace skip ReadTag turns on) are written out where they fall.
bool HtmlChunkTag::ReadTagAt(std::u16string_view text, std::size_t& pos) {
    const char16_t* const base = text.data();
    const char16_t* const end = base + text.size();
    const char16_t* p = SkipSpace(base + pos, end);
    if (p == end || *p != u'<') {
        pos = static_cast<std::size_t>(p - base);
        return false;
    }
    ++p;
    if (p < end && *p == u'/') {
        IsClosing = true;
        ++p;
    }
    p = SkipSpace(p, end);
    const char16_t* const name = p;
    p = ToTagStop(p, end);
    SetText(Tag, std::u16string_view(name, static_cast<std::size_t>(p - name)));
    p = SkipSpace(p, end);
    while (p < end && IsLetter(*p)) {
        // The name up to a space or "=", then on past the next "=" (an attribute without one takes
        // the text up to the next "=" or the end).
        const char16_t* const attr = p;
        while (p < end && *p != u' ' && *p != u'=') ++p;
        const std::u16string_view attrName(attr, static_cast<std::size_t>(p - attr));
        p = FindUnit(SkipSpace(p, end), end, u'=');
        if (p < end) ++p;
        const char16_t* value;
        std::size_t length;
        if (p < end && (*p == u'"' || *p == u'\'')) {
            // Up to the same quote, stepping past it; unterminated, the rest of the text.
            const char16_t quote = *p++;
            value = p;
            p = FindUnit(p, end, quote);
            length = static_cast<std::size_t>(p - value);
            if (p < end) ++p;
        } else {
            p = SkipSpace(p, end);
            value = p;
            p = ToTagStop(p, end);
            length = static_cast<std::size_t>(p - value);
        }
        Attrs.Set(attrName, std::u16string_view(value, length));
        p = SkipSpace(p, end);
    }
    const TagKind kind = KindOf(Tag);
    IsSingle = kind.single || (p < end && *p == u'/');
    p = FindUnit(p, end, u'>');
    if (p == end) {
        pos = text.size();
        return false;
    }
    pos = static_cast<std::size_t>(p + 1 - base);
    if (!kind.supported) {
        HtEngine::Log(HtLogLevel::Warning, "Ignoring unsupported tag: {0}", Utf::ToUtf8(Tag));
        return false;
    }
    return true;
}

std::string HtmlChunkTag::ToString() const {
    return std::string("Tag: ") + (IsClosing ? "/" : "") + Utf::ToUtf8(Tag) + (IsSingle ? "/" : "");
}

}  // namespace Kestrane
