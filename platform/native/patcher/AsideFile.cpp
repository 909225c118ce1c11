#include "native/patcher/AsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

namespace Velmora::Patcher {

namespace fs = std::filesystem;

AsideFile::AsideFile(const fs::path& path) : m_path(path), m_name(path.filename().string()), m_ownsFolder(true) {
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    m_folder = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        m_openError = errno;
        return;
    }
    Open();
}

AsideFile::AsideFile(int folder, std::string name, fs::path shown)
    : m_path(std::move(shown)), m_name(std::move(name)), m_folder(folder) {
    Open();
}

void AsideFile::Open() {
    std::random_device device;
    // A fresh name each try: O_EXCL refuses an existing file and O_NOFOLLOW a link, so a name planted
    // in the folder beforehand is never written through.
    for (int attempt = 0; attempt < 8 && m_fd < 0; ++attempt) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on the chained "." + name form.
        std::string name = ".";
        name += m_name;
        name += '.';
        name += std::to_string(device());
        name += ".tmp";
        m_aside = name;
        m_fd = ::openat(m_folder, m_aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        m_openError = m_fd < 0 ? errno : 0;
        if (m_fd < 0 && m_openError != EEXIST) break;
    }
    if (m_fd < 0) m_aside.clear();
}

AsideFile::~AsideFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_done && !m_aside.empty()) ::unlinkat(m_folder, m_aside.c_str(), 0);
    if (m_ownsFolder && m_folder >= 0) ::close(m_folder);
}

bool AsideFile::Write(const char* data, std::size_t size, std::string& error) {
    if (m_fd < 0) {
        error = "cannot write '" + m_path.string() + "': " + std::strerror(m_openError);
        return false;
    }
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write '" + m_path.string() + "': " + std::strerror(n < 0 ? errno : EIO);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool AsideFile::Commit(std::string& error) {
    if (m_fd < 0) {
        error = "cannot write '" + m_path.string() + "': " + std::strerror(m_openError);
        return false;
    }
    int failure = ::fsync(m_fd) == 0 ? 0 : errno;
    if (::close(m_fd) != 0 && failure == 0) failure = errno;
    m_fd = -1;
    if (failure == 0 && ::renameat(m_folder, m_aside.c_str(), m_folder, m_name.c_str()) != 0) failure = errno;
    if (failure != 0) {
        error = "cannot write '" + m_path.string() + "': " + std::strerror(failure);
        return false;
    }
    m_done = true;
    return true;
}

bool WriteAside(const fs::path& path, const std::string& bytes, std::string& error) {
    AsideFile out(path);
    return out.Write(bytes.data(), bytes.size(), error) && out.Commit(error);
}

namespace {

// Copies the open file `in` (closed here) into `out`.
bool CopyInto(int in, AsideFile& out, const fs::path& shownFrom, const fs::path& shownTo, std::string& error) {
    std::vector<char> block(65536);
    for (;;) {
        const ssize_t n = ::read(in, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) break;
        if (n < 0) {
            error = "cannot copy '" + shownFrom.string() + "' to '" + shownTo.string() + "': " + std::strerror(errno);
            ::close(in);
            return false;
        }
        if (!out.Write(block.data(), static_cast<std::size_t>(n), error)) {
            ::close(in);
            return false;
        }
    }
    ::close(in);
    return out.Commit(error);
}

}  // namespace

bool CopyAside(const fs::path& from, const fs::path& to, std::string& error) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = "cannot read '" + from.string() + "': " + std::strerror(errno);
        return false;
    }
    AsideFile out(to);
    return CopyInto(in, out, from, to, error);
}

bool CopyAside(int fromFolder, const std::string& fromName, const fs::path& shownFrom, int toFolder,
               const std::string& toName, const fs::path& shownTo, std::string& error) {
    // Never blocks on opening a pipe or a device put there; only a regular file is read.
    const int in = ::openat(fromFolder, fromName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        error = "cannot read '" + shownFrom.string() +
                (errno == ELOOP ? std::string("': it is a symbolic link, which is never followed")
                                : "': " + std::string(std::strerror(errno)));
        return false;
    }
    struct stat info {};
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "cannot read '" + shownFrom.string() + "': it is not a regular file";
        ::close(in);
        return false;
    }
    AsideFile out(toFolder, toName, shownTo);
    return CopyInto(in, out, shownFrom, shownTo, error);
}

}  // namespace Velmora::Patcher
