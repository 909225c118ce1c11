/*
 * Turns requests on a path into Linux calls and their results into DateTime values and attribute
 * bits, keeping nothing between calls. Time stamps travel as universal ticks: the local variants
 * only shift by the zone's offset and leave the system call to the universal ones. A failure is
 * read from errno straight after the call, and a method that treats a missing entry in its own way
 * does so before ThrowError gets the code.
 */
#include "system/IO/FileSystemEntry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "system/Exception.h"

namespace System::IO {
namespace {

constexpr int64_t kTicksPerSecond = DateTime::TicksPerSecond;
// Stands for a missing entry and is also the earliest time ToTimespec accepts: this exact value
// passes, one tick less throws.
const DateTime kMissingTime(1601, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);

// The offset of local time from universal time, in seconds, at the universal instant `t`.
long LocalOffsetAt(time_t t) {
    struct tm local {};
    localtime_r(&t, &local);
    // Seconds east of UTC with daylight saving included: two hours ahead gives 7200.
    return local.tm_gmtoff;
}

DateTime FromTimespec(const struct timespec& ts) {
    // Nanoseconds are cut to whole ticks of 100 ns: 1 s and 250 ns after the epoch become
    // 10,000,002 ticks past it.
    return DateTime(DateTime::UnixEpochTicks + static_cast<int64_t>(ts.tv_sec) * kTicksPerSecond + ts.tv_nsec / 100,
                    DateTimeKind::Utc);
}

DateTime ToLocal(DateTime utc) {
    const time_t t = static_cast<time_t>((utc.Ticks() - DateTime::UnixEpochTicks) / kTicksPerSecond);
    return DateTime(utc.Ticks() + LocalOffsetAt(t) * kTicksPerSecond, DateTimeKind::Local);
}

struct timespec ToTimespec(int64_t utcTicks, const std::string& path) {
    if (utcTicks < kMissingTime.Ticks()) {
        throw ArgumentOutOfRangeException("Not a valid file time for '" + path + "'.\nParameter name: time");
    }
    const int64_t unix = utcTicks - DateTime::UnixEpochTicks;
    int64_t seconds = unix / kTicksPerSecond;
    int64_t rest = unix % kTicksPerSecond;
    // Division rounds toward zero, but tv_nsec may not be negative, so times before 1970 borrow a
    // second: one tick before the epoch gives 0 and -1, which becomes second -1 and 9,999,999
    // ticks, or 999,999,900 ns.
    if (rest < 0) {
        rest += kTicksPerSecond;
        --seconds;
    }
    struct timespec ts {};
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>(rest * 100);
    return ts;
}

}  // namespace

void FileSystemEntry::CheckPath(const std::string& path, const char* parameter) {
    if (path.empty()) throw ArgumentException(std::string("The path is empty.\nParameter name: ") + parameter);
    if (path.find('\0') != std::string::npos) throw ArgumentException("Illegal characters in path.");
}

// ENOENT counts as a missing directory here, so a caller that wants FileNotFoundException or a
// default value must test for it first.
void FileSystemEntry::ThrowError(int err, const std::string& path) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            throw DirectoryNotFoundException("Could not find a part of the path '" + path + "'.");
        case EEXIST:
            throw IOException("The file '" + path + "' already exists.");
        case ENOTEMPTY:
            throw IOException("The directory is not empty. : '" + path + "'");
        case EACCES:
        case EPERM:
        case EROFS:
            throw UnauthorizedAccessException("Access to the path '" + path + "' is denied.");
        default:
            throw IOException(std::string(std::strerror(err)) + " : '" + path + "'");
    }
}

DateTime FileSystemEntry::GetTimeUtc(const std::string& path, Stamp stamp) {
    CheckPath(path);
    struct statx sx {};
    // Without AT_SYMLINK_NOFOLLOW a link is followed, so the stamps are those of its target.
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return kMissingTime;
        ThrowError(errno, path);
    }
    auto pick = [](const struct statx_timestamp& t) {
        struct timespec ts {};
        ts.tv_sec = static_cast<time_t>(t.tv_sec);
        ts.tv_nsec = static_cast<long>(t.tv_nsec);
        return FromTimespec(ts);
    };
    switch (stamp) {
        case Stamp::Creation:
            // The mask bit tells whether the birth time was really filled in; without this test an
            // unset field would be read as a date.
            return (sx.stx_mask & STATX_BTIME) != 0 ? pick(sx.stx_btime) : pick(sx.stx_mtime);
        case Stamp::LastAccess:
            return pick(sx.stx_atime);
        case Stamp::LastWrite:
            break;
    }
    return pick(sx.stx_mtime);
}

