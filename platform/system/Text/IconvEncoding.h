#pragma once
// System::Text::IconvEncoding: a code page converted by glibc's iconv (code page 936 and the other
// single- and multi-byte code pages). Made by Encoding::GetEncoding, which checks first that iconv
// knows the code page. Each conversion opens its own converter, so one instance serves all threads.

#include "system/Text/Encoding.h"

namespace System::Text {

class IconvEncoding final : public Encoding {
    SYSTEM_TYPE(IconvEncoding, Encoding, "System.Text.IconvEncoding")
public:
    // `iconvName` is the name iconv knows the code page by ("CP936").
    IconvEncoding(int32_t codePage, std::string webName, std::string iconvName);

    // True when iconv can convert between `iconvName` and UTF-16 in both directions.
    static bool IsAvailable(const std::string& iconvName);

    std::vector<uint8_t> GetBytes(std::u16string_view chars) const override;
    std::u16string GetChars(std::span<const uint8_t> bytes) const override;
    using Encoding::GetBytes;

private:
    std::string m_iconvName;
};

}  // namespace System::Text
