#include "system/IO/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/Exception.h"

namespace System::IO {

FileStream::FileStream(const std::string& path) : m_name(path) {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        if (errno == ENOENT) throw FileNotFoundException("Could not find file '" + path + "'.");
        throw IOException("cannot open '" + path + "': " + std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(m_fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        throw IOException("cannot open '" + path + "': it is a directory");
    }
}

FileStream::~FileStream() {
    if (m_fd >= 0) ::close(m_fd);
}

void FileStream::Dispose(bool disposing) {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    Stream::Dispose(disposing);
}

int FileStream::CheckedFd() const {
    if (m_fd < 0) throw ObjectDisposedException("Cannot access a closed file.");
    return m_fd;
}

int64_t FileStream::Length() {
    struct stat st {};
    if (::fstat(CheckedFd(), &st) != 0) throw IOException("cannot stat '" + m_name + "': " + std::strerror(errno));
    return static_cast<int64_t>(st.st_size);
}

int64_t FileStream::Position() {
    const off_t at = ::lseek(CheckedFd(), 0, SEEK_CUR);
    if (at < 0) throw IOException("cannot tell the position in '" + m_name + "': " + std::strerror(errno));
    return static_cast<int64_t>(at);
}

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
    const off_t at = ::lseek(CheckedFd(), static_cast<off_t>(offset), whence);
    if (at < 0) {
        if (errno == EINVAL) {
            throw IOException("An attempt was made to move the position before the beginning of the stream.");
        }
        throw IOException("cannot seek in '" + m_name + "': " + std::strerror(errno));
    }
    return static_cast<int64_t>(at);
}

int32_t FileStream::ReadCore(std::span<uint8_t> buffer) {
    const int fd = CheckedFd();
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got >= 0) return static_cast<int32_t>(got);
        if (errno != EINTR) throw IOException("cannot read '" + m_name + "': " + std::strerror(errno));
    }
}

void FileStream::WriteCore(std::span<const uint8_t>) {
    throw NotSupportedException("Stream does not support writing.");
}

void FileStream::SetLength(int64_t) { throw NotSupportedException("Stream does not support writing."); }

}  // namespace System::IO
