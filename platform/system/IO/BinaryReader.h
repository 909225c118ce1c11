#pragma once
// System::IO::BinaryReader: the scripts' little-endian reader over a byte array it owns (a game-data
// payload, a byte string, a copy of a network buffer's used bytes). Reading past the end raises
// EndOfStreamException and leaves the position where it was. A string is its UTF-8 byte count as a
// 7-bit encoded integer followed by the bytes (BinaryWriter writes it so).

#include <cstdint>
#include <string>
#include <vector>

#include "system/Exception.h"
#include "system/IO/LittleEndianReader.h"
#include "system/Object.h"

namespace System::IO {

class BinaryReader : public System::Object, public LittleEndianReader {
    SYSTEM_TYPE(BinaryReader, System::Object, "System.IO.BinaryReader")
public:
    BinaryReader() = default;
    // The bytes are owned here and never move, so the reading range stays valid.
    explicit BinaryReader(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {
        static_cast<LittleEndianReader&>(*this) = LittleEndianReader(m_bytes);
    }
    BinaryReader(const BinaryReader&) = delete;
    BinaryReader& operator=(const BinaryReader&) = delete;

    uint64_t ReadUInt64() { return static_cast<uint64_t>(ReadInt64()); }
    // Up to `count` bytes: fewer, possibly none, at the end. A negative count is refused.
    std::vector<uint8_t> ReadUpTo(int32_t count) {
        if (count < 0) throw ArgumentOutOfRangeException("Non-negative number required.\nParameter name: count");
        const size_t left = Remaining().size();
        return ReadBytes(static_cast<size_t>(count) < left ? static_cast<size_t>(count) : left);
    }
    int32_t Read7BitEncodedInt() {
        uint32_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const uint8_t b = ReadByte();
            value |= static_cast<uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return static_cast<int32_t>(value);
        }
        throw FormatException("Too many bytes in what should have been a 7 bit encoded Int32.");
    }
    std::string ReadString() {
        const int32_t length = Read7BitEncodedInt();
        if (length < 0) throw IOException("Invalid string length " + std::to_string(length) + ".");
        const std::vector<uint8_t> bytes = ReadBytes(static_cast<size_t>(length));
        return std::string(bytes.begin(), bytes.end());
    }

    int32_t Position() const { return static_cast<int32_t>(LittleEndianReader::Position()); }
    int32_t Length() const { return static_cast<int32_t>(LittleEndianReader::Length()); }

private:
    std::vector<uint8_t> m_bytes;
};

}  // namespace System::IO
