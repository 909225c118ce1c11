/*
 * Turns a path into a fixed absolute name once, at construction, and derives name and parent from
 * that text alone; only `Exists` asks the file system.
 */
#include "system/IO/DirectoryInfo.h"

#include <sys/stat.h>

#include <filesystem>

#include "system/IO/FileSystemEntry.h"

namespace System::IO {

std::string DirectoryInfo::FullPath(const std::string& path) {
    FileSystemEntry::CheckPath(path);
    // Normalising "/a/b/." leaves "/a/b/", so trailing slashes are dropped next.
    std::string full = std::filesystem::absolute(path).lexically_normal().string();
    while (full.size() > 1 && full.back() == '/') full.pop_back();
    return full;
}

DirectoryInfo::DirectoryInfo(const std::string& path) : m_original(path), m_fullName(FullPath(path)) {}

std::string DirectoryInfo::Name() const {
    if (m_fullName == "/") return m_fullName;
    return m_fullName.substr(m_fullName.find_last_of('/') + 1);
}

bool DirectoryInfo::Exists() const {
    struct stat st {};
    return ::stat(m_fullName.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Ref<DirectoryInfo> DirectoryInfo::Parent() const {
    if (m_fullName == "/") return nullptr;
    const size_t slash = m_fullName.find_last_of('/');
    // In "/a" the slash is at 0, and substr would give an empty path.
    return MakeRef<DirectoryInfo>(slash == 0 ? std::string("/") : m_fullName.substr(0, slash));
}

}  // namespace System::IO
