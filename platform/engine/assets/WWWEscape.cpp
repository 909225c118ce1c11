// The URL escaping of VornicEngine::WWW.

#include <string_view>

#include "engine/assets/WWW.h"
#include "system/Text/Utf.h"

namespace VornicEngine {
namespace {

// Converts text to and from percent-escaped form, byte by byte. Escaping writes a space as '+',
// and control bytes, bytes above 126 and the characters in this list as '%' with two hex digits.
// The list holds '%' and '+' themselves, so unescaping can tell a literal one from an escape.
// Unescaping gathers all bytes before calling Sanitize, because one UTF-8 character may span
// several escapes.
constexpr std::string_view kEscaped = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
constexpr char kHex[] = "0123456789abcdef";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string WWW::EscapeURL(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so that byte 0xE9 gives the kHex indexes 14 and 9; a negative char would shift
        // to a negative index.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            out += '+';
        } else if (byte < 32 || byte > 126 || kEscaped.find(c) != std::string_view::npos) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        } else {
            out += c;
        }
    }
    return out;
}

std::string WWW::UnEscapeURL(std::string_view text) {
    if (text.find_first_of("%+") == std::string_view::npos) return std::string(text);
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            bytes += ' ';
            continue;
        }
        // A '%' without two hex digits after it is kept as text: "50%" stays "50%", while "%2f"
        // and "%2F" both give '/'.
        if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
            continue;
        }
        bytes += c;
    }
    return System::Text::Utf::Sanitize(bytes);
}

}  // namespace VornicEngine
