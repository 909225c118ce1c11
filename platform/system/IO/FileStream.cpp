/*
 * Reads, writes, seeks and locks regular files directly on a POSIX descriptor, keeping no data of
 * its own between calls. Opening validates the codes, opens the descriptor, checks the new stream
 * against a process-wide table of open files, and only then truncates or moves to the end. The
 * transfer methods recheck that the descriptor is open and the access fits, then retry interrupted
 * system calls. The Begin methods run the same transfer either inline or on a detached thread, and
 * the matching End method collects the outcome. Closing takes the stream out of the table before
 * the descriptor is released.
 */
#include "system/IO/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "system/Exception.h"

namespace System::IO {
namespace {

// The open files of this process with the access and share codes of each stream on them.
struct ShareEntry {
    uint64_t id;
    FileAccess access;
    FileShare share;
};

// Files are keyed by device and inode rather than by path, so two spellings or hard links of one
// file meet in the same entry list. The lock must be held for any use of the map or the counter.
struct ShareTable {
    std::mutex lock;
    std::map<std::pair<dev_t, ino_t>, std::vector<ShareEntry>> openFiles;
    // Starts at 1 because CloseDescriptor takes entry number 0 to mean that the stream was never
    // registered.
    uint64_t nextId = 1;
};

// Never destroyed: a stream that outlives this file's statics (one a script keeps in a global, closed
// when the VM goes at exit, or one in a static of another file) still closes against a live table.
ShareTable& Shares() {
    static ShareTable* const table = new ShareTable();
    return *table;
}

// Tells whether a stream with this share code tolerates another stream with this access. Share
// Read (1) against access ReadWrite: the read bit is there, the write bit (2) is not, so the
// answer is false. Share None refuses every access.
bool Allows(FileShare share, FileAccess access) {
    const auto bits = static_cast<int32_t>(share);
    const bool read = access != FileAccess::Write;
    const bool write = access != FileAccess::Read;
    return (!read || (bits & 1) != 0) && (!write || (bits & 2) != 0);
}

const char* ModeName(FileMode mode) {
    switch (mode) {
        case FileMode::CreateNew:
            return "CreateNew";
        case FileMode::Create:
            return "Create";
        case FileMode::Open:
            return "Open";
        case FileMode::OpenOrCreate:
            return "OpenOrCreate";
        case FileMode::Truncate:
            return "Truncate";
        case FileMode::Append:
            return "Append";
    }
    return "?";
}

// Turns an errno value from opening into the library's exception. The code comes in as an argument
// because the stat call below may overwrite errno itself.
[[noreturn]] void ThrowOpenError(int err, const std::string& path) {
    switch (err) {
        case ENOENT: {
            struct stat st {};
            const std::string parent =
                path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/'));
            // ENOENT covers both a missing file and a missing directory on the way. For
            // "/a/b/c.txt" the parent "/a/b" is looked up: if that fails the directory is blamed,
            // otherwise the file. A bare name or a path directly under the root leaves an empty
            // parent and is reported as a missing file.
            if (!parent.empty() && ::stat(parent.c_str(), &st) != 0) {
                throw DirectoryNotFoundException("Could not find a part of the path '" + path + "'.");
            }
            throw FileNotFoundException("Could not find file '" + path + "'.");
        }
        case ENOTDIR:
            throw DirectoryNotFoundException("Could not find a part of the path '" + path + "'.");
        case EEXIST:
            throw IOException("The file '" + path + "' already exists.");
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            throw UnauthorizedAccessException("Access to the path '" + path + "' is denied.");
        default:
            throw IOException("cannot open '" + path + "': " + std::strerror(err));
    }
}

}  // namespace

// Opens for reading only and does not enter the share table, so this stream neither refuses other
// streams nor is refused by them.
FileStream::FileStream(const std::string& path) : m_name(path) {
    // Opened without blocking, so a pipe or device put at the path never stalls the caller; only a
    // regular file is read.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        if (errno == ENOENT) throw FileNotFoundException("Could not find file '" + path + "'.");
        throw IOException("cannot open '" + path + "': " + std::strerror(errno));
    }
    struct stat st {};
    // Opening a directory read-only succeeds on POSIX systems, so the type has to be checked on
    // the descriptor afterwards.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool directory = S_ISDIR(st.st_mode);
        ::close(m_fd);
        m_fd = -1;
        throw IOException("cannot open '" + path +
                          "': " + (directory ? "it is a directory" : "it is not a regular file"));
    }
    ::fcntl(m_fd, F_SETFL, 0);
}

