#pragma once
// System::IO::BinaryReader: the scripts' little-endian reader over a byte array it owns (a game-data
// payload, a byte string). Reading past the end raises EndOfStreamException and leaves the position
// where it was.

#include <cstdint>
#include <vector>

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

    int32_t Position() const { return static_cast<int32_t>(LittleEndianReader::Position()); }
    int32_t Length() const { return static_cast<int32_t>(LittleEndianReader::Length()); }

private:
    std::vector<uint8_t> m_bytes;
};

}  // namespace System::IO
