/*
 * Packs and unpacks the bytes with shifts, so the form does not depend on the host's byte order,
 * and splits decimal text into sign and unsigned magnitude, leaving the signed range to the
 * caller.
 */
#include "bridge/LuaInt64Form.h"

#include "system/Exception.h"

namespace LuaInterface::Int64Form {

std::string ToBytes(uint64_t bits) {
    std::string out(8, '\0');
    for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(static_cast<uint8_t>(bits >> (8 * i)));
    return out;
}

uint64_t FromBytes(std::string_view bytes) {
    if (bytes.data() == nullptr) throw System::ArgumentNullException("a 64-bit value needs its 8-byte form, got none");
    if (bytes.size() < 8)
        throw System::ArgumentException("a 64-bit value needs 8 bytes, got " + std::to_string(bytes.size()));
    uint64_t v = 0;
    // Without the uint8_t cast a byte of 0x80 or more could sign-extend over the higher bits.
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
    return v;
}

bool ParseDecimal(std::string_view text, bool& negative, uint64_t& magnitude) {
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t b = 0, e = text.size();
    while (b < e && space(text[b])) ++b;
    while (e > b && space(text[e - 1])) --e;
    negative = false;
    if (b < e && (text[b] == '+' || text[b] == '-')) negative = text[b++] == '-';
    // Blank text and a lone sign end here.
    if (b == e) return false;
    uint64_t v = 0;
    for (size_t i = b; i < e; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, since the product could wrap: at v = 1844674407370955161 a
        // digit 5 passes and a digit 6 fails.
        if (v > (UINT64_MAX - digit) / 10) return false;
        v = v * 10 + digit;
    }
    magnitude = v;
    return true;
}

}  // namespace LuaInterface::Int64Form
