/*
 * Splits UTF-16 units into byte pairs and joins them again, in the byte order fixed at
 * construction.
 */
#include "system/Text/UnicodeEncoding.h"

#include "system/Text/Utf.h"

namespace System::Text {

std::vector<uint8_t> UnicodeEncoding::GetPreamble() const {
    if (!m_byteOrderMark) return {};
    if (m_bigEndian) return {0xFE, 0xFF};
    return {0xFF, 0xFE};
}

std::vector<uint8_t> UnicodeEncoding::GetBytes(std::u16string_view chars) const {
    // Works on a copy because the replacement is done in place; it keeps the unit count.
    std::u16string units(chars);
    Utf::ReplaceUnpairedSurrogates(units);
    std::vector<uint8_t> bytes(units.size() * 2);
    // Offset of the high byte within each pair: U+4E2D is written 2D 4E with 1, 4E 2D with 0.
    const int high = m_bigEndian ? 0 : 1;
    for (std::size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i + high] = static_cast<uint8_t>(units[i] >> 8);
        bytes[2 * i + (1 - high)] = static_cast<uint8_t>(units[i] & 0xFF);
    }
    return bytes;
}

std::u16string UnicodeEncoding::GetChars(std::span<const uint8_t> bytes) const {
    const std::size_t whole = bytes.size() / 2;
    std::u16string units(whole, u'\0');
    const int high = m_bigEndian ? 0 : 1;
    for (std::size_t i = 0; i < whole; ++i) {
        units[i] = static_cast<char16_t>((bytes[2 * i + high] << 8) | bytes[2 * i + (1 - high)]);
    }
    // Five bytes give two units plus this U+FFFD.
    if (bytes.size() % 2 != 0) units += Utf::ReplacementCharacter;
    Utf::ReplaceUnpairedSurrogates(units);
    return units;
}

}  // namespace System::Text
