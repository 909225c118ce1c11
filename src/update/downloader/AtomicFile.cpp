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

[[noreturn]] void Fail(const std::filesystem::path& path, const char* what, int error) {
    const std::string message = std::string(what) + " \"" + path.string() + "\": " + std::strerror(error);
    if (error == EACCES || error == EPERM) throw System::UnauthorizedAccessException(message);
    throw System::IO::IOException(message);
}

}  // namespace

void AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, Flush flush) {
    std::random_device device;
    const std::filesystem::path temp = path.string() + "." + std::to_string(device()) + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) Fail(path, "Could not write", errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            Fail(path, "Could not write", error);
        }
        done += static_cast<std::size_t>(n);
    }
    const int synced = flush == Flush::No || ::fsync(fd) == 0 ? 0 : errno;
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (synced != 0 || closed != 0) {
        const int error = synced != 0 ? synced : closed;
        ::unlink(temp.c_str());
        Fail(path, "Could not flush", error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        Fail(path, "Could not replace", error);
    }
}

}  // namespace Downloader
