#pragma once
// MaterialLayer::MapFileReader: the reads of the material-layer map file over its bytes, through the
// platform's little-endian reader: strings as the platform's binary writer writes them (a 7-bit-group
// length, low group first, then that many UTF-8 bytes), raw bytes and 32-bit floats. Running out of
// bytes throws System::IO::EndOfStreamException; a length prefix longer than five bytes or above
// 2^31 - 1 throws System::FormatException. Every count is checked against the bytes left before
// anything is allocated.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "system/IO/LittleEndianReader.h"

namespace MaterialLayer {

class MapFileReader {
public:
    explicit MapFileReader(std::span<const uint8_t> data) : m_reader(data) {}

    std::string ReadString();
    std::vector<uint8_t> ReadBytes(uint64_t count);
    std::vector<float> ReadSingles(uint64_t count);
    uint64_t Remaining() const { return m_reader.Remaining().size(); }

private:
    System::IO::LittleEndianReader m_reader;
};

}  // namespace MaterialLayer
