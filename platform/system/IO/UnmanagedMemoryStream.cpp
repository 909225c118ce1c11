/*
 * Reads a block of memory through the Stream interface, moving one position that reads and seeks
 * share. The memory must stay valid until Dispose, which forgets the pointer without freeing it.
 * After that CheckOpen makes the reading and positioning calls throw.
 */
#include "system/IO/UnmanagedMemoryStream.h"

#include <algorithm>
#include <cstring>

#include "system/Exception.h"

namespace System::IO {

UnmanagedMemoryStream::UnmanagedMemoryStream(const uint8_t* pointer, int64_t length)
    : m_pointer(pointer), m_length(length) {
    if (length < 0) throw ArgumentOutOfRangeException("Non-negative number required.");
    // A null pointer with length 0 is accepted and gives an empty stream.
    if (pointer == nullptr && length > 0) throw ArgumentNullException("Value cannot be null. (Parameter 'pointer')");
}

void UnmanagedMemoryStream::CheckOpen() const {
    if (m_closed) throw ObjectDisposedException("Cannot access a closed Stream.");
}

int64_t UnmanagedMemoryStream::Length() {
    CheckOpen();
    return m_length;
}

int64_t UnmanagedMemoryStream::Position() {
    CheckOpen();
    return m_position;
}

void UnmanagedMemoryStream::SetPosition(int64_t value) {
    CheckOpen();
    if (value < 0) throw ArgumentOutOfRangeException("Non-negative number required.");
    // A position past the end is accepted; ReadCore then returns 0 and ReadByte -1.
    m_position = value;
}

int64_t UnmanagedMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    CheckOpen();
    int64_t base = 0;
    switch (origin) {
        case SeekOrigin::Begin:
            base = 0;
            break;
        case SeekOrigin::Current:
            base = m_position;
            break;
        case SeekOrigin::End:
            base = m_length;
            break;
        default:
            throw ArgumentException("Invalid seek origin.");
    }
    // With length 10, an offset of -3 from End gives 7. A target past the end is accepted, as in
    // SetPosition.
    const int64_t target = base + offset;
    if (target < 0) throw IOException("An attempt was made to move the position before the beginning of the stream.");
    m_position = target;
    return target;
}

int32_t UnmanagedMemoryStream::ReadCore(std::span<uint8_t> buffer) {
    CheckOpen();
    if (m_position >= m_length) return 0;
    // At position 8 of 10, a buffer of 5 gets 2 bytes.
    const size_t n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(buffer.size()), m_length - m_position));
    // An empty span may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n > 0) std::memcpy(buffer.data(), m_pointer + m_position, n);
    m_position += static_cast<int64_t>(n);
    return static_cast<int32_t>(n);
}

int32_t UnmanagedMemoryStream::ReadByte() {
    CheckOpen();
    if (m_position >= m_length) return -1;
    return m_pointer[m_position++];
}

void UnmanagedMemoryStream::WriteCore(std::span<const uint8_t>) {
    throw NotSupportedException("Stream does not support writing.");
}

void UnmanagedMemoryStream::SetLength(int64_t) { throw NotSupportedException("Stream does not support writing."); }

void UnmanagedMemoryStream::Dispose(bool disposing) {
    m_closed = true;
    m_pointer = nullptr;
    m_length = 0;
    m_position = 0;
    Stream::Dispose(disposing);
}

}  // namespace System::IO
