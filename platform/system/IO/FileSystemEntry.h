#pragma once
// System::IO::FileSystemEntry: what File, Directory and FileInfo share about an entry of the file
// system: its time stamps as DateTime (read with stat, set with utimensat), its attribute bits, the
// errors of the system turned into the library's kinds, and the wildcard match of entry names.
//
// Local times are converted with the system's time zone for the instant concerned. An entry that does
// not exist has the time stamps 1601-01-01 00:00:00 UTC. Linux keeps no settable creation time: the
// creation time reads the birth time where the file system records one (else the last write time),
// and setting it sets the last write time.

#include <cstdint>
#include <string>
#include <string_view>

#include "system/DateTime.h"
#include "system/IO/FileEnums.h"

namespace System::IO {

class FileSystemEntry {
public:
    enum class Stamp { Creation, LastAccess, LastWrite };

    static DateTime GetTimeUtc(const std::string& path, Stamp stamp);
    static DateTime GetTimeLocal(const std::string& path, Stamp stamp);
    // A local or unspecified time counts as local time in SetTimeLocal, as universal in SetTimeUtc.
    static void SetTimeUtc(const std::string& path, Stamp stamp, DateTime time);
    static void SetTimeLocal(const std::string& path, Stamp stamp, DateTime time);

    static FileAttributes GetAttributes(const std::string& path);
    // Only the read-only bit has a meaning here: it clears or sets the write permissions.
    static void SetAttributes(const std::string& path, FileAttributes attributes);

    // Refuses an empty path or one with a NUL byte (ArgumentException).
    static void CheckPath(const std::string& path, const char* parameter = "path");
    // Throws the library's kind for the system error `err` on `path`.
    [[noreturn]] static void ThrowError(int err, const std::string& path);
    // "*" matches any run of characters, "?" one character; everything else itself.
    static bool Matches(std::string_view pattern, std::string_view name);
    // `path` and `name` joined with one '/'.
    static std::string JoinName(const std::string& path, const std::string& name);
};

}  // namespace System::IO
