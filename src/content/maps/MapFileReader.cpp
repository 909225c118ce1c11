/*
 * Decodes strings, byte blocks and float blocks from one shared read position, so calls must
 * follow the order of the file's fields.
 */
#include "content/maps/MapFileReader.h"

#include "system/Exception.h"

namespace MaterialLayer {
namespace {
[[noreturn]] void EndOfStream() {
    throw System::IO::EndOfStreamException("Unable to read beyond the end of the stream.");
}
}  // namespace

std::string MapFileReader::ReadString() {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        // Five groups, at shifts 0 to 28, fill 32 bits; a sixth would shift by 35, which is
        // undefined. The bytes AC 02 give 44 + (2 << 7) = 300.
        if (shift > 28)
            throw System::FormatException("Too many bytes in what should have been a 7-bit encoded integer.");
        const uint8_t byte = m_reader.ReadByte();
        length |= static_cast<uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) break;
    }
    if (length > 0x7FFFFFFFu) throw System::FormatException("Invalid string length " + std::to_string(length) + ".");
    if (length > Remaining()) EndOfStream();
    const std::span<const uint8_t> bytes = m_reader.Remaining().first(length);
    m_reader.Skip(length);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> MapFileReader::ReadBytes(uint64_t count) {
    if (count > Remaining()) EndOfStream();
    return m_reader.ReadBytes(static_cast<size_t>(count));
}

std::vector<float> MapFileReader::ReadSingles(uint64_t count) {
    // Dividing the bytes left avoids the overflow that count * 4 could hit; 10 bytes left allow 2
    // floats.
    if (count > Remaining() / sizeof(float)) EndOfStream();
    std::vector<float> values(static_cast<size_t>(count));
    for (float& value : values) value = m_reader.ReadSingle();
    return values;
}

}  // namespace MaterialLayer
