#include "native/telemetry/TelemetrySpool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "system/IO/AtomicFile.h"

namespace Velmora::Telemetry {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& file) {
    throw std::runtime_error("telemetry spool " + file.string() + ": " + what + ": " + std::strerror(errno));
}

// Writes all of `data` to `fd`, retrying short writes and interrupted calls.
void WriteAll(int fd, const std::string& data, const std::filesystem::path& file) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("write failed", file);
        }
        done += static_cast<std::size_t>(n);
    }
}

// Appends `data` to `file` and syncs it before closing. The spool holds the device id, so the file is
// the owner's only (also one left by an earlier run with wider rights); a link or anything but a
// regular file at its name is never written through.
void AppendFile(const std::filesystem::path& file, const std::string& data) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) Fail("cannot open", file);
    try {
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            errno = EINVAL;
            Fail("not a regular file", file);
        }
        if (::fchmod(fd, 0600) != 0) Fail("cannot restrict", file);
        WriteAll(fd, data, file);
        if (::fdatasync(fd) != 0) Fail("sync failed", file);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

std::string Join(const std::vector<std::string>& lines, std::size_t from) {
    std::string data;
    for (std::size_t i = from; i < lines.size(); ++i) {
        data += lines[i];
        data += '\n';
    }
    return data;
}

}  // namespace

void TelemetrySpool::Append(const std::vector<std::string>& lines) const {
    if (lines.empty()) return;
    std::error_code ec;
    if (std::filesystem::create_directories(m_file.parent_path(), ec)) {
        std::filesystem::permissions(m_file.parent_path(), std::filesystem::perms::owner_all, ec);
    }
    AppendFile(m_file, Join(lines, 0));
}

std::vector<std::string> TelemetrySpool::ReadAll() const {
    std::vector<std::string> lines;
    std::ifstream in(m_file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> TelemetrySpool::ReadFront(std::size_t maxLines) const {
    std::vector<std::string> lines = ReadAll();
    if (lines.size() > maxLines) lines.resize(maxLines);
    return lines;
}

void TelemetrySpool::DropFront(std::size_t count) const {
    if (count == 0) return;
    const std::vector<std::string> lines = ReadAll();
    std::string error;
    if (!System::IO::AtomicFile::TryWrite(m_file, Join(lines, std::min(count, lines.size())), error,
                                          System::IO::AtomicFile::Flush::ToDisk, 0600)) {
        throw std::runtime_error("telemetry spool: " + error);
    }
}

}  // namespace Velmora::Telemetry
