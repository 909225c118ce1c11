#include "native/telemetry/TelemetrySpool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "system/IO/AppendFile.h"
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
// the owner's only (also one left by an earlier run with wider rights). A link at its name (symbolic, or
// a hard link: another name leads to the file) is never written through: the name gets a new file of
// its own, and what the link led to stays untouched. Anything else that is not a regular file is refused.
void AppendFile(const std::filesystem::path& file, const std::string& data) {
    namespace Append = System::IO::AppendFile;
    int fd = Append::OpenOwn(AT_FDCWD, file.c_str(), true, 0600);
    if (fd < 0 && Append::IsForeign(errno)) fd = Append::CreateEmpty(AT_FDCWD, file.c_str(), 0600);
    if (fd < 0) Fail(errno == EINVAL ? "not a regular file" : "cannot open", file);
    try {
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

// Only the spool's own file is read: what a link at its name leads to is never sent (the next append
// gives the name a file of its own).
std::vector<std::string> TelemetrySpool::ReadAll() const {
    std::vector<std::string> lines;
    const int fd = ::open(m_file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return lines;
    struct stat info {};
    std::string data;
    if (::fstat(fd, &info) == 0 && System::IO::AppendFile::IsOwn(info)) {
        char block[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, block, sizeof block);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            data.append(block, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    for (std::size_t begin = 0; begin < data.size();) {
        std::size_t end = data.find('\n', begin);
        if (end == std::string::npos) end = data.size();
        if (end > begin) lines.push_back(data.substr(begin, end - begin));
        begin = end + 1;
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
