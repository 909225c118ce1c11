#pragma once
// Helpers of the network tests: hex text to bytes and back, and a log sink that records lines.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "net/NetLog.h"
#include "net/Octets.h"

namespace nettest {

inline std::vector<uint8_t> Hex(const std::string& text) {
    std::vector<uint8_t> out;
    std::istringstream in(text);
    std::string byte;
    while (in >> byte) out.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
    return out;
}

inline std::string ToHex(const uint8_t* data, size_t size) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        if (i) out += ' ';
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

inline std::string ToHex(const std::vector<uint8_t>& bytes) { return ToHex(bytes.data(), bytes.size()); }
inline std::string ToHex(const VASK::Common::Octets& o) { return ToHex(o.data(), static_cast<size_t>(o.size())); }

inline VASK::Common::Octets OctetsOf(const std::string& hex) { return VASK::Common::Octets(Hex(hex)); }

// Records every line the library logs while it lives.
class LogCapture {
public:
    LogCapture() {
        m_previous =
            VASK::NetLog::SetSink([this](VASK::NetLog::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { VASK::NetLog::SetSink(m_previous); }
    bool Has(const std::string& line) const {
        for (const auto& l : lines) {
            if (l == line) return true;
        }
        return false;
    }
    std::vector<std::string> lines;

private:
    VASK::NetLog::Sink m_previous;
};

}  // namespace nettest
