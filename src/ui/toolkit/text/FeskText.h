#pragma once
// FeskText: the text library's helpers that the toolkit core calls: colour encoding for markup and
// the escape-aware character reader.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Color.h"

class FeskText {
public:
    // Backslash escapes are read as one character while set.
    static inline bool encoding = false;

    // The colour packed as 0xRRGGBBAA, shifted right by 8 bits, as six upper-case digits.
    static std::string EncodeColor24(const VornicEngine::Color& c);
    // With `encoding`, a backslash followed by another character is one escape: "n", "r", "t"
    // give line feed, carriage return and tab, anything else itself; index moves on by one and the
    // result is true. Otherwise false with index unchanged. An index outside the text gives false.
    static bool GetChar(std::string_view text, int32_t& index, char& ch);
};
