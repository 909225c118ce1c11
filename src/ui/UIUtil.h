#pragma once
// UIUtil: two string functions of the UI scripts.

#include <cstdint>
#include <string>
#include <string_view>

class UIUtil {
public:
    // src with every two-character sequence backslash-n replaced by a line break.
    static std::string ConverString(std::string_view src);
    // The decimal integer in str (surrounding white space and a sign allowed), or 0 when it does not
    // parse or lies outside the 32-bit range.
    static int32_t StringToInt(std::string_view str);
};
