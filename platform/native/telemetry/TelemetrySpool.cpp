#include "native/telemetry/TelemetrySpool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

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

// Writes `data` to `file` (appending or replacing) and syncs it before closing. The spool holds
// the device id, so the file is the owner's only (also one left by an earlier run with wider rights).
void WriteFile(const std::filesystem::path& file, const std::string& data, bool append) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
    const int fd = ::open(file.c_str(), flags, 0600);
    if (fd < 0) Fail("cannot open", file);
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
    WriteFile(m_file, Join(lines, 0), true);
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
    const std::filesystem::path temp = m_file.string() + ".tmp";
    WriteFile(temp, Join(lines, std::min(count, lines.size())), false);
    std::error_code ec;
    std::filesystem::rename(temp, m_file, ec);
    if (ec) throw std::runtime_error("telemetry spool " + m_file.string() + ": cannot replace: " + ec.message());
}

}  // namespace Velmora::Telemetry
