/*
 * Checks array ranges for the public reads and writes of a stream and hands the chosen bytes as a
 * span to the derived class's ReadCore and WriteCore.
 */
#include "system/IO/Stream.h"

#include <string>

#include "system/Exception.h"

namespace System::IO {
namespace {

void CheckRange(size_t size, int32_t offset, int32_t count) {
    if (offset < 0 || count < 0) throw ArgumentOutOfRangeException("Non-negative number required.");
    // Both values are known to be non-negative here, so the sum cannot wrap. With 10 bytes, offset
    // 8 and count 3 give 11 and throw, while offset 10 and count 0 pass.
    if (static_cast<size_t>(offset) + static_cast<size_t>(count) > size) {
        throw ArgumentException("Offset and length were out of bounds for the array (offset " + std::to_string(offset) +
                                ", count " + std::to_string(count) + ", array length " + std::to_string(size) + ").");
    }
}

}  // namespace

int32_t Stream::Read(std::vector<uint8_t>& buffer, int32_t offset, int32_t count) {
    CheckRange(buffer.size(), offset, count);
    return ReadCore(std::span<uint8_t>(buffer.data() + offset, static_cast<size_t>(count)));
}

void Stream::Write(const std::vector<uint8_t>& buffer, int32_t offset, int32_t count) {
    CheckRange(buffer.size(), offset, count);
    WriteCore(std::span<const uint8_t>(buffer.data() + offset, static_cast<size_t>(count)));
}

int32_t Stream::ReadByte() {
    uint8_t byte = 0;
    return ReadCore(std::span<uint8_t>(&byte, 1)) == 1 ? byte : -1;
}

}  // namespace System::IO