DateTime FileSystemEntry::GetTimeLocal(const std::string& path, Stamp stamp) {
    return ToLocal(GetTimeUtc(path, stamp));
}

void FileSystemEntry::SetTimeUtc(const std::string& path, Stamp stamp, DateTime time) {
    CheckPath(path);
    struct timespec times[2];
    // UTIME_OMIT leaves a stamp as it is and its tv_sec is ignored. One slot is then overwritten:
    // 0 is the access time, 1 the write time, which Creation shares with LastWrite.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_nsec = UTIME_OMIT;
    times[stamp == Stamp::LastAccess ? 0 : 1] = ToTimespec(time.Ticks(), path);
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        if (errno == ENOENT) throw FileNotFoundException("Could not find file '" + path + "'.");
        ThrowError(errno, path);
    }
}

void FileSystemEntry::SetTimeLocal(const std::string& path, Stamp stamp, DateTime time) {
    if (time.Kind() == DateTimeKind::Utc) {
        SetTimeUtc(path, stamp, time);
        return;
    }
    // The offset in force at (about) that instant.
    const time_t guess = static_cast<time_t>((time.Ticks() - DateTime::UnixEpochTicks) / kTicksPerSecond);
    // Local time is ahead by the offset, so it is subtracted: 12:00 at 7200 seconds becomes 10:00
    // universal.
    const int64_t utc = time.Ticks() - LocalOffsetAt(guess) * kTicksPerSecond;
    // The clamp keeps negative ticks out of DateTime; a clamped time lies before 1601, so
    // ToTimespec still refuses it.
    SetTimeUtc(path, stamp, DateTime(utc < 0 ? 0 : utc, DateTimeKind::Utc));
}

FileAttributes FileSystemEntry::GetAttributes(const std::string& path) {
    CheckPath(path);
    struct stat st {};
    // lstat describes a link itself; stat would follow it and the ReparsePoint bit could not be
    // found.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) throw FileNotFoundException("Could not find file '" + path + "'.");
        ThrowError(errno, path);
    }
    int32_t bits = 0;
    if (S_ISLNK(st.st_mode)) {
        bits |= static_cast<int32_t>(FileAttributes::ReparsePoint);
        ::stat(path.c_str(), &st);
    }
    if (S_ISDIR(st.st_mode)) bits |= static_cast<int32_t>(FileAttributes::Directory);
    // One write bit for anybody is enough to lose ReadOnly: mode 0444 has it, 0464 does not.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) bits |= static_cast<int32_t>(FileAttributes::ReadOnly);
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The size test rules out "." and an empty name after a trailing slash; ".git" is hidden.
    if (name.size() > 1 && name[0] == '.' && name != "..") bits |= static_cast<int32_t>(FileAttributes::Hidden);
    // Normal is reported only when no other bit is set.
    if (bits == 0) bits = static_cast<int32_t>(FileAttributes::Normal);
    return static_cast<FileAttributes>(bits);
}

void FileSystemEntry::SetAttributes(const std::string& path, FileAttributes attributes) {
    CheckPath(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) throw FileNotFoundException("Could not find file '" + path + "'.");
        ThrowError(errno, path);
    }
    mode_t mode = st.st_mode & 07777;
    if ((static_cast<int32_t>(attributes) & static_cast<int32_t>(FileAttributes::ReadOnly)) != 0) {
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    } else if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        // Only the owner regains writing, so setting and clearing ReadOnly is no round trip: 0664
        // becomes 0444, then 0644. A mode that still has a write bit stays unchanged.
        mode |= S_IWUSR;
    }
    if (::chmod(path.c_str(), mode) != 0) ThrowError(errno, path);
}

// Goes back only to the latest star, letting it take one more character after each mismatch, so no
// recursion is needed. "*ab" on "aab": the star first takes nothing and 'b' fails against the
// second 'a'; mark moves to 1, and "ab" then matches the rest.
bool FileSystemEntry::Matches(std::string_view pattern, std::string_view name) {
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up, so the pattern must be too: "a*" accepts "a", "ab" does not.
    return p == pattern.size();
}

std::string FileSystemEntry::JoinName(const std::string& path, const std::string& name) {
    // An empty path yields the bare name, which stays relative instead of landing under "/".
    if (path.empty() || path.back() == '/') return path + name;
    return path + "/" + name;
}

}  // namespace System::IO
