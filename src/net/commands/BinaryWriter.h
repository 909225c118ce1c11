#pragma once
// VASK::BinaryWriter: appends little-endian values to a byte vector, as game commands are written
// (in contrast to the big-endian marshalling stream).

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace VASK {

class BinaryWriter {
public:
    explicit BinaryWriter(std::vector<uint8_t>& out) : m_out(out) {}

    void Write(uint8_t v) { m_out.push_back(v); }
    void Write(int8_t v) { m_out.push_back(static_cast<uint8_t>(v)); }
    void Write(uint16_t v) { Put(v, 2); }
    void Write(int16_t v) { Put(static_cast<uint16_t>(v), 2); }
    void Write(uint32_t v) { Put(v, 4); }
    void Write(int32_t v) { Put(static_cast<uint32_t>(v), 4); }
    void Write(float v) { Put(std::bit_cast<uint32_t>(v), 4); }
    void Write(std::span<const uint8_t> bytes) { m_out.insert(m_out.end(), bytes.begin(), bytes.end()); }

private:
    void Put(uint32_t v, int n) {
        for (int i = 0; i < n; ++i) m_out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<uint8_t>& m_out;
};

}  // namespace VASK
