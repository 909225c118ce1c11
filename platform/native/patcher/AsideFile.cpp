/*
 * Writes and copies whole files through AsideFile. Both copies open their source, prepare the
 * aside file and hand over to CopyInto, which commits only once the source has been read to its
 * end. Failures come back as false with `error` set.
 */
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

bool WriteAside(const fs::path& path, const std::string& bytes, std::string& error) {
    return AsideFile::TryWrite(path, bytes, error);
}

namespace {

// Copies the open file `in` (closed here) into `out`.
bool CopyInto(int in, AsideFile& out, const fs::path& shownFrom, const fs::path& shownTo, std::string& error) {
    std::vector<char> block(65536);
    for (;;) {
        const ssize_t n = ::read(in, block.data(), block.size());
        // A signal interrupted the read before it delivered anything, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) break;
        if (n < 0) {
            // The message is built before the close, which could overwrite errno.
            error = "cannot copy '" + shownFrom.string() + "' to '" + shownTo.string() + "': " + std::strerror(errno);
            ::close(in);
            return false;
        }
        // Writes just the `n` bytes read, since a block may come back partly filled.
        if (!out.Write(block.data(), static_cast<std::size_t>(n), error)) {
            ::close(in);
            return false;
        }
    }
    ::close(in);
    // Reached only at the end of the source; the failing paths above return without committing.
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
        // ELOOP is how O_NOFOLLOW reports that the last component is a symbolic link, so that case
        // gets its own wording.
        error = "cannot read '" + shownFrom.string() +
                (errno == ELOOP ? std::string("': it is a symbolic link, which is never followed")
                                : "': " + std::string(std::strerror(errno)));
        return false;
    }
    struct stat info {};
    // Asks about the open descriptor, not the name, so the file examined is the very one that gets
    // read, even if the name is replaced in between.
    if (::fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "cannot read '" + shownFrom.string() + "': it is not a regular file";
        ::close(in);
        return false;
    }
    AsideFile out(toFolder, toName, shownTo);
    return CopyInto(in, out, shownFrom, shownTo, error);
}

}  // namespace Velmora::Patcher
