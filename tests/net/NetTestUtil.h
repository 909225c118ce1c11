#pragma once
// Helpers of the network tests: hex text to bytes and back, and a capture of the library's log lines.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "net/NetLog.h"
#include "net/Octets.h"
#include "support/LogCapture.h"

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

}  // namespace nettest

// Takes the network library's report channel over while it lives and gives it back at the end.
class NetLogCapture : public CapturedLines<VASK::NetLog::Level> {
public:
    NetLogCapture() {
        m_previous = VASK::NetLog::SetSink(
            [this](VASK::NetLog::Level level, std::string_view line) { Add(level, std::string(line)); });
    }
    ~NetLogCapture() { VASK::NetLog::SetSink(m_previous); }
    NetLogCapture(const NetLogCapture&) = delete;
    NetLogCapture& operator=(const NetLogCapture&) = delete;

private:
    VASK::NetLog::Sink m_previous;
};
