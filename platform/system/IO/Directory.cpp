/*
 * Carries out directory operations on path strings with std::filesystem and POSIX calls, and
 * reports failures as System exceptions. The three listing calls meet in `Listing`, which checks
 * its arguments and then lets `List` walk the tree, adding to one result vector. Time stamps are
 * handed to FileSystemEntry, whose code File uses as well; the setters first make sure that the
 * path names a directory. Nothing is cached between calls, but relative paths depend on the
 * current directory, which belongs to the whole process and can be changed here.
 */
#include "system/IO/Directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "system/Exception.h"
#include "system/IO/FileSystemEntry.h"

namespace System::IO {
namespace {

using Stamp = FileSystemEntry::Stamp;

// Follows links, so a link to a directory counts as one. Any failure of stat, such as a missing
// entry or a folder that may not be searched, reads as false.
bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The pattern is compared with one entry name at a time, so a separator in it is refused, not
// taken as a way into other folders.
void CheckPattern(const std::string& pattern) {
    if (pattern.find('\0') != std::string::npos) throw ArgumentException("Illegal characters in path.");
    if (pattern.find("..") != std::string::npos || pattern.find('/') != std::string::npos) {
        throw ArgumentException(
            "Search pattern cannot contain \"..\" to move up directories and can be contained only internally in "
            "file/directory names, as in \"a..b\".");
    }
}

enum class Want { Files, Directories, Both };

// Appends to `out` and never clears it, which lets the recursion share one vector. A directory's
// own entry comes first and its contents follow at once, before the next sibling.
void List(const std::string& path, const std::string& pattern, bool below, Want want, std::vector<std::string>& out) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms keep std::filesystem from throwing. A failed open or step ends the loop
    // with `ec` set, and it is looked at once, after the loop.
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec) FileSystemEntry::ThrowError(ec.value(), path);
    // The system returns names in no fixed order. The sort compares bytes, so "B" comes before
    // "a".
    std::sort(names.begin(), names.end());
    // Only this exact pattern is rewritten: "*.*" has to list names without a dot too, such as
    // "README".
    const std::string match = pattern == "*.*" ? std::string("*") : pattern;
    for (const std::string& name : names) {
        const std::string entry = FileSystemEntry::JoinName(path, name);
        const bool dir = IsDirectory(entry);
        // For Files the bracket is false, so the test holds when `dir` is false; for Directories
        // it is true and holds when `dir` is true.
        const bool wanted = want == Want::Both || (want == Want::Directories) == dir;
        if (wanted && FileSystemEntry::Matches(match, name)) out.push_back(entry);
        // Descends whether or not the directory's own name matched: with "*.txt", a folder "src"
        // is not listed but "src/a.txt" is.
        if (below && dir) {
            struct stat st {};
            // A link to a directory is listed but not followed, so a loop cannot recur.
            if (::lstat(entry.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) List(entry, pattern, below, want, out);
        }
    }
}

// The pattern is checked before the directory is looked up, so a bad pattern is reported even when
// the path does not exist.
std::vector<std::string> Listing(const std::string& path, const std::string& pattern, SearchOption option, Want want) {
    FileSystemEntry::CheckPath(path);
    CheckPattern(pattern);
    if (!IsDirectory(path)) throw DirectoryNotFoundException("Could not find a part of the path '" + path + "'.");
    std::vector<std::string> out;
    List(path, pattern, option != SearchOption::TopDirectoryOnly, want, out);
    return out;
}

// Run by the setters before they hand over to FileSystemEntry, so that a plain file is refused
// here with the directory exception.
void CheckDirectory(const std::string& path) {
    FileSystemEntry::CheckPath(path);
    if (!IsDirectory(path)) throw DirectoryNotFoundException("Could not find a part of the path '" + path + "'.");
}

}  // namespace

// An existing directory is no error: create_directories then returns false with `ec` clear, so its
// result is ignored and the directory is looked for afterwards.
Ref<DirectoryInfo> Directory::CreateDirectory(const std::string& path) {
    FileSystemEntry::CheckPath(path);
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec || !IsDirectory(path)) {
        // EEXIST and ENOTDIR mean that something other than a directory stands at the path or on
        // the way to it, as when "a" is a file in "a/b". A clear `ec` with no directory found is
        // reported the same way.
        if (!ec || ec.value() == EEXIST || ec.value() == ENOTDIR) {
            throw IOException("Cannot create '" + path + "' because a file with the same name already exists.");
        }
        FileSystemEntry::ThrowError(ec.value(), path);
    }
    return MakeRef<DirectoryInfo>(path);
}

// Uses lstat, so a link to a directory is refused as an invalid name and its target stays
// untouched.
void Directory::Delete(const std::string& path, bool recursive) {
    FileSystemEntry::CheckPath(path);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        throw DirectoryNotFoundException("Could not find a part of the path '" + path + "'.");
    }
    if (!S_ISDIR(st.st_mode)) throw IOException("The directory name is invalid. : '" + path + "'");
    if (recursive) {
        std::error_code ec;
        // Links inside the tree are removed themselves, not followed. A failure part way does not
        // bring back what is already gone.
        std::filesystem::remove_all(path, ec);
        if (ec) FileSystemEntry::ThrowError(ec.value(), path);
        return;
    }
    // POSIX lets rmdir report a directory that is not empty as either EEXIST or ENOTEMPTY; both
    // are passed on as ENOTEMPTY.
    if (::rmdir(path.c_str()) != 0) FileSystemEntry::ThrowError(errno == EEXIST ? ENOTEMPTY : errno, path);
}

