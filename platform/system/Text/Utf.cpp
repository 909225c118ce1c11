#include "system/Text/Utf.h"

#include <cstdint>
#include <cstring>

namespace System::Text {
namespace {

using Byte = unsigned char;

constexpr int32_t kIllFormed = -1;

// True when the eight bytes at p are all ASCII.
inline bool AsciiWord(const Byte* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return (word & 0x8080808080808080ull) == 0;
}

inline bool IsTrail(Byte b) { return (b & 0xC0) == 0x80; }

// Decodes the sequence starting at p (p < end, *p >= 0x80). Returns the code point, or kIllFormed
// for a maximal ill-formed subpart; `length` receives the bytes consumed either way (at least one).
// The accepted ranges are those of the Unicode standard's table of well-formed byte sequences,
// which leaves out overlong forms, surrogates and values above U+10FFFF: only the second byte has
// a range of its own (E0: A0..BF, ED: 80..9F, F0: 90..BF, F4: 80..8F).
inline int32_t DecodeSequence(const Byte* p, const Byte* end, std::size_t& length) {
    const Byte lead = p[0];
    const std::size_t available = static_cast<std::size_t>(end - p);
    length = 1;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const Byte low = lead == 0xE0 ? 0xA0 : 0x80;
        const Byte high = lead == 0xED ? 0x9F : 0xBF;
        if (available < 2 || p[1] < low || p[1] > high) return kIllFormed;
        length = 2;
        if (available < 3 || !IsTrail(p[2])) return kIllFormed;
        length = 3;
        return ((lead & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        if (available < 2 || !IsTrail(p[1])) return kIllFormed;
        length = 2;
        return ((lead & 0x1F) << 6) | (p[1] & 0x3F);
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const Byte low = lead == 0xF0 ? 0x90 : 0x80;
        const Byte high = lead == 0xF4 ? 0x8F : 0xBF;
        if (available < 2 || p[1] < low || p[1] > high) return kIllFormed;
        length = 2;
        if (available < 3 || !IsTrail(p[2])) return kIllFormed;
        length = 3;
        if (available < 4 || !IsTrail(p[3])) return kIllFormed;
        length = 4;
        return ((lead & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
    }
    return kIllFormed;
}

// Walks UTF-8 text: `ascii(p, n)` receives runs of ASCII bytes, `other(cp, p, n)` each non-ASCII
// sequence with its code point (kIllFormed for an ill-formed subpart).
template <typename OnAscii, typename OnOther>
inline void WalkUtf8(std::string_view text, OnAscii&& ascii, OnOther&& other) {
    const Byte* p = reinterpret_cast<const Byte*>(text.data());
    const Byte* const end = p + text.size();
    while (p < end) {
        const Byte* run = p;
        while (end - p >= 8 && AsciiWord(p)) p += 8;
        while (p < end && *p < 0x80) ++p;
        if (p != run) ascii(run, static_cast<std::size_t>(p - run));
        // Non-ASCII text (CJK, emoji) tends to come in runs: stay here while it lasts.
        while (p < end && *p >= 0x80) {
            std::size_t length;
            const int32_t cp = DecodeSequence(p, end, length);
            other(cp, p, length);
            p += length;
        }
    }
}

inline char* PutUtf8(char* out, uint32_t cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace

std::u16string Utf::ToUtf16(std::string_view utf8) {
    // Never more code units than bytes: one byte per unit at best, four bytes per two units at worst.
    std::u16string result(utf8.size(), u'\0');
    char16_t* out = result.data();
    WalkUtf8(
        utf8,
        [&](const Byte* p, std::size_t n) {
            for (std::size_t i = 0; i < n; ++i) out[i] = p[i];
            out += n;
        },
        [&](int32_t cp, const Byte*, std::size_t) {
            if (cp == kIllFormed) {
                *out++ = ReplacementCharacter;
            } else if (cp < 0x10000) {
                *out++ = static_cast<char16_t>(cp);
            } else {
                cp -= 0x10000;
                *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
                *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            }
        });
    result.resize(static_cast<std::size_t>(out - result.data()));
    return result;
}

std::size_t Utf::Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    WalkUtf8(
        utf8, [&](const Byte*, std::size_t n) { units += n; },
        [&](int32_t cp, const Byte*, std::size_t) { units += cp >= 0x10000 ? 2 : 1; });
    return units;
}

std::string Utf::ToUtf8(std::u16string_view utf16) {
    // At most three bytes per code unit: a pair of units takes four, a lone surrogate's U+FFFD three.
    std::string result(utf16.size() * 3, '\0');
    char* out = result.data();
    const std::size_t n = utf16.size();
    const char16_t* units = utf16.data();
    for (std::size_t i = 0; i < n; ++i) {
        // ASCII runs four units at a time.
        while (i + 4 <= n && (units[i] | units[i + 1] | units[i + 2] | units[i + 3]) < 0x80) {
            out[0] = static_cast<char>(units[i]);
            out[1] = static_cast<char>(units[i + 1]);
            out[2] = static_cast<char>(units[i + 2]);
            out[3] = static_cast<char>(units[i + 3]);
            out += 4;
            i += 4;
        }
        if (i == n) break;
        const char16_t u = units[i];
        if (u < 0x80) {
            *out++ = static_cast<char>(u);
        } else if (u < 0x800) {
            out[0] = static_cast<char>(0xC0 | (u >> 6));
            out[1] = static_cast<char>(0x80 | (u & 0x3F));
            out += 2;
        } else if (u < 0xD800 || u > 0xDFFF) {
            out[0] = static_cast<char>(0xE0 | (u >> 12));
            out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out[2] = static_cast<char>(0x80 | (u & 0x3F));
            out += 3;
        } else if (IsHighSurrogate(u) && i + 1 < n && IsLowSurrogate(units[i + 1])) {
            const uint32_t cp = 0x10000 + ((uint32_t(u) - 0xD800) << 10) + (uint32_t(units[i + 1]) - 0xDC00);
            out = PutUtf8(out, cp);
            ++i;
        } else {
            out = PutUtf8(out, ReplacementCharacter);
        }
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
    return result;
}

void Utf::ReplaceUnpairedSurrogates(std::u16string& units) {
    const std::size_t n = units.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (IsHighSurrogate(units[i]) && i + 1 < n && IsLowSurrogate(units[i + 1])) {
            ++i;
        } else if (IsHighSurrogate(units[i]) || IsLowSurrogate(units[i])) {
            units[i] = ReplacementCharacter;
        }
    }
}

bool Utf::IsWellFormed(std::string_view utf8) {
    bool wellFormed = true;
    WalkUtf8(
        utf8, [](const Byte*, std::size_t) {},
        [&](int32_t cp, const Byte*, std::size_t) { wellFormed = wellFormed && cp != kIllFormed; });
    return wellFormed;
}

std::string Utf::Sanitize(std::string_view utf8) {
    if (IsWellFormed(utf8)) return std::string(utf8);
    // Each replaced subpart is at least one byte and becomes three.
    std::string result;
    result.reserve(utf8.size() * 3);
    WalkUtf8(
        utf8, [&](const Byte* p, std::size_t n) { result.append(reinterpret_cast<const char*>(p), n); },
        [&](int32_t cp, const Byte* p, std::size_t n) {
            if (cp == kIllFormed) {
                result += "\xEF\xBF\xBD";
            } else {
                result.append(reinterpret_cast<const char*>(p), n);
            }
        });
    return result;
}

}  // namespace System::Text
