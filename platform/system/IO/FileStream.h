#pragma once
// System::IO::FileStream: an ordinary file opened for reading, over a file descriptor. Each Read is
// one read(2) call, so the stream adds nothing to the system's own cost.

#include <string>

#include "system/IO/Stream.h"

namespace System::IO {

class FileStream : public Stream {
    SYSTEM_TYPE(FileStream, Stream, "System.IO.FileStream")
public:
    using Stream::Dispose;
    // Opens `path` for reading. Throws FileNotFoundException when it does not exist, IOException
    // (with the system's reason) when it cannot be opened.
    explicit FileStream(const std::string& path);
    ~FileStream() override;

    const std::string& Name() const { return m_name; }

    bool CanRead() const override { return m_fd >= 0; }
    bool CanSeek() const override { return m_fd >= 0; }
    bool CanWrite() const override { return false; }
    int64_t Length() override;
    int64_t Position() override;
    void SetPosition(int64_t value) override { Seek(value, SeekOrigin::Begin); }
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t value) override;
    void Flush() override {}

protected:
    int32_t ReadCore(std::span<uint8_t> buffer) override;
    void WriteCore(std::span<const uint8_t> buffer) override;
    void Dispose(bool disposing) override;

private:
    int CheckedFd() const;

    std::string m_name;
    int m_fd = -1;
};

}  // namespace System::IO
