#pragma once
// MaterialLayer::MapFileReader: the little-endian reads of the material-layer map file over a
// seekable stream: strings as the platform's binary writer writes them (a 7-bit-group length, low
// group first, then that many UTF-8 bytes), raw bytes and 32-bit floats. Running out of bytes throws
// System::IO::EndOfStreamException; a length prefix longer than five bytes or above 2^31 - 1 throws
// System::FormatException. A length is checked against the bytes left before anything is allocated.
#include <cstdint>
#include <string>
#include <vector>

#include "system/IO/Stream.h"

namespace MaterialLayer {

class MapFileReader {
public:
    explicit MapFileReader(System::IO::Stream& stream) : m_stream(stream) {}

    std::string ReadString();
    std::vector<uint8_t> ReadBytes(uint64_t count);
    std::vector<float> ReadSingles(uint64_t count);
    // Bytes between the position and the end of the stream.
    uint64_t Remaining();

private:
    void ReadExactly(uint8_t* into, uint64_t count);

    System::IO::Stream& m_stream;
};

}  // namespace MaterialLayer
