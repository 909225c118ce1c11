#pragma once
// System::Text::UnicodeEncoding: UTF-16 in either byte order. A trailing odd byte and unpaired
// surrogates decode to U+FFFD; unpaired surrogates in the text encode as U+FFFD.

#include "system/Text/Encoding.h"

namespace System::Text {

class UnicodeEncoding final : public Encoding {
    SYSTEM_TYPE(UnicodeEncoding, Encoding, "System.Text.UnicodeEncoding")
public:
    explicit UnicodeEncoding(bool bigEndian = false, bool byteOrderMark = true)
        : Encoding(bigEndian ? 1201 : 1200, bigEndian ? "utf-16BE" : "utf-16"),
          m_bigEndian(bigEndian),
          m_byteOrderMark(byteOrderMark) {}

    std::vector<uint8_t> GetPreamble() const override;
    std::vector<uint8_t> GetBytes(std::u16string_view chars) const override;
    std::u16string GetChars(std::span<const uint8_t> bytes) const override;
    using Encoding::GetBytes;

private:
    bool m_bigEndian;
    bool m_byteOrderMark;
};

}  // namespace System::Text
