/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target. Write
 * passes its path on to WriteAt, which does all steps in order: create, write, flush if asked,
 * close, rename. A failure at any step after creation removes the temporary file before Fail
 * throws.
 */
#include "update/downloader/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "system/Exception.h"

namespace Downloader {
namespace {

[[noreturn]] void Fail(const std::string& path, const char* what, int error) {
    const std::string message = std::string(what) + " \"" + path + "\": " + std::strerror(error);
    if (error == EACCES || error == EPERM) throw System::UnauthorizedAccessException(message);
    throw System::IO::IOException(message);
}

}  // namespace

void AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, Flush flush) {
    WriteAt(AT_FDCWD, path.string(), path.string(), bytes, flush);
}

void AtomicFile::WriteAt(int folder, const std::string& name, const std::string& shown, std::string_view bytes,
                         Flush flush) {
    std::random_device device;
    // The temporary name extends the target's, so both are in the same folder, as a rename within
    // one file system requires. With O_EXCL a name already taken fails instead of overwriting
    // another writer's file.
    const std::string temp = name + "." + std::to_string(device()) + ".tmp";
    const int fd = ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Fail(shown, "Could not write", errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            ::unlinkat(folder, temp.c_str(), 0);
            Fail(shown, "Could not write", error);
        }
        // write may accept fewer bytes than asked, so the loop continues from where it stopped.
        done += static_cast<std::size_t>(n);
    }
    // errno is captured right after each call because the next one may overwrite it. A skipped
    // flush counts as success.
    const int synced = flush == Flush::No || ::fsync(fd) == 0 ? 0 : errno;
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (synced != 0 || closed != 0) {
        const int error = synced != 0 ? synced : closed;
        ::unlinkat(folder, temp.c_str(), 0);
        Fail(shown, "Could not flush", error);
    }
    if (::renameat(folder, temp.c_str(), folder, name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(folder, temp.c_str(), 0);
        Fail(shown, "Could not replace", error);
    }
}

}  // namespace Downloader
