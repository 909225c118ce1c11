/*
 * Opens files for appending and judges them by the opened descriptor, not by a second look at the
 * name. The errno from OpenOwn goes to IsForeign, which tells a caller whether CreateEmpty may
 * replace the file.
 */
#include "system/IO/AppendFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace System::IO::AppendFile {

namespace {
// O_NONBLOCK keeps the open from waiting when the name is a pipe without a reader.
constexpr int kAppendFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
}

bool IsOwn(const struct stat& info) { return S_ISREG(info.st_mode) && info.st_nlink == 1; }

int OpenOwn(int folder, const char* name, bool create, unsigned mode) {
    const int fd = ::openat(folder, name, kAppendFlags | (create ? O_CREAT : 0), static_cast<mode_t>(mode));
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved because close may overwrite errno, which callers read.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (!IsOwn(info)) {
        ::close(fd);
        errno = S_ISREG(info.st_mode) ? EMLINK : EINVAL;
        return -1;
    }
    return fd;
}

bool IsForeign(int error) { return error == ELOOP || error == EMLINK; }

int CreateEmpty(int folder, const char* name, unsigned mode) {
    // A missing name is fine. A folder passes too, and the O_EXCL create below then fails on it.
    if (::unlinkat(folder, name, 0) != 0 && errno != ENOENT && errno != EISDIR) return -1;
    return ::openat(folder, name, kAppendFlags | O_CREAT | O_EXCL, static_cast<mode_t>(mode));
}

}  // namespace System::IO::AppendFile
