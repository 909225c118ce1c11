/*
 * Keeps the whole content in memory, so a flush has nothing to do and the length is simply the
 * vector's size. Reads and writes share one position, so reading back what was just written needs
 * a seek first.
 */
#pragma once
// System::IO::MemoryStream: a growable, readable and writable stream over its own byte vector.

#include <vector>

#include "system/IO/Stream.h"

namespace System::IO {

class MemoryStream : public Stream {
    SYSTEM_TYPE(MemoryStream, Stream, "System.IO.MemoryStream")
public:
    MemoryStream() = default;
    // The position starts at 0, so writing first overwrites the given bytes instead of appending.
    explicit MemoryStream(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    bool CanRead() const override { return true; }
    bool CanSeek() const override { return true; }
    bool CanWrite() const override { return true; }
    int64_t Length() override { return static_cast<int64_t>(m_bytes.size()); }
    int64_t Position() override { return m_position; }
    void SetPosition(int64_t value) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t value) override;
    void Flush() override {}

    // The stream's bytes (its whole length).
    const std::vector<uint8_t>& ToArray() const { return m_bytes; }

protected:
    int32_t ReadCore(std::span<uint8_t> buffer) override;
    void WriteCore(std::span<const uint8_t> buffer) override;

private:
    std::vector<uint8_t> m_bytes;
    // Never negative, but may exceed the length after a seek.
    int64_t m_position = 0;
};

}  // namespace System::IO
