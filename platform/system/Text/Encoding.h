#pragma once
// System::Text::Encoding: turns text into bytes of a code page and back. Text on our side is UTF-8
// (std::string) or UTF-16 code units (std::u16string); bytes are std::vector<uint8_t>.
//
//     Encoding::UTF8()               UTF-8 with the byte-order mark as its preamble
//     Encoding::Default()            UTF-8 without a preamble
//     Encoding::Unicode()            UTF-16 little-endian, preamble FF FE
//     Encoding::BigEndianUnicode()   UTF-16 big-endian, preamble FE FF
//     Encoding::GetEncoding(936)     code page 936 (also by the names "gb2312" and "GBK"), through iconv
//
// As in the class library the scripts know, GetBytes never writes the preamble and GetString never
// strips one: a leading byte-order mark decodes to U+FEFF. Bytes that are not valid in the code page
// decode to U+FFFD; characters the code page lacks encode to '?'.
// The shared instances live for the whole run; holding them in a Ref is safe.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "system/Object.h"

namespace System::Text {

class Encoding : public Object {
    SYSTEM_TYPE(Encoding, Object, "System.Text.Encoding")
public:
    static Encoding& UTF8();
    static Encoding& Default();
    static Encoding& Unicode();
    static Encoding& BigEndianUnicode();
    // Throws ArgumentOutOfRangeException outside 0..65535 and NotSupportedException for a code page
    // this machine cannot convert. Code page 0 is the default encoding.
    static Encoding& GetEncoding(int32_t codePage);
    // By name, case-insensitive ("utf-8", "gb2312", "GBK", "big5", "iso-8859-1", ...). Throws
    // ArgumentException for an unknown name, NotSupportedException when iconv lacks it.
    static Encoding& GetEncoding(std::string_view name);

    int32_t CodePage() const { return m_codePage; }
    // The lower-case name of the encoding ("utf-8", "gb2312", ...).
    const std::string& WebName() const { return m_webName; }
    // The bytes a file in this encoding starts with (the byte-order mark); may be empty.
    virtual std::vector<uint8_t> GetPreamble() const { return {}; }

    // Text given as UTF-8 (ill-formed UTF-8 counts as U+FFFD).
    virtual std::vector<uint8_t> GetBytes(std::string_view text) const;
    virtual std::vector<uint8_t> GetBytes(std::u16string_view chars) const = 0;
    // Decoded text as UTF-8.
    virtual std::string GetString(std::span<const uint8_t> bytes) const;
    std::string GetString(const uint8_t* bytes, std::size_t count) const { return GetString({bytes, count}); }
    // Decoded text as UTF-16 code units.
    virtual std::u16string GetChars(std::span<const uint8_t> bytes) const = 0;

    std::string ToString() const override { return WebName(); }

protected:
    Encoding(int32_t codePage, std::string webName) : m_codePage(codePage), m_webName(std::move(webName)) {}

private:
    int32_t m_codePage;
    std::string m_webName;
};

}  // namespace System::Text
