#include "native/patcher/FilePlacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include "native/patcher/AsideFile.h"

namespace Velmora::Patcher {

namespace fs = std::filesystem;
using System::IO::ConfinedFolder;

FilePlacement::FilePlacement(ConfinedFolder& folder, std::string asideName)
    : m_folder(folder), m_asideName(std::move(asideName)) {
    DropAsideFolder();  // left by a run that ended part-way
}

FilePlacement::~FilePlacement() {
    if (m_open) Rollback();
}

void FilePlacement::DropAsideFolder() {
    m_aside = ConfinedFolder::Handle();
    // Removed through the held root, never by its path: a link put at the root's path, or anywhere in the
    // aside folder, carries the removal nowhere else. What cannot be removed stays for the next run.
    std::string name, error;
    if (const ConfinedFolder::Handle root = m_folder.Parent(m_asideName, false, name, error))
        ConfinedFolder::RemoveTree(root.Get(), name);
}

int FilePlacement::AsideFolder(std::string& error) {
    if (!m_aside) {
        std::string name;
        m_aside = m_folder.Parent(m_asideName + "/entry", true, name, error);
    }
    return m_aside.Get();
}

bool FilePlacement::SetAside(std::string_view target, Change& change, std::string& error) {
    change.shown = (m_folder.Root() / fs::path(target)).string();
    change.folder = m_folder.Parent(target, true, change.name, error);
    if (!change.folder) return false;
    struct stat info {};
    if (::fstatat(change.folder.Get(), change.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return true;  // nothing there to set aside
        error = "cannot set aside '" + change.shown + "': " + std::strerror(errno);
        return false;
    }
    // Only files are replaced or removed: a folder in the way (the assets' "Resources", "config" with the
    // account file, a pack's folder) is refused by the name the list or archive gave, never set aside and
    // dropped with all it holds.
    if (S_ISDIR(info.st_mode)) {
        error = "the entry '" + std::string(target) + "' names the folder '" + change.shown +
                "'; a file never replaces a folder and no folder is deleted";
        return false;
    }
    const int aside = AsideFolder(error);
    if (aside < 0) return false;
    // Numbered in order, so a path the change touches twice keeps both of its former contents.
    const std::string number = std::to_string(m_changes.size());
    if (::renameat(change.folder.Get(), change.name.c_str(), aside, number.c_str()) != 0) {
        error = "cannot set aside '" + change.shown + "': " + std::strerror(errno);
        return false;
    }
    change.aside = number;
    return true;
}

bool FilePlacement::Place(ConfinedFolder& source, std::string_view from, std::string_view to, std::string& error) {
    const std::string shownFrom = (source.Root() / fs::path(from)).string();
    std::string fromName;
    const ConfinedFolder::Handle fromFolder = source.Parent(from, false, fromName, error);
    if (!fromFolder) return false;
    struct stat info {};
    if (::fstatat(fromFolder.Get(), fromName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        error = "cannot move '" + shownFrom + "': " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "cannot move '" + shownFrom + "': it is not a regular file";
        return false;
    }
    Change change;
    if (!SetAside(to, change, error)) return false;
    m_changes.push_back(std::move(change));
    Change& placed = m_changes.back();
    if (::renameat(fromFolder.Get(), fromName.c_str(), placed.folder.Get(), placed.name.c_str()) != 0) {
        if (errno != EXDEV) {
            error = "cannot move '" + shownFrom + "' to '" + placed.shown + "': " + std::strerror(errno);
            return false;
        }
        // Across file systems: copied next to the target inside the same opened folder.
        if (!CopyAside(fromFolder.Get(), fromName, shownFrom, placed.folder.Get(), placed.name, placed.shown, error))
            return false;
        ::unlinkat(fromFolder.Get(), fromName.c_str(), 0);
    }
    placed.placed = true;
    return true;
}

bool FilePlacement::Remove(std::string_view target, std::string& error) {
    Change change;
    if (!SetAside(target, change, error)) return false;
    m_changes.push_back(std::move(change));
    return true;
}

bool FilePlacement::IsReserved(const std::string& relativePath) {
    std::string_view first(relativePath);
    while (!first.empty() && first.front() == '/') first.remove_prefix(1);
    first = first.substr(0, first.find('/'));
    return first.rfind(".patch-aside", 0) == 0 || first.rfind(".unpack-", 0) == 0;
}

bool FilePlacement::SyncFolders(std::string& error) const {
    std::set<std::pair<dev_t, ino_t>> done;
    const auto sync = [&](int folder, const std::string& shown) {
        struct stat info {};
        if (::fstat(folder, &info) == 0 && !done.insert({info.st_dev, info.st_ino}).second) return true;
        const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int failure = fd < 0 ? errno : (::fsync(fd) == 0 ? 0 : errno);
        if (fd >= 0) ::close(fd);
        if (failure == 0) return true;
        error = "cannot flush '" + shown + "': " + std::strerror(failure);
        return false;
    };
    for (const Change& change : m_changes)
        if (change.folder && !sync(change.folder.Get(), fs::path(change.shown).parent_path().string())) return false;
    if (m_aside && !sync(m_aside.Get(), (m_folder.Root() / m_asideName).string())) return false;
    return true;
}

void FilePlacement::Commit() {
    m_open = false;
    DropAsideFolder();
}

void FilePlacement::Rollback() {
    m_open = false;
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it) {
        if (!it->folder) continue;
        if (it->placed) ::unlinkat(it->folder.Get(), it->name.c_str(), 0);
        if (!it->aside.empty() && m_aside)
            ::renameat(m_aside.Get(), it->aside.c_str(), it->folder.Get(), it->name.c_str());
    }
    m_changes.clear();
    DropAsideFolder();
}

}  // namespace Velmora::Patcher
