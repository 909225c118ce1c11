#include "content/maps/MapFileReader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <span>

#include "system/Exception.h"

namespace MaterialLayer {

uint64_t MapFileReader::Remaining() {
    const int64_t left = m_stream.Length() - m_stream.Position();
    return left > 0 ? static_cast<uint64_t>(left) : 0;
}

void MapFileReader::ReadExactly(uint8_t* into, uint64_t count) {
    if (count > Remaining()) throw System::IO::EndOfStreamException("Unable to read beyond the end of the stream.");
    while (count > 0) {
        const auto chunk = static_cast<size_t>(std::min<uint64_t>(count, 1u << 30));
        const int32_t got = m_stream.Read(std::span<uint8_t>(into, chunk));
        if (got <= 0) throw System::IO::EndOfStreamException("Unable to read beyond the end of the stream.");
        into += got;
        count -= static_cast<uint64_t>(got);
    }
}

std::string MapFileReader::ReadString() {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (shift > 28)
            throw System::FormatException("Too many bytes in what should have been a 7-bit encoded integer.");
        const int32_t byte = m_stream.ReadByte();
        if (byte < 0) throw System::IO::EndOfStreamException("Unable to read beyond the end of the stream.");
        length |= static_cast<uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) break;
    }
    if (length > 0x7FFFFFFFu) throw System::FormatException("Invalid string length " + std::to_string(length) + ".");
    if (length > Remaining()) throw System::IO::EndOfStreamException("Unable to read beyond the end of the stream.");
    std::string text(length, '\0');
    ReadExactly(reinterpret_cast<uint8_t*>(text.data()), length);
    return text;
}

std::vector<uint8_t> MapFileReader::ReadBytes(uint64_t count) {
    if (count > Remaining()) throw System::IO::EndOfStreamException("Unable to read beyond the end of the stream.");
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    ReadExactly(bytes.data(), count);
    return bytes;
}

std::vector<float> MapFileReader::ReadSingles(uint64_t count) {
    if (count > Remaining() / sizeof(float))
        throw System::IO::EndOfStreamException("Unable to read beyond the end of the stream.");
    std::vector<float> values(static_cast<size_t>(count));
    // Little-endian on disk, as on every machine the client runs on.
    ReadExactly(reinterpret_cast<uint8_t*>(values.data()), count * sizeof(float));
    return values;
}

}  // namespace MaterialLayer
