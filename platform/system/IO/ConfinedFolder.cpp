#include "system/IO/ConfinedFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace System::IO {
namespace {

namespace fs = std::filesystem;

// Set once the kernel has no openat2 (older than 5.6) or a sandbox's filter refuses it: from then on
// OpenBeneath fails at once with ENOSYS, and Parent opens its folders through OpenAndConfirm.
std::atomic<bool> g_noOpenat2{false};

// `path` opened beneath `dir`: no "..", no absolute link and no link that leaves it, decided by the
// kernel in the same call that opens it. ENOSYS when the kernel cannot do it.
int OpenBeneath(int dir, const char* path, int flags) {
    if (g_noOpenat2.load(std::memory_order_relaxed)) {
        errno = ENOSYS;
        return -1;
    }
    open_how how{};
    how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    for (;;) {
        const long fd = ::syscall(SYS_openat2, dir, path, &how, sizeof how);
        if (fd >= 0) return static_cast<int>(fd);
        if (errno == ENOSYS || errno == EPERM) {
            g_noOpenat2.store(true, std::memory_order_relaxed);
            errno = ENOSYS;
            return -1;
        }
        if (errno != EINTR && errno != EAGAIN) return -1;
    }
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// True when the folder open as `fd` is `dir` or lies below it: its chain of ".." reaches `dir` before
// the top of the file system.
bool Beneath(int fd, int dir) {
    struct stat top {};
    if (::fstat(dir, &top) != 0) return false;
    int current = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    bool beneath = false;
    for (int depth = 0; current >= 0 && depth < 4096; ++depth) {
        struct stat here {};
        if (::fstat(current, &here) != 0) break;
        if (SameFile(here, top)) {
            beneath = true;
            break;
        }
        const int up = ::openat(current, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat above {};
        const bool climbed = up >= 0 && ::fstat(up, &above) == 0 && !SameFile(above, here);
        ::close(current);
        current = climbed ? up : -1;
        if (!climbed && up >= 0) ::close(up);
    }
    if (current >= 0) ::close(current);
    return beneath;
}

// OpenBeneath without openat2: `path` opened beneath `dir` following its links, and kept only when the
// folder reached lies beneath `dir`; one that does not is closed before anything is done in it, with
// EXDEV, as openat2 refuses it. The descriptor is checked, not the path, so a link placed after the
// check changes nothing.
int OpenAndConfirm(int dir, const char* path, int flags) {
    const int fd = ::openat(dir, path, flags | O_CLOEXEC);
    if (fd < 0 || Beneath(fd, dir)) return fd;
    ::close(fd);
    errno = EXDEV;
    return -1;
}

// False for a folder deleted since it was opened (no name links to it any more).
bool Live(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && info.st_nlink > 0;
}

std::string Joined(const std::vector<std::string_view>& components, std::size_t count);

// True when the folder of `components` (all but the last) is missing because some component on the way
// does not exist at all (not even as a dangling link), and the folders above that one open beneath
// `root`. Such a path leads nowhere but inside: everything from the missing component on is to be made.
bool MissingBeneath(int root, const std::vector<std::string_view>& components) {
    for (std::size_t level = components.size() - 1; level-- > 0;) {
        const std::string path = Joined(components, level);
        const int fd = level == 0 ? root : OpenBeneath(root, path.c_str(), O_PATH | O_DIRECTORY);
        if (fd < 0) {
            if (errno == ENOENT) continue;  // missing further up
            return false;
        }
        struct stat info {};
        const std::string next(components[level]);
        const bool missing = ::fstatat(fd, next.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
        if (fd != root) ::close(fd);
        return missing;
    }
    return false;
}

std::string Joined(const std::vector<std::string_view>& components, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += '/';
        text += components[i];
    }
    return text;
}

}  // namespace

ConfinedFolder::Handle& ConfinedFolder::Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

ConfinedFolder::Handle::~Handle() {
    if (m_fd >= 0) ::close(m_fd);
}

ConfinedFolder::ConfinedFolder(fs::path root) : m_root(std::move(root)) {}

ConfinedFolder::~ConfinedFolder() {
    if (m_rootFd >= 0) ::close(m_rootFd);
}

int ConfinedFolder::RootFd() {
    if (m_rootFd >= 0 && Live(m_rootFd)) return m_rootFd;
    if (m_rootFd >= 0) ::close(m_rootFd);
    // The root itself is the caller's, trusted as given (links in it are followed).
    m_rootFd = ::open(m_root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return m_rootFd;
}

std::string ConfinedFolder::TryJoin(std::string_view relative, fs::path& joined, SafePath::Empty empty) {
    std::vector<std::string_view> components;
    if (std::string reason = SafePath::Split(relative, empty, components); !reason.empty())
        return SafePath::Refusal(m_root, relative, reason);
    const int root = components.empty() ? -1 : RootFd();
    if (root < 0) return SafePath::TryJoin(m_root, relative, joined, empty);
    const std::string above = Joined(components, components.size() - 1);
    const Handle folder(above.empty() ? ::fcntl(root, F_DUPFD_CLOEXEC, 0)
                                      : OpenBeneath(root, above.c_str(), O_PATH | O_DIRECTORY));
    // A folder missing whose first missing component has a folder beneath the root above it: nothing
    // below exists to lead anywhere, as SafePath's walk would find. Reached through a link the kernel
    // will not follow beneath the root, not a folder, or missing through a dangling link: SafePath's
    // walk decides.
    if (!folder && (errno != ENOENT || !MissingBeneath(root, components)))
        return SafePath::TryJoin(m_root, relative, joined, empty);
    if (!folder) return Accepted(components, joined);
    const std::string last(components.back());
    struct stat info {};
    if (::fstatat(folder.Get(), last.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode)) return SafePath::TryJoin(m_root, relative, joined, empty);
    } else if (errno != ENOENT) {
        return SafePath::TryJoin(m_root, relative, joined, empty);
    }
    return Accepted(components, joined);
}

std::string ConfinedFolder::Accepted(const std::vector<std::string_view>& components, fs::path& joined) const {
    fs::path result = m_root;
    for (const std::string_view component : components) result /= fs::path(component);
    joined = std::move(result);
    return {};
}

ConfinedFolder::Handle ConfinedFolder::Parent(std::string_view relative, bool create, std::string& name,
                                              std::string& error) {
    std::vector<std::string_view> components;
    if (std::string reason = SafePath::Split(relative, SafePath::Empty::Refuse, components); !reason.empty()) {
        error = SafePath::Refusal(m_root, relative, reason);
        return {};
    }
    if (create && RootFd() < 0 && errno == ENOENT) {
        std::error_code ec;  // the root is the caller's own folder: made as given
        fs::create_directories(m_root, ec);
    }
    const std::size_t depth = components.size() - 1;
    // The folder `level` components deep, opened beneath the root.
    const auto open = [&](std::size_t level) -> Handle {
        const int root = RootFd();
        if (root < 0) return {};
        if (level == 0) return Handle(::fcntl(root, F_DUPFD_CLOEXEC, 0));
        const std::string path = Joined(components, level);
        const int fd = OpenBeneath(root, path.c_str(), O_PATH | O_DIRECTORY);
        if (fd < 0 && errno == ENOSYS) return Handle(OpenAndConfirm(root, path.c_str(), O_PATH | O_DIRECTORY));
        return Handle(fd);
    };
    Handle folder = open(depth);
    int failure = folder ? 0 : errno;
    if (!folder && failure == ENOENT && create) {
        // Made one level at a time, each inside the folder just opened beneath the root.
        Handle above = open(0);
        failure = above ? 0 : errno;
        for (std::size_t level = 1; above && level <= depth; ++level) {
            const std::string next(components[level - 1]);
            if (::mkdirat(above.Get(), next.c_str(), 0755) != 0 && errno != EEXIST) {
                failure = errno;
                above = Handle();
                break;
            }
            above = Handle(::openat(above.Get(), next.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            // A link there (made by someone else meanwhile, or one that was there): through the root.
            if (!above && (errno == ENOTDIR || errno == ELOOP)) above = open(level);
            failure = above ? 0 : errno;
        }
        folder = std::move(above);
    }
    if (folder) {
        name.assign(components.back());
        return folder;
    }
    if (failure == EXDEV || failure == ELOOP) {
        fs::path unused;
        error = SafePath::TryJoin(m_root, relative, unused);
        if (error.empty())
            error = SafePath::Refusal(m_root, relative,
                                      "it goes through a symbolic link that cannot be followed beneath its root");
    } else {
        error =
            SafePath::Refusal(m_root, relative, std::string("its folder cannot be opened: ") + std::strerror(failure));
    }
    return {};
}

bool ConfinedFolder::RemoveTree(int folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (S_ISDIR(info.st_mode)) {
        const Handle inside(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (inside) {
            // The names are read first and removed after, so the listing does not change under the reader.
            std::vector<std::string> names;
            int failure = 0;
            {
                Handle listed(::fcntl(inside.Get(), F_DUPFD_CLOEXEC, 0));
                const std::unique_ptr<DIR, int (*)(DIR*)> dir(listed ? ::fdopendir(listed.Get()) : nullptr,
                                                              &::closedir);
                failure = dir ? 0 : errno;
                if (dir) static_cast<void>(listed.Release());  // the listing owns it now
                while (dir) {
                    errno = 0;
                    const dirent* entry = ::readdir(dir.get());
                    if (entry == nullptr) {
                        failure = errno;
                        break;
                    }
                    const std::string_view entryName(entry->d_name);
                    if (entryName != "." && entryName != "..") names.emplace_back(entryName);
                }
            }
            for (const std::string& entryName : names)
                if (!RemoveTree(inside.Get(), entryName) && failure == 0) failure = errno;
            if (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT && failure == 0) failure = errno;
            errno = failure;
            return failure == 0;
        }
        // Not a folder any more (a link put in its place meanwhile): removed below as the entry it is now.
        if (errno != ENOTDIR && errno != ELOOP) return errno == ENOENT;
    }
    return ::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT;
}

}  // namespace System::IO
