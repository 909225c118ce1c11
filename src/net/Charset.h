#pragma once
// A named text encoding for the buffers' text forms. Text crosses the library as UTF-8 std::string;
// a Charset turns it into the bytes of its encoding and back, through glibc's iconv.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VASK::Common {

class Charset {
public:
    // Throws System::ArgumentException when no converter knows the name.
    static Charset ForName(std::string_view name);
    static Charset UTF8() { return Charset("UTF-8"); }

    const std::string& Name() const { return m_name; }
    bool IsUTF8() const { return m_utf8; }

    // Failures of the converter are raised as System::SystemException carrying the converter's message.
    std::vector<uint8_t> Encode(std::string_view text) const;
    std::string Decode(std::span<const uint8_t> bytes) const;

private:
    explicit Charset(std::string name);
    std::string m_name;
    bool m_utf8;
};

}  // namespace VASK::Common
