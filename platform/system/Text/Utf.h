#pragma once
// System::Text::Utf: conversions between UTF-8 (the text of every boundary) and UTF-16 code units
// (what carets and character counts are measured in). These sit on the text-layout paths, so they
// work on raw bytes with an ASCII fast path and never go through iconv.
//
// Bad input never fails and never reads out of bounds:
// - an ill-formed UTF-8 sequence becomes U+FFFD, one per maximal ill-formed subpart (the practice
//   the Unicode standard recommends: "\xE2\x82" gives one U+FFFD, "\xC0\x80" gives two);
// - an unpaired UTF-16 surrogate becomes U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace System::Text {

class Utf {
public:
    static constexpr char16_t ReplacementCharacter = u'\uFFFD';

    // UTF-8 bytes to UTF-16 code units.
    static std::u16string ToUtf16(std::string_view utf8);
    // UTF-16 code units to UTF-8 bytes.
    static std::string ToUtf8(std::u16string_view utf16);
    // The number of UTF-16 code units ToUtf16 would produce, without producing them.
    static std::size_t Utf16Length(std::string_view utf8);
    // The same bytes when they are well-formed UTF-8; otherwise a copy with every ill-formed
    // subpart replaced by U+FFFD.
    static std::string Sanitize(std::string_view utf8);
    static bool IsWellFormed(std::string_view utf8);
    // Replaces every unpaired surrogate by U+FFFD, in place.
    static void ReplaceUnpairedSurrogates(std::u16string& units);

    static constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
    static constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
};

}  // namespace System::Text