bool Directory::Exists(const std::string& path) {
    // Malformed paths give false, not an exception. Without the null test, c_str() would end at
    // the null byte and a shorter path would be looked up.
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    return IsDirectory(path);
}

DateTime Directory::GetCreationTime(const std::string& path) {
    return FileSystemEntry::GetTimeLocal(path, Stamp::Creation);
}
DateTime Directory::GetCreationTimeUtc(const std::string& path) {
    return FileSystemEntry::GetTimeUtc(path, Stamp::Creation);
}
DateTime Directory::GetLastAccessTime(const std::string& path) {
    return FileSystemEntry::GetTimeLocal(path, Stamp::LastAccess);
}
DateTime Directory::GetLastAccessTimeUtc(const std::string& path) {
    return FileSystemEntry::GetTimeUtc(path, Stamp::LastAccess);
}
DateTime Directory::GetLastWriteTime(const std::string& path) {
    return FileSystemEntry::GetTimeLocal(path, Stamp::LastWrite);
}
DateTime Directory::GetLastWriteTimeUtc(const std::string& path) {
    return FileSystemEntry::GetTimeUtc(path, Stamp::LastWrite);
}
void Directory::SetCreationTime(const std::string& path, DateTime time) {
    CheckDirectory(path);
    FileSystemEntry::SetTimeLocal(path, Stamp::Creation, time);
}
void Directory::SetCreationTimeUtc(const std::string& path, DateTime time) {
    CheckDirectory(path);
    FileSystemEntry::SetTimeUtc(path, Stamp::Creation, time);
}
void Directory::SetLastAccessTime(const std::string& path, DateTime time) {
    CheckDirectory(path);
    FileSystemEntry::SetTimeLocal(path, Stamp::LastAccess, time);
}
void Directory::SetLastAccessTimeUtc(const std::string& path, DateTime time) {
    CheckDirectory(path);
    FileSystemEntry::SetTimeUtc(path, Stamp::LastAccess, time);
}
void Directory::SetLastWriteTime(const std::string& path, DateTime time) {
    CheckDirectory(path);
    FileSystemEntry::SetTimeLocal(path, Stamp::LastWrite, time);
}
void Directory::SetLastWriteTimeUtc(const std::string& path, DateTime time) {
    CheckDirectory(path);
    FileSystemEntry::SetTimeUtc(path, Stamp::LastWrite, time);
}

// Failure here surfaces as std::filesystem::filesystem_error, since the overload without an
// error_code is used.
std::string Directory::GetCurrentDirectory() { return std::filesystem::current_path().string(); }

void Directory::SetCurrentDirectory(const std::string& path) {
    CheckDirectory(path);
    // Changes the directory for every thread, and so the meaning of each relative path used
    // afterwards.
    if (::chdir(path.c_str()) != 0) FileSystemEntry::ThrowError(errno, path);
}

std::vector<std::string> Directory::GetDirectories(const std::string& path, const std::string& pattern,
                                                   SearchOption option) {
    return Listing(path, pattern, option, Want::Directories);
}

std::vector<std::string> Directory::GetFiles(const std::string& path, const std::string& pattern, SearchOption option) {
    return Listing(path, pattern, option, Want::Files);
}

std::vector<std::string> Directory::GetFileSystemEntries(const std::string& path, const std::string& pattern) {
    return Listing(path, pattern, SearchOption::TopDirectoryOnly, Want::Both);
}

// There is a single root, so the path is only checked; a relative one gives "/" too.
std::string Directory::GetDirectoryRoot(const std::string& path) {
    FileSystemEntry::CheckPath(path);
    return "/";
}

std::vector<std::string> Directory::GetLogicalDrives() { return {"/"}; }

// Going through DirectoryInfo makes the path absolute first, so the parent of "a" is the current
// directory.
Ref<DirectoryInfo> Directory::GetParent(const std::string& path) { return DirectoryInfo(path).Parent(); }

void Directory::Move(const std::string& source, const std::string& destination) {
    FileSystemEntry::CheckPath(source, "sourceDirName");
    FileSystemEntry::CheckPath(destination, "destDirName");
    struct stat st {};
    if (::lstat(source.c_str(), &st) != 0) {
        throw DirectoryNotFoundException("Could not find a part of the path '" + source + "'.");
    }
    // rename would silently replace an empty directory, so an existing destination is refused
    // beforehand; with lstat even a dangling link counts as existing.
    if (::lstat(destination.c_str(), &st) == 0) {
        throw IOException("Cannot create '" + destination +
                          "' because a file or directory with the same name already exists.");
    }
    // A move to another file system fails with EXDEV and is reported; File::Move copies in that
    // case.
    if (::rename(source.c_str(), destination.c_str()) != 0) FileSystemEntry::ThrowError(errno, destination);
}

}  // namespace System::IO