// Append must be write-only or Open rejects it, hence the special case. The share code is Read
// here even for Append, whereas the next constructor gives None for the same mode with Write
// access.
FileStream::FileStream(const std::string& path, FileMode mode)
    : FileStream(path, mode, mode == FileMode::Append ? FileAccess::Write : FileAccess::ReadWrite, FileShare::Read) {}

FileStream::FileStream(const std::string& path, FileMode mode, FileAccess access)
    : FileStream(path, mode, access, access == FileAccess::Write ? FileShare::None : FileShare::Read) {}

// The name and buffer size are stored before the body runs, because Open reads them from the
// members instead of taking them as arguments.
FileStream::FileStream(const std::string& path, FileMode mode, FileAccess access, FileShare share, int32_t bufferSize,
                       bool useAsync)
    : m_name(path), m_access(access), m_bufferSize(bufferSize), m_async(useAsync) {
    Open(mode, access, share);
}

// All argument checks come before the first system call, so an invalid request cannot create or
// alter a file.
void FileStream::Open(FileMode mode, FileAccess access, FileShare share) {
    if (m_name.empty()) throw ArgumentException("Empty path name is not legal.");
    if (m_name.find('\0') != std::string::npos) throw ArgumentException("Illegal characters in path.");
    if (static_cast<int32_t>(mode) < 1 || static_cast<int32_t>(mode) > 6) {
        throw ArgumentOutOfRangeException("Enum value was out of legal range.\nParameter name: mode");
    }
    if (static_cast<int32_t>(access) < 1 || static_cast<int32_t>(access) > 3) {
        throw ArgumentOutOfRangeException("Enum value was out of legal range.\nParameter name: access");
    }
    // 0x17 is the sum of the defined share bits 1, 2, 4 and 16. A value containing 8 or anything
    // above 16 has a bit left over after masking and is refused.
    if ((static_cast<int32_t>(share) & ~0x17) != 0) {
        throw ArgumentOutOfRangeException("Enum value was out of legal range.\nParameter name: share");
    }
    if (m_bufferSize <= 0) throw ArgumentOutOfRangeException("Positive number required.\nParameter name: bufferSize");
    const bool writes = access != FileAccess::Read;
    // These modes create, empty or extend a file, which needs write access. Open and OpenOrCreate
    // remain valid with Read.
    if (!writes && (mode == FileMode::Create || mode == FileMode::CreateNew || mode == FileMode::Truncate ||
                    mode == FileMode::Append)) {
        throw ArgumentException(std::string("Combining FileMode: ") + ModeName(mode) +
                                " with FileAccess: Read is invalid.");
    }
    if (mode == FileMode::Append && access != FileAccess::Write) {
        throw ArgumentException("Append access can be requested only in write-only mode.");
    }

    int flags = O_CLOEXEC | (access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR);
    switch (mode) {
        case FileMode::CreateNew:
            // With O_EXCL the system tests for the file and creates it in one step, so two callers
            // cannot both believe they made it.
            flags |= O_CREAT | O_EXCL;
            break;
        case FileMode::Create:
        case FileMode::OpenOrCreate:
        case FileMode::Append:
            flags |= O_CREAT;
            break;
        case FileMode::Open:
        case FileMode::Truncate:
            break;
    }
    // Truncation waits until the share check has passed, so a refused open changes nothing.
    // Without blocking and a regular file only: a pipe or device at the path is neither waited on nor used.
    const int fd = ::open(m_name.c_str(), flags | O_NONBLOCK, 0666);
    if (fd < 0) ThrowOpenError(errno, m_name);
    struct stat st {};
    // The check uses the descriptor, not the path, so st describes the file actually opened even
    // if the path is renamed meanwhile. Its device and inode also form the table key below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw UnauthorizedAccessException("Access to the path '" + m_name + "' is denied.");
    }
    ::fcntl(fd, F_SETFL, flags & O_APPEND);
    {
        ShareTable& shares = Shares();
        std::lock_guard guard(shares.lock);
        // Indexing creates an empty list for the first stream on a file; the loop then finds no
        // conflict and the entry is added.
        auto& entries = shares.openFiles[{st.st_dev, st.st_ino}];
        for (const ShareEntry& other : entries) {
            // Both directions must agree: each earlier stream has to tolerate the new access, and
            // the new stream has to tolerate each earlier access. If a writer is open with share
            // Read, a reader that shares only Read is still refused, because it does not allow the
            // writer; with share ReadWrite it gets in.
            if (!Allows(other.share, access) || !Allows(share, other.access)) {
                if (entries.empty()) shares.openFiles.erase({st.st_dev, st.st_ino});
                ::close(fd);
                throw IOException("The process cannot access the file '" + m_name +
                                  "' because it is being used by another process.");
            }
        }
        // Checking and registering happen under one lock, so two opens at the same moment cannot
        // both pass and then conflict.
        m_shareEntry = shares.nextId++;
        entries.push_back({m_shareEntry, access, share});
    }
    m_fd = fd;
    if (mode == FileMode::Create || mode == FileMode::Truncate) {
        if (::ftruncate(m_fd, 0) != 0) {
            // errno is saved first because closing may change it. The explicit close is needed
            // because a destructor does not run for an object whose constructor throws; without it
            // the descriptor and the table entry would remain.
            const int err = errno;
            CloseDescriptor();
            throw IOException("cannot truncate '" + m_name + "': " + std::strerror(err));
        }
    }
    // Remembers the length at opening as the floor for this stream. Seek and SetLength refuse to
    // go below it, which protects the content that was there before.
    if (mode == FileMode::Append) m_appendStart = Seek(0, SeekOrigin::End);
}

