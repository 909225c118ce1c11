/*
 * Writes a file by filling an aside file in the target's folder and renaming it over the target.
 * The constructors open or adopt the folder, check the target and create the aside file; they do
 * not throw for a failed step but keep it in m_refusal or m_openError for Write to report. Any
 * number of Write calls may follow, then one Commit, which closes the descriptor and so ends the
 * object's use. The destructor removes an aside file that was never renamed. The static functions
 * run the whole sequence for content already in memory.
 */
#include "system/IO/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "system/Exception.h"

namespace System::IO {

namespace fs = std::filesystem;

AtomicFile::AtomicFile(const fs::path& path, Flush flush, unsigned mode)
    : m_path(path), m_name(path.filename().string()), m_ownsFolder(true), m_flush(flush), m_mode(mode) {
    // A bare name such as "notes.txt" has an empty parent, which open would reject, so the current
    // folder is named explicitly.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // O_PATH suffices because the descriptor only serves as the base of the later *at calls; it
    // needs no read permission on the folder.
    m_folder = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        m_openError = errno;
        return;
    }
    Open();
}

AtomicFile::AtomicFile(int folder, std::string name, fs::path shown, Flush flush, unsigned mode)
    : m_path(std::move(shown)), m_name(std::move(name)), m_folder(folder), m_flush(flush), m_mode(mode) {
    // For "a/b.txt" the parent is "a" and the name becomes "b.txt"; for "/b.txt" the parent is
    // "/".
    const size_t slash = m_name.find_last_of('/');
    if (slash != std::string::npos) {
        // A path as the name: its folder is opened from the one given and held.
        const std::string parent = slash == 0 ? "/" : m_name.substr(0, slash);
        m_name = m_name.substr(slash + 1);
        m_folder = ::openat(folder, parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // Only a folder opened here is closed by the destructor. One handed in stays the caller's
        // to close.
        m_ownsFolder = true;
        if (m_folder < 0) {
            m_openError = errno;
            return;
        }
    }
    Open();
}

std::string AtomicFile::CheckTarget() const {
    // The name must be a single entry of m_folder. A path ending in '/' has an empty file name and
    // is refused here.
    if (m_name.empty() || m_name == "." || m_name == ".." || m_name.find('/') != std::string::npos) {
        return "cannot write '" + m_path.string() + "': not a file name";
    }
    struct stat info {};
    if (::fstatat(m_folder, m_name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return {};  // not there yet
    // A link is replaced itself, never written through; what it points at stays as it is.
    if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) return {};
    const char* kind = S_ISDIR(info.st_mode)                            ? "a folder"
                       : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                       : S_ISFIFO(info.st_mode)                         ? "a pipe"
                                                                        : "not a regular file";
    return "cannot write '" + m_path.string() + "': it is " + kind + ", which is never replaced";
}

void AtomicFile::Open() {
    m_refusal = CheckTarget();
    if (!m_refusal.empty()) return;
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
        m_fd = ::openat(m_folder, m_aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, m_mode);
        m_openError = m_fd < 0 ? errno : 0;
        // Only a name already taken is worth another try; any other error would meet the next name
        // too.
        if (m_fd < 0 && m_openError != EEXIST) break;
    }
    // After EEXIST the last name tried belongs to someone else's file, so it is forgotten lest the
    // destructor delete it.
    if (m_fd < 0) m_aside.clear();
}

AtomicFile::~AtomicFile() {
    if (m_fd >= 0) ::close(m_fd);
    // The removal goes through m_folder and so must come before that descriptor is closed.
    if (!m_done && !m_aside.empty()) ::unlinkat(m_folder, m_aside.c_str(), 0);
    if (m_ownsFolder && m_folder >= 0) ::close(m_folder);
}

bool AtomicFile::Write(const char* data, std::size_t size, std::string& error) {
    // Both checks run even for a size of zero, which is how Commit learns of a failed
    // construction.
    if (!m_refusal.empty()) {
        error = m_refusal;
        return false;
    }
    if (m_fd < 0) {
        m_error = m_openError;
        error = "cannot write '" + m_path.string() + "': " + std::strerror(m_openError);
        return false;
    }
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // A return of zero counts as EIO, since retrying it could loop forever. A short write is
        // no error: the pointer and size move on and the rest is tried again.
        if (n <= 0) {
            m_error = n < 0 ? errno : EIO;
            error = "cannot write '" + m_path.string() + "': " + std::strerror(n < 0 ? errno : EIO);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        m_size += static_cast<std::size_t>(n);
    }
    return true;
}

bool AtomicFile::Commit(std::string& error) {
    if (!Write(nullptr, 0, error)) return false;
    const bool done = Place(error);
    if (!done && !m_aside.empty()) ::unlinkat(m_folder, m_aside.c_str(), 0);
    // Cleared in both cases: the name was either renamed away or just removed, so the destructor
    // has nothing left to unlink.
    m_aside.clear();
    return done;
}

bool AtomicFile::Place(std::string& error) {
    // The flush comes before the rename, so with ToDisk the target's name does not lead to new
    // content that has not been synced.
    int failure = m_flush == Flush::No || ::fsync(m_fd) == 0 ? 0 : errno;
    // Close can report a late write error, so it counts as a failure too, but an earlier fsync
    // error is the one kept.
    if (::close(m_fd) != 0 && failure == 0) failure = errno;
    // Reset even when close failed, so that the destructor does not close the same number again,
    // which may by then be another file.
    m_fd = -1;
    m_error = failure;
    if (failure != 0) {
        error = "cannot write '" + m_path.string() + "': " + std::strerror(failure);
        return false;
    }
    // Looked at again just before the rename: something put at the target while the bytes were written.
    m_refusal = CheckTarget();
    if (!m_refusal.empty()) {
        error = m_refusal;
        return false;
    }
    if (::renameat(m_folder, m_aside.c_str(), m_folder, m_name.c_str()) != 0) {
        m_error = errno;
        error = "cannot write '" + m_path.string() + "': " + std::strerror(errno);
        return false;
    }
    m_done = true;
    return true;
}

namespace {

[[noreturn]] void Throw(const std::string& error, bool denied) {
    if (denied) throw UnauthorizedAccessException(error);
    throw IOException(error);
}

void WriteWhole(AtomicFile& out, std::string_view bytes) {
    std::string error;
    // Commit does not remember a failed Write, so it may run only after every Write succeeded; the
    // && keeps that order.
    if (out.Write(bytes.data(), bytes.size(), error) && out.Commit(error)) return;
    // A refused target sets no system error number, hence the separate test for it.
    Throw(error, out.Refused() || out.ErrorNumber() == EACCES || out.ErrorNumber() == EPERM);
}

}  // namespace

void AtomicFile::Write(const fs::path& path, std::string_view bytes, Flush flush, unsigned mode) {
    AtomicFile out(path, flush, mode);
    WriteWhole(out, bytes);
}

void AtomicFile::WriteAt(int folder, const std::string& name, const std::string& shown, std::string_view bytes,
                         Flush flush) {
    AtomicFile out(folder, name, shown, flush);
    WriteWhole(out, bytes);
}

bool AtomicFile::TryWrite(const fs::path& path, std::string_view bytes, std::string& error, Flush flush,
                          unsigned mode) {
    AtomicFile out(path, flush, mode);
    return out.Write(bytes.data(), bytes.size(), error) && out.Commit(error);
}

}  // namespace System::IO
