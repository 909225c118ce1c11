/*
 * Moves bytes between the caller's spans and the vector at one shared position, which each read or
 * write advances. The position may lie past the end: reading there gives 0 bytes, and writing
 * fills the gap with zeros.
 */
#include "system/IO/MemoryStream.h"

#include <algorithm>
#include <cstring>

#include "system/Exception.h"

namespace System::IO {

void MemoryStream::SetPosition(int64_t value) {
    if (value < 0) throw ArgumentOutOfRangeException("Non-negative number required.");
    m_position = value;
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    int64_t base = 0;
    switch (origin) {
        case SeekOrigin::Begin:
            base = 0;
            break;
        case SeekOrigin::Current:
            base = m_position;
            break;
        case SeekOrigin::End:
            base = Length();
            break;
        default:
            throw ArgumentException("Invalid seek origin.");
    }
    // Only the lower bound is checked. With length 10, offset -3 from End gives 7, and +5 gives
    // 15.
    if (base + offset < 0)
        throw IOException("An attempt was made to move the position before the beginning of the stream.");
    m_position = base + offset;
    return m_position;
}

void MemoryStream::SetLength(int64_t value) {
    if (value < 0 || value > 0x7FFFFFFF)
        throw ArgumentOutOfRangeException("Stream length must be non-negative and less than 2^31.");
    m_bytes.resize(static_cast<size_t>(value));
    // Growing appends zero bytes; shrinking pulls a position beyond the new end back to it.
    m_position = std::min(m_position, value);
}

int32_t MemoryStream::ReadCore(std::span<uint8_t> buffer) {
    const int64_t left = Length() - m_position;
    if (left <= 0) return 0;
    // A short read is normal: length 10, position 8 and room for 4 gives 2.
    const size_t n = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(buffer.size())));
    if (n > 0) std::memcpy(buffer.data(), m_bytes.data() + m_position, n);
    m_position += static_cast<int64_t>(n);
    return static_cast<int32_t>(n);
}

void MemoryStream::WriteCore(std::span<const uint8_t> buffer) {
    const int64_t end = m_position + static_cast<int64_t>(buffer.size());
    if (end > 0x7FFFFFFF) throw IOException("Stream was too long.");
    // The resize must precede the copy, as it may move the storage. Length 3, position 5 and 2
    // bytes give length 7, with bytes 3 and 4 zero.
    if (end > Length()) m_bytes.resize(static_cast<size_t>(end));
    if (!buffer.empty()) std::memcpy(m_bytes.data() + m_position, buffer.data(), buffer.size());
    m_position = end;
}

}  // namespace System::IO