FileStream::~FileStream() { CloseDescriptor(); }

// Shared by Dispose, the destructor and a failed truncation. Setting the descriptor to -1 makes
// further calls do nothing.
void FileStream::CloseDescriptor() {
    if (m_fd < 0) return;
    if (m_shareEntry != 0) {
        struct stat st {};
        ShareTable& shares = Shares();
        std::lock_guard guard(shares.lock);
        // The key is read back from the descriptor, so this has to happen while it is still open.
        // Removing the entry before closing also matters because the system may reuse an inode
        // number once a deleted file's last descriptor is gone.
        if (::fstat(m_fd, &st) == 0) {
            auto it = shares.openFiles.find({st.st_dev, st.st_ino});
            if (it != shares.openFiles.end()) {
                std::erase_if(it->second, [&](const ShareEntry& e) { return e.id == m_shareEntry; });
                // Drops the file's key with its last stream, so the map holds only files that are
                // open.
                if (it->second.empty()) shares.openFiles.erase(it);
            }
        }
        m_shareEntry = 0;
    }
    ::close(m_fd);
    m_fd = -1;
}

void FileStream::Dispose(bool disposing) {
    CloseDescriptor();
    Stream::Dispose(disposing);
}

// Gate for the operations that need the descriptor: after closing they throw
// ObjectDisposedException instead of passing -1 to the system.
int FileStream::CheckedFd() const {
    if (m_fd < 0) throw ObjectDisposedException("Cannot access a closed file.");
    return m_fd;
}

// Every read and write passes here: what CanRead and CanWrite say of an open stream is read straight
// from the access, with no call through the stream's table (no kind of stream is built on this one).
void FileStream::CheckRead() const {
    CheckedFd();
    if (m_access == FileAccess::Write) throw NotSupportedException("Stream does not support reading.");
}

