/*
 * Turns bytes into padded Base64 text and back. Encoding packs three bytes at a time into 24 bits
 * and looks up four characters in the alphabet. Decoding drops whitespace first, then reads each
 * character through an inverse table built at compile time from that same alphabet. Bad input
 * leaves through Invalid as a FormatException.
 */
#include "system/Convert.h"

#include <array>

#include "system/Exception.h"

namespace System {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of each Base64 character; -1 for any other byte.
constexpr std::array<int8_t, 256> MakeValues() {
    std::array<int8_t, 256> values{};
    for (auto& v : values) v = -1;
    for (int i = 0; i < 64; ++i) values[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return values;
}
constexpr std::array<int8_t, 256> kValues = MakeValues();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

[[noreturn]] void Invalid(const char* why) {
    throw FormatException(std::string("The input is not a valid Base-64 string: ") + why + ".");
}

}  // namespace

std::string Convert::ToBase64String(std::span<const uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups of four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Absent bytes count as zero bits, so the single byte "M" becomes "TQ==".
        const uint32_t v = (uint32_t{bytes[i]} << 16) | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::vector<uint8_t> Convert::FromBase64String(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text) {
        if (!IsSpace(c)) clean += c;
    }
    if (clean.size() % 4 != 0) Invalid("its length is not a multiple of 4");
    // Counts as far as three so that a third '=' can be refused below.
    size_t padding = 0;
    while (padding < clean.size() && padding < 3 && clean[clean.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) Invalid("it has more than two padding characters");
    std::vector<uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    uint32_t acc = 0;
    const size_t data = clean.size() - padding;
    for (size_t i = 0; i < data; ++i) {
        const int8_t v = kValues[static_cast<uint8_t>(clean[i])];
        // Trailing padding is already excluded from data, so a '=' met here stands too early.
        if (v < 0) Invalid(clean[i] == '=' ? "padding stands before its end" : "it holds a non-Base64 character");
        acc = (acc << 6) | static_cast<uint32_t>(v);
        if (i % 4 == 3) {
            out.push_back(static_cast<uint8_t>(acc >> 16));
            out.push_back(static_cast<uint8_t>(acc >> 8));
            out.push_back(static_cast<uint8_t>(acc));
            acc = 0;
        }
    }
    // Two characters carry 12 bits, of which the top 8 are the byte: "TQ==" leaves acc at 1232,
    // and 1232 >> 4 is 77, "M".
    if (padding == 2) {
        out.push_back(static_cast<uint8_t>(acc >> 4));
    } else if (padding == 1) {
        out.push_back(static_cast<uint8_t>(acc >> 10));
        out.push_back(static_cast<uint8_t>(acc >> 2));
    }
    return out;
}

}  // namespace System
