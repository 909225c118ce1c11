#pragma once
// VASK::BinaryReader: reads little-endian values from a byte range. Reading past the end raises
// System::IO::EndOfStreamException and leaves the position where it was.

#include "system/IO/LittleEndianReader.h"

namespace VASK {

class BinaryReader : public System::IO::LittleEndianReader {
public:
    using LittleEndianReader::LittleEndianReader;
};

}  // namespace VASK