void FileStream::CheckWrite() const {
    CheckedFd();
    if (m_access == FileAccess::Read) throw NotSupportedException("Stream does not support writing.");
}

// Wraps the stream's own descriptor number, not a duplicate of it.
Ref<SafeFileHandle> FileStream::GetSafeFileHandle() const { return MakeRef<SafeFileHandle>(CheckedFd()); }

int64_t FileStream::Length() {
    struct stat st {};
    if (::fstat(CheckedFd(), &st) != 0) throw IOException("cannot stat '" + m_name + "': " + std::strerror(errno));
    return static_cast<int64_t>(st.st_size);
}

// The position lives in the system's file offset, with no copy in the object. A relative seek by
// zero reports it without moving it.
int64_t FileStream::Position() {
    const off_t at = ::lseek(CheckedFd(), 0, SEEK_CUR);
    if (at < 0) throw IOException("cannot tell the position in '" + m_name + "': " + std::strerror(errno));
    return static_cast<int64_t>(at);
}

void FileStream::SetPosition(int64_t value) {
    if (value < 0) throw ArgumentOutOfRangeException("Non-negative number required.\nParameter name: value");
    Seek(value, SeekOrigin::Begin);
}

// Moves the file offset and returns the new absolute position. Positions past the end are
// accepted; the file grows only when something is written there.
int64_t FileStream::Seek(int64_t offset, SeekOrigin origin) {
    int whence = SEEK_SET;
    switch (origin) {
        case SeekOrigin::Begin:
            whence = SEEK_SET;
            break;
        case SeekOrigin::Current:
            whence = SEEK_CUR;
            break;
        case SeekOrigin::End:
            whence = SEEK_END;
            break;
        default:
            throw ArgumentException("Invalid seek origin.");
    }
    const int fd = CheckedFd();
    // The old position matters only for an append stream, whose move may have to be undone, so
    // other streams save the extra system call.
    const off_t before = m_appendStart >= 0 ? ::lseek(fd, 0, SEEK_CUR) : 0;
    const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence);
    if (at < 0) {
        if (errno == EINVAL) {
            throw IOException("An attempt was made to move the position before the beginning of the stream.");
        }
        throw IOException("cannot seek in '" + m_name + "': " + std::strerror(errno));
    }
    // The target of a relative seek is known only once it has been made, so the move is done first
    // and taken back if it lands too low. With a floor of 100 and the position at 120, Seek(-30,
    // Current) lands on 90, is put back to 120 and throws.
    if (m_appendStart >= 0 && at < m_appendStart) {
        ::lseek(fd, before, SEEK_SET);
        throw IOException(
            "Unable seek backward to overwrite data that previously existed in a file opened in Append mode.");
    }
    return static_cast<int64_t>(at);
}

// Cuts or extends the file without moving the position. For an append stream opened at 100 bytes,
// 100 is the smallest length accepted.
void FileStream::SetLength(int64_t value) {
    if (value < 0) throw ArgumentOutOfRangeException("Non-negative number required.\nParameter name: value");
    CheckWrite();
    if (m_appendStart >= 0 && value < m_appendStart) {
        throw IOException("Unable to truncate data that previously existed in a file opened in Append mode.");
    }
    if (::ftruncate(m_fd, static_cast<off_t>(value)) != 0) {
        throw IOException("cannot set the length of '" + m_name + "': " + std::strerror(errno));
    }
}

// Writes go straight to the system, so nothing is pending here; the call only insists that the
// stream is open. It does not force data onto the disk.
void FileStream::Flush() { CheckedFd(); }

// Makes one successful read call, which may deliver fewer bytes than asked for; 0 means the end of
// the file or an empty buffer. Callers needing a full buffer must loop.
int32_t FileStream::ReadCore(std::span<uint8_t> buffer) {
    CheckRead();
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer.data(), buffer.size());
        if (got >= 0) return static_cast<int32_t>(got);
        if (errno != EINTR) throw IOException("cannot read '" + m_name + "': " + std::strerror(errno));
    }
}

