#pragma once
// System::IO::ConfinedFolder: SafePath's join for many paths under one root, and the file work done
// through folders opened beneath that root.
//
// SafePath walks every component of the path in user space, resolving the root and each link with
// lstat and readlink, on each call: a run that joins a thousand files pays dozens of calls per file.
// Here the root is opened once and held; a path's folder is opened beneath it in one call (openat2
// with RESOLVE_BENEATH: the kernel refuses "..", absolute links and any link that leaves, in the same
// walk that opens it), and the last component is looked at without following it. Nothing else is
// kept, so each join sees the folders as they are now.
//
// `Parent` gives that folder's descriptor for the file work itself: a link placed inside the root
// after the check, even between the check and the use, changes nothing, because the work goes
// through the folder that was checked (openat, renameat, unlinkat on it, the last component never
// followed), not through the path again.
//
// Where the kernel has no openat2 (older than 5.6) or a sandbox refuses it, joins take SafePath's
// walk, and `Parent` opens the folder with an ordinary openat and keeps it only when the folder
// reached lies beneath the root (its ".." chain meets the root); one that does not is refused as
// openat2 refuses it.
//
// Verdicts are SafePath's. Where the fast form cannot decide alone (a folder that does not exist
// yet, a link as the last component, an absolute link that stays inside) SafePath's own walk decides.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "system/IO/SafePath.h"

namespace System::IO {

class ConfinedFolder {
public:
    // A descriptor that closes itself.
    class Handle {
    public:
        Handle() = default;
        explicit Handle(int fd) : m_fd(fd) {}
        Handle(Handle&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
        Handle& operator=(Handle&& other) noexcept;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        ~Handle();
        int Get() const { return m_fd; }
        // Gives the descriptor up without closing it.
        int Release() {
            const int fd = m_fd;
            m_fd = -1;
            return fd;
        }
        explicit operator bool() const { return m_fd >= 0; }

    private:
        int m_fd = -1;
    };

    explicit ConfinedFolder(std::filesystem::path root);
    ~ConfinedFolder();
    ConfinedFolder(const ConfinedFolder&) = delete;
    ConfinedFolder& operator=(const ConfinedFolder&) = delete;

    const std::filesystem::path& Root() const { return m_root; }

    // SafePath::TryJoin's verdict and result for `relative` under the root.
    std::string TryJoin(std::string_view relative, std::filesystem::path& joined,
                        SafePath::Empty empty = SafePath::Empty::Refuse);

    // The folder that holds `relative`, opened beneath the root (O_PATH: usable with the *at calls),
    // and the last component in `name`. With `create`, missing folders are made, each inside the one
    // opened before it (and the root itself, as given, when it is missing). An empty handle with
    // `error` set when the path is refused or a folder cannot be opened or made; a folder reached only
    // through a link that openat2 will not follow beneath the root (an absolute one) is refused here
    // even where SafePath accepts it (without openat2 such a link is kept when it lands inside).
    Handle Parent(std::string_view relative, bool create, std::string& name, std::string& error);

    // Removes `name` in the folder open as `folder` and, when it is a folder, everything in it, never
    // following a link: a link is removed itself, and each folder below is opened from the one above it
    // without following links, so a link placed anywhere in the tree, before or during the walk, carries
    // the removal nowhere else. True when it is gone (nothing there is no failure); false with errno set
    // by the first step that failed (the rest is still removed).
    static bool RemoveTree(int folder, const std::string& name);

private:
    // The held root, opened again when it was deleted since; -1 with errno set when it is missing.
    int RootFd();
    // The root joined with `components`: an accepted path.
    std::string Accepted(const std::vector<std::string_view>& components, std::filesystem::path& joined) const;

    std::filesystem::path m_root;
    int m_rootFd = -1;
};

}  // namespace System::IO
