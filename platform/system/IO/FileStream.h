#pragma once
// System::IO::FileStream: a file opened as a seekable byte stream over a file descriptor.
//
// Reads and writes go straight to read(2) and write(2), one call each, so a block transfer costs what
// the system call costs; the buffer size is kept as the stream's setting. The share code is honoured
// among the streams of this process (a second open that the first one's share code does not allow,
// or whose own share code does not allow the first one's access, fails as "being used by another
// process"). Lock and Unlock take POSIX advisory locks on open file descriptions, so a range locked
// through one stream is refused to every other stream, in this process or another.
//
// Begin/End transfers: on a stream opened for asynchronous use the transfer runs on a thread of its
// own and End waits for it; otherwise Begin does the whole transfer before it returns.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "system/IO/AsyncResult.h"
#include "system/IO/FileEnums.h"
#include "system/IO/Stream.h"

namespace System::IO {

// The library's handle object of an open file.
class SafeFileHandle : public System::Object {
    SYSTEM_TYPE(SafeFileHandle, System::Object, "Microsoft.Win32.SafeHandles.SafeFileHandle")
public:
    explicit SafeFileHandle(int fd) : m_fd(fd) {}
    bool IsInvalid() const { return m_fd < 0; }
    int Descriptor() const { return m_fd; }

private:
    int m_fd;
};

class FileStream : public Stream {
    SYSTEM_TYPE(FileStream, Stream, "System.IO.FileStream")
public:
    static constexpr int32_t DefaultBufferSize = 8192;
    using Stream::Dispose;

    // Opens `path` for reading (shared for reading). Throws FileNotFoundException when it does not
    // exist, IOException (with the system's reason) when it cannot be opened.
    explicit FileStream(const std::string& path);
    // Without an access code: write for Append, else read and write. Without a share code: read,
    // or none when the access is write only.
    FileStream(const std::string& path, FileMode mode);
    FileStream(const std::string& path, FileMode mode, FileAccess access);
    FileStream(const std::string& path, FileMode mode, FileAccess access, FileShare share,
               int32_t bufferSize = DefaultBufferSize, bool useAsync = false);
    ~FileStream() override;

    const std::string& Name() const { return m_name; }
    bool IsAsync() const { return m_async; }
    int32_t BufferSize() const { return m_bufferSize; }
    // The descriptor as a pointer-sized value; throws when closed.
    void* Handle() const { return reinterpret_cast<void*>(static_cast<intptr_t>(CheckedFd())); }
    Ref<SafeFileHandle> GetSafeFileHandle() const;

    bool CanRead() const override { return m_fd >= 0 && m_access != FileAccess::Write; }
    bool CanSeek() const override { return m_fd >= 0; }
    bool CanWrite() const override { return m_fd >= 0 && m_access != FileAccess::Read; }
    int64_t Length() override;
    int64_t Position() override;
    void SetPosition(int64_t value) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void SetLength(int64_t value) override;
    void Flush() override;
    void WriteByte(uint8_t value);

    // A buffer the caller does not give: always ArgumentNullException.
    int32_t Read(std::nullptr_t, int32_t offset, int32_t count);
    using Stream::Read;

    // Locks `length` bytes from `position` against every other stream; IOException when any of
    // them is locked already.
    void Lock(int64_t position, int64_t length);
    void Unlock(int64_t position, int64_t length);

    // `buffer` stays shared with the caller: the bytes read arrive in it. `spare`, when given, is a
    // spent result (of any stream) that nothing else holds: the transfer's result is made in it in
    // place of a new object.
    Ref<IAsyncResult> BeginRead(const std::shared_ptr<std::vector<uint8_t>>& buffer, int32_t offset, int32_t count,
                                Ref<AsyncCallback> callback, Ref<Object> state, Ref<IAsyncResult> spare = nullptr);
    Ref<IAsyncResult> BeginWrite(const std::shared_ptr<std::vector<uint8_t>>& buffer, int32_t offset, int32_t count,
                                 Ref<AsyncCallback> callback, Ref<Object> state, Ref<IAsyncResult> spare = nullptr);
    int32_t EndRead(const Ref<IAsyncResult>& result);
    void EndWrite(const Ref<IAsyncResult>& result);

protected:
    int32_t ReadCore(std::span<uint8_t> buffer) override;
    void WriteCore(std::span<const uint8_t> buffer) override;
    void Dispose(bool disposing) override;

private:
    void Open(FileMode mode, FileAccess access, FileShare share);
    int CheckedFd() const;
    void CheckRead() const;
    void CheckWrite() const;
    Ref<IAsyncResult> Begin(bool read, const std::shared_ptr<std::vector<uint8_t>>& buffer, int32_t offset,
                            int32_t count, Ref<AsyncCallback> callback, Ref<Object> state, Ref<IAsyncResult> spare);
    void CloseDescriptor();

    std::string m_name;
    int m_fd = -1;
    FileAccess m_access = FileAccess::Read;
    int32_t m_bufferSize = DefaultBufferSize;
    bool m_async = false;
    int64_t m_appendStart = -1;  // Append mode: the stream may not move before this
    uint64_t m_shareEntry = 0;   // this stream's entry in the table of open files, 0 for none
};

}  // namespace System::IO
