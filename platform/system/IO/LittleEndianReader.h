#pragma once
// System::IO::LittleEndianReader: reads little-endian values from a byte range it does not own, from
// a position that only moves forward. Reading past the end raises EndOfStreamException and leaves the
// position where it was. The game commands' reader and the scripts' BinaryReader read through it.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "system/Exception.h"

namespace System::IO {

class LittleEndianReader {
public:
    LittleEndianReader() = default;
    explicit LittleEndianReader(std::span<const uint8_t> data) : m_data(data) {}

    uint8_t ReadByte() { return static_cast<uint8_t>(Take(1)); }
    int8_t ReadSByte() { return static_cast<int8_t>(Take(1)); }
    bool ReadBoolean() { return Take(1) != 0; }
    int16_t ReadInt16() { return static_cast<int16_t>(Take(2)); }
    uint16_t ReadUInt16() { return static_cast<uint16_t>(Take(2)); }
    int32_t ReadInt32() { return static_cast<int32_t>(Take(4)); }
    uint32_t ReadUInt32() { return static_cast<uint32_t>(Take(4)); }
    int64_t ReadInt64() { return static_cast<int64_t>(Take(8)); }
    float ReadSingle() { return std::bit_cast<float>(static_cast<uint32_t>(Take(4))); }
    double ReadDouble() { return std::bit_cast<double>(Take(8)); }
    std::vector<uint8_t> ReadBytes(size_t n) {
        Need(n);
        const auto from = m_data.begin() + static_cast<std::ptrdiff_t>(m_pos);
        std::vector<uint8_t> out(from, from + static_cast<std::ptrdiff_t>(n));
        m_pos += n;
        return out;
    }

    size_t Position() const { return m_pos; }
    size_t Length() const { return m_data.size(); }
    // The bytes not read yet, and moving past `n` of them (a reader of another kind read them).
    std::span<const uint8_t> Remaining() const { return m_data.subspan(m_pos); }
    void Skip(size_t n) {
        Need(n);
        m_pos += n;
    }

private:
    void Need(size_t n) const {
        if (n > m_data.size() - m_pos) throw EndOfStreamException("Unable to read beyond the end of the stream.");
    }
    uint64_t Take(size_t n) {
        Need(n);
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(m_data[m_pos + i]) << (8 * i);
        m_pos += n;
        return v;
    }

    std::span<const uint8_t> m_data;
    size_t m_pos = 0;
};

}  // namespace System::IO
