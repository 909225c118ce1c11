#pragma once
// System::IO::Directory: directory operations by path. Listings give each entry as the given path
// joined with the entry's name (and, below it, the names of the directories between), in name order;
// the pattern's "*" matches any run of characters and "?" one character.

#include <cstdint>
#include <string>
#include <vector>

#include "system/DateTime.h"
#include "system/IO/DirectoryInfo.h"
#include "system/IO/FileEnums.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace System::IO {

// Static only; the type record names the class for the scripts.
class Directory : public System::Object {
    SYSTEM_TYPE(Directory, System::Object, "System.IO.Directory")
public:
    Directory() = delete;

    // Creates it and every missing directory above it.
    static Ref<DirectoryInfo> CreateDirectory(const std::string& path);
    // Only an empty directory unless `recursive`.
    static void Delete(const std::string& path, bool recursive = false);
    static bool Exists(const std::string& path);
    static DateTime GetCreationTime(const std::string& path);
    static DateTime GetCreationTimeUtc(const std::string& path);
    static DateTime GetLastAccessTime(const std::string& path);
    static DateTime GetLastAccessTimeUtc(const std::string& path);
    static DateTime GetLastWriteTime(const std::string& path);
    static DateTime GetLastWriteTimeUtc(const std::string& path);
    static void SetCreationTime(const std::string& path, DateTime time);
    static void SetCreationTimeUtc(const std::string& path, DateTime time);
    static void SetLastAccessTime(const std::string& path, DateTime time);
    static void SetLastAccessTimeUtc(const std::string& path, DateTime time);
    static void SetLastWriteTime(const std::string& path, DateTime time);
    static void SetLastWriteTimeUtc(const std::string& path, DateTime time);
    static std::string GetCurrentDirectory();
    static void SetCurrentDirectory(const std::string& path);
    // Any option other than 0 lists every directory below too.
    static std::vector<std::string> GetDirectories(const std::string& path, const std::string& pattern = "*",
                                                   SearchOption option = SearchOption::TopDirectoryOnly);
    static std::vector<std::string> GetFiles(const std::string& path, const std::string& pattern = "*",
                                             SearchOption option = SearchOption::TopDirectoryOnly);
    static std::vector<std::string> GetFileSystemEntries(const std::string& path, const std::string& pattern = "*");
    static std::string GetDirectoryRoot(const std::string& path);
    static std::vector<std::string> GetLogicalDrives();
    // None for a root.
    static Ref<DirectoryInfo> GetParent(const std::string& path);
    static void Move(const std::string& source, const std::string& destination);
};

}  // namespace System::IO