void FileStream::WriteCore(std::span<const uint8_t> buffer) {
    CheckWrite();
    size_t done = 0;
    // The system may take only part of the data. With 10 bytes of which 4 are accepted, done
    // becomes 4 and the next call offers the remaining 6. If a later call fails, the bytes already
    // written stay in the file.
    while (done < buffer.size()) {
        const ssize_t put = ::write(m_fd, buffer.data() + done, buffer.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            throw IOException("cannot write '" + m_name + "': " + std::strerror(errno));
        }
        done += static_cast<size_t>(put);
    }
}

void FileStream::WriteByte(uint8_t value) { WriteCore(std::span<const uint8_t>(&value, 1)); }

// Chosen by overload resolution when the buffer argument is a literal null, so it throws whatever
// the other arguments are.
int32_t FileStream::Read(std::nullptr_t, int32_t, int32_t) {
    throw ArgumentNullException("Buffer cannot be null.\nParameter name: array");
}

namespace {

[[noreturn]] void ThrowLockRange() {
    throw ArgumentOutOfRangeException("Non-negative number required.\nParameter name: position or length");
}

}  // namespace

// Asks for an advisory lock on a byte range and fails at once if another holder conflicts, rather
// than waiting.
void FileStream::Lock(int64_t position, int64_t length) {
    if (position < 0 || length < 0) ThrowLockRange();
    const int fd = CheckedFd();
    // Zeroing the whole structure also clears l_pid, which the F_OFD commands require to be 0.
    struct flock lock {};
    // The system grants a write lock only on a descriptor open for writing, so a read-only stream
    // takes a shared read lock.
    lock.l_type = CanWrite() ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(position);
    lock.l_len = static_cast<off_t>(length);
    if (length == 0) return;  // a zero length would mean "to the end of the file" to the system
    // This kind of lock belongs to the open file description and not to the process, so two
    // streams in one process can conflict, and closing an unrelated descriptor of the same file
    // does not release it.
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        if (errno == EAGAIN || errno == EACCES) {
            throw IOException("The process cannot access the file '" + m_name +
                              "' because another process has locked a portion of the file.");
        }
        throw IOException("cannot lock '" + m_name + "': " + std::strerror(errno));
    }
}

void FileStream::Unlock(int64_t position, int64_t length) {
    if (position < 0 || length < 0) ThrowLockRange();
    const int fd = CheckedFd();
    // Mirrors Lock, which takes nothing for a zero length; passing 0 on would release everything
    // from the position to the end of the file.
    if (length == 0) return;
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(position);
    lock.l_len = static_cast<off_t>(length);
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        throw IOException("cannot unlock '" + m_name + "': " + std::strerror(errno));
    }
}

