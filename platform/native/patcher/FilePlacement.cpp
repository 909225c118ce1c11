#include "native/patcher/FilePlacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string_view>
#include <system_error>

#include "native/patcher/AsideFile.h"

namespace Velmora::Patcher {

namespace fs = std::filesystem;

FilePlacement::FilePlacement(fs::path asideFolder) : m_aside(std::move(asideFolder)) {
    std::error_code ec;
    fs::remove_all(m_aside, ec);
}

FilePlacement::~FilePlacement() {
    if (m_open) Rollback();
}

bool FilePlacement::SetAside(const fs::path& target, Change& change, std::string& error) {
    std::error_code ec;
    change.target = target;
    if (!fs::exists(fs::symlink_status(target, ec))) return true;
    fs::create_directories(m_aside, ec);
    // Numbered in order, so a path the change touches twice keeps both of its former contents.
    const fs::path aside = m_aside / std::to_string(m_changes.size());
    fs::rename(target, aside, ec);
    if (ec) {
        error = "cannot set aside '" + target.string() + "': " + ec.message();
        return false;
    }
    change.aside = aside;
    return true;
}

bool FilePlacement::Place(const fs::path& from, const fs::path& to, std::string& error) {
    Change change;
    if (!SetAside(to, change, error)) return false;
    m_changes.push_back(change);
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    fs::rename(from, to, ec);
    if (ec == std::errc::cross_device_link) {
        if (!CopyAside(from, to, error)) return false;
        fs::remove(from, ec);
        ec.clear();
    } else if (ec) {
        error = "cannot move '" + from.string() + "' to '" + to.string() + "': " + ec.message();
        return false;
    }
    m_changes.back().placed = true;
    return true;
}

bool FilePlacement::Remove(const fs::path& target, std::string& error) {
    Change change;
    if (!SetAside(target, change, error)) return false;
    m_changes.push_back(change);
    return true;
}

bool FilePlacement::IsReserved(const std::string& relativePath) {
    std::string_view first(relativePath);
    while (!first.empty() && first.front() == '/') first.remove_prefix(1);
    first = first.substr(0, first.find('/'));
    return first.rfind(".patch-aside", 0) == 0 || first.rfind(".unpack-", 0) == 0;
}

bool FilePlacement::SyncFolders(std::string& error) const {
    std::set<fs::path> folders;
    for (const Change& change : m_changes) folders.insert(change.target.parent_path());
    if (!m_changes.empty()) folders.insert(m_aside);
    for (const fs::path& folder : folders) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) continue;  // the aside folder when nothing was there to set aside
        const int failure = fd < 0 ? errno : (::fsync(fd) == 0 ? 0 : errno);
        if (fd >= 0) ::close(fd);
        if (failure != 0) {
            error = "cannot flush '" + folder.string() + "': " + std::strerror(failure);
            return false;
        }
    }
    return true;
}

void FilePlacement::Commit() {
    m_open = false;
    std::error_code ec;
    fs::remove_all(m_aside, ec);
}

void FilePlacement::Rollback() {
    m_open = false;
    std::error_code ec;
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it) {
        if (it->placed) fs::remove_all(it->target, ec);
        if (!it->aside.empty()) fs::rename(it->aside, it->target, ec);
    }
    m_changes.clear();
    fs::remove_all(m_aside, ec);
}

}  // namespace Velmora::Patcher
