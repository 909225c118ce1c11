#pragma once
// VASK::BinaryReader: reads little-endian values from a byte range. Reading past the end raises
// System::IO::EndOfStreamException and leaves the position where it was.

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "system/Exception.h"

namespace VASK {

class BinaryReader {
public:
    explicit BinaryReader(std::span<const uint8_t> data) : m_data(data) {}

    uint8_t ReadByte() { return static_cast<uint8_t>(Take(1)); }
    uint16_t ReadUInt16() { return static_cast<uint16_t>(Take(2)); }
    uint32_t ReadUInt32() { return Take(4); }
    int32_t ReadInt32() { return static_cast<int32_t>(Take(4)); }
    float ReadSingle() { return std::bit_cast<float>(Take(4)); }
    std::vector<uint8_t> ReadBytes(size_t n) {
        Need(n);
        std::vector<uint8_t> out(m_data.begin() + static_cast<std::ptrdiff_t>(m_pos),
                                 m_data.begin() + static_cast<std::ptrdiff_t>(m_pos + n));
        m_pos += n;
        return out;
    }
    size_t Position() const { return m_pos; }

private:
    void Need(size_t n) const {
        if (n > m_data.size() - m_pos) {
            throw System::IO::EndOfStreamException("Unable to read beyond the end of the stream.");
        }
    }
    uint32_t Take(size_t n) {
        Need(n);
        uint32_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(m_data[m_pos + i]) << (8 * i);
        m_pos += n;
        return v;
    }
    std::span<const uint8_t> m_data;
    size_t m_pos = 0;
};

}  // namespace VASK
