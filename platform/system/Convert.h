#pragma once
// System::Convert: standard Base64 (with padding) of bytes and back, as the class library's
// ToBase64String and FromBase64String. Decoding skips blanks, tabs and line ends between the
// characters and refuses anything else that is not Base64: a character outside the alphabet, a
// length that is not a multiple of four, padding anywhere but at the end or more than two of it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace System {

class Convert {
public:
    static std::string ToBase64String(std::span<const uint8_t> bytes);
    // Throws System::FormatException saying what is wrong.
    static std::vector<uint8_t> FromBase64String(std::string_view text);
};

}  // namespace System
