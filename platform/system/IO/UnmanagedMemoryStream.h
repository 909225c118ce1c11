#pragma once
// System::IO::UnmanagedMemoryStream: a read-only, seekable stream over memory it does not own
// (a pointer and a length). Reads copy straight out of that memory.

#include "system/IO/Stream.h"

namespace System::IO {

class UnmanagedMemoryStream : public Stream {
    SYSTEM_TYPE(UnmanagedMemoryStream, Stream, "System.IO.UnmanagedMemoryStream")
public:
    using Stream::Dispose;
    UnmanagedMemoryStream(const uint8_t* pointer, int64_t length);

    bool CanRead() const override { return !m_closed; }
    bool CanSeek() const override { return !m_closed; }
    bool CanWrite() const override { return false; }
    int64_t Length() override;
    int64_t Position() override;
    void SetPosition(int64_t value) override;
    int32_t ReadByte() override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t value) override;
    void Flush() override {}

protected:
    int32_t ReadCore(std::span<uint8_t> buffer) override;
    void WriteCore(std::span<const uint8_t> buffer) override;
    void Dispose(bool disposing) override;
    const uint8_t* Pointer() const { return m_pointer; }

private:
    void CheckOpen() const;

    const uint8_t* m_pointer;
    int64_t m_length;
    int64_t m_position = 0;
    bool m_closed = false;
};

}  // namespace System::IO