// Common body of BeginRead and BeginWrite. Bad arguments, a closed stream or the wrong access
// throw from here directly; failures of the transfer itself go into the result.
Ref<IAsyncResult> FileStream::Begin(bool read, const std::shared_ptr<std::vector<uint8_t>>& buffer, int32_t offset,
                                    int32_t count, Ref<AsyncCallback> callback, Ref<Object> state,
                                    Ref<IAsyncResult> spare) {
    if (!buffer) throw ArgumentNullException("Buffer cannot be null.\nParameter name: array");
    if (offset < 0 || count < 0) throw ArgumentOutOfRangeException("Non-negative number required.");
    // Widening before adding keeps two large int32 values from overflowing. For a 10-byte buffer,
    // offset 6 with count 4 just fits, while count 5 makes 11 and throws.
    if (static_cast<size_t>(offset) + static_cast<size_t>(count) > buffer->size()) {
        throw ArgumentException("Offset and length were out of bounds for the array.");
    }
    if (read) {
        CheckRead();
    } else {
        CheckWrite();
    }
    Ref<IAsyncResult> result;
    // A caller may hand back an earlier result to save an allocation. It is restarted only if it
    // reports itself spent; otherwise a new one is made.
    if (spare && spare->Spent()) {
        result = std::move(spare);
        result->Restart(this, std::move(state), read);
    } else {
        result = MakeRef<IAsyncResult>(this, std::move(state), read);
    }
    if (!m_async) {
        // The whole transfer happens here, before Begin returns.
        int32_t done = 0;
        std::exception_ptr failure;
        try {
            if (read) {
                done = ReadCore(std::span<uint8_t>(buffer->data() + offset, static_cast<size_t>(count)));
            } else {
                WriteCore(std::span<const uint8_t>(buffer->data() + offset, static_cast<size_t>(count)));
                done = count;
            }
        } catch (...) {
            // Kept for the result, so an inline transfer that fails does not throw out of Begin
            // and the callback still runs.
            failure = std::current_exception();
        }
        // The result is completed before the callback is invoked, on the caller's own thread, so a
        // callback may end the operation right away.
        result->CompleteSynchronously(done, std::move(failure));
        if (callback) callback->Invoke(*result);
        return result;
    }
    // The transfer holds the stream and the buffer until it is done.
    Ref<FileStream> self(this);
    // The packaged task stores either the byte count or the exception in its future, so a failing
    // transfer does not escape the thread and end the process. The access check runs again inside
    // the transfer, so a stream closed in the meantime fails there.
    std::packaged_task<int32_t()> task([self, buffer, offset, count, read]() -> int32_t {
        if (read) return self->ReadCore(std::span<uint8_t>(buffer->data() + offset, static_cast<size_t>(count)));
        self->WriteCore(std::span<const uint8_t>(buffer->data() + offset, static_cast<size_t>(count)));
        return count;
    });
    // The outcome is attached before the thread starts, so the callback cannot meet a result that
    // has none.
    result->SetOutcome(task.get_future().share());
    // Nothing joins this thread, so it owns the task and holds its own references to the callback
    // and the result. The lambda is mutable because running the packaged task changes it. The
    // callback runs here, after the transfer has finished.
    std::thread([task = std::move(task), callback, result]() mutable {
        task();
        if (callback) callback->Invoke(*result);
    }).detach();
    return result;
}

Ref<IAsyncResult> FileStream::BeginRead(const std::shared_ptr<std::vector<uint8_t>>& buffer, int32_t offset,
                                        int32_t count, Ref<AsyncCallback> callback, Ref<Object> state,
                                        Ref<IAsyncResult> spare) {
    return Begin(true, buffer, offset, count, std::move(callback), std::move(state), std::move(spare));
}

Ref<IAsyncResult> FileStream::BeginWrite(const std::shared_ptr<std::vector<uint8_t>>& buffer, int32_t offset,
                                         int32_t count, Ref<AsyncCallback> callback, Ref<Object> state,
                                         Ref<IAsyncResult> spare) {
    return Begin(false, buffer, offset, count, std::move(callback), std::move(state), std::move(spare));
}

int32_t FileStream::EndRead(const Ref<IAsyncResult>& result) {
    if (!result) throw ArgumentNullException("Value cannot be null.\nParameter name: asyncResult");
    // A result is accepted only by the stream that started it and only for the same direction, so
    // a write cannot be ended as a read.
    if (result->Owner() != this || !result->IsRead()) {
        throw ArgumentException("IAsyncResult object did not come from the corresponding async method on this type.");
    }
    return result->Collect();
}

void FileStream::EndWrite(const Ref<IAsyncResult>& result) {
    if (!result) throw ArgumentNullException("Value cannot be null.\nParameter name: asyncResult");
    if (result->Owner() != this || result->IsRead()) {
        throw ArgumentException("IAsyncResult object did not come from the corresponding async method on this type.");
    }
    // The count is dropped because a write that succeeds has transferred everything asked for.
    result->Collect();
}

}  // namespace System::IO
