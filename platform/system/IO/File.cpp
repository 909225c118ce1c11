/*
 * Carries out whole-file operations by path: opening streams, reading and writing entire contents,
 * and copying, moving, replacing or deleting. Content goes through FileStream, with StreamReader
 * or StreamWriter on top for text, while changes to names use POSIX calls directly. The overloads
 * differ mainly in mode, access, sharing and encoding, and the text writers meet in `WriteText` or
 * the longer `WriteAllLines`. Attributes and time stamps are passed on to FileSystemEntry. No
 * state is kept between calls, so the checks made before an operation describe the file system
 * only as it was at that moment.
 */
#include "system/IO/File.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "system/Exception.h"
#include "system/IO/FileSystemEntry.h"

namespace System::IO {
namespace {

using Stamp = FileSystemEntry::Stamp;

// Turns the public null-pointer case into an exception. The writing methods evaluate it before
// they open their stream, so a null encoding leaves the file as it was.
const Text::Encoding& Checked(const Text::Encoding* encoding) {
    if (encoding == nullptr) throw ArgumentNullException("Value cannot be null.\nParameter name: encoding");
    return *encoding;
}

// Follows links, so a link to a folder counts as a folder; a path that cannot be examined counts
// as none.
bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Room for `size` bytes of a whole file, zeroed. A buffer this large is fresh memory from the
// system, and a fault on the first touch of each 4 KiB page costs more than the copy into it; the
// 2 MiB spans wholly inside are first offered to the kernel's large pages, so that one fault maps
// 2 MiB. Only advice: where the kernel keeps to small pages, the buffer is mapped as before.
std::vector<uint8_t> WholeFileBuffer(size_t size) {
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    // A buffer of 4 MiB holds at least one whole aligned 2 MiB span wherever it starts; a smaller
    // one might hold none.
    constexpr size_t kLargePagesFrom = size_t{4} << 20;
    std::vector<uint8_t> bytes;
    // Reserving gives the address without touching the pages. The advice has to come before
    // `resize`, whose zero fill is the first touch, and `resize` stays within this capacity, so
    // the buffer does not move afterwards.
    bytes.reserve(size);
#ifdef MADV_HUGEPAGE
    if (size >= kLargePagesFrom) {
        const auto start = reinterpret_cast<uintptr_t>(bytes.data());
        // The start is rounded up and the end down, so the advice never reaches memory outside the
        // buffer. With start 0x300000 and size 0x400000, the end is 0x700000 and the advised span
        // runs from 0x400000 to 0x600000.
        const uintptr_t from = (start + kLargePage - 1) & ~(kLargePage - 1), to = (start + size) & ~(kLargePage - 1);
        if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    }
#endif
    bytes.resize(size);
    return bytes;
}

// The source of a copy, move or replace must be an existing file.
void CheckSourceFile(const std::string& path) {
    FileSystemEntry::CheckPath(path, "sourceFileName");
    struct stat st {};
    // A folder and a dangling link are both reported as a file not found.
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        throw FileNotFoundException("Could not find file '" + path + "'.");
    }
}

// `mode` alone separates appending from replacing; the rest is shared by AppendAllText and
// WriteAllText.
void WriteText(const std::string& path, FileMode mode, const std::string& contents, const Text::Encoding& encoding) {
    auto stream = MakeRef<FileStream>(path, mode, FileAccess::Write, FileShare::Read);
    StreamWriter writer(stream, encoding, 4096);
    writer.Write(std::string_view(contents));
    writer.Close();
}

// The loop ends when ReadLine returns no value, not when it returns empty text, so blank lines are
// kept.
std::vector<std::string> ReadLines(const std::string& path, Text::Encoding& encoding) {
    StreamReader reader(MakeRef<FileStream>(path, FileMode::Open, FileAccess::Read, FileShare::Read), encoding, true,
                        4096);
    std::vector<std::string> lines;
    while (auto line = reader.ReadLine()) lines.push_back(std::move(*line));
    reader.Close();
    return lines;
}

}  // namespace

Ref<FileStream> File::Create(const std::string& path, int32_t bufferSize) {
    return MakeRef<FileStream>(path, FileMode::Create, FileAccess::ReadWrite, FileShare::None, bufferSize);
}

Ref<StreamWriter> File::CreateText(const std::string& path) {
    return MakeRef<StreamWriter>(MakeRef<FileStream>(path, FileMode::Create, FileAccess::Write, FileShare::Read));
}

Ref<StreamWriter> File::AppendText(const std::string& path) {
    return MakeRef<StreamWriter>(MakeRef<FileStream>(path, FileMode::Append, FileAccess::Write, FileShare::Read));
}

void File::AppendAllText(const std::string& path, const std::string& contents) {
    WriteText(path, FileMode::Append, contents, Text::Encoding::Default());
}

void File::AppendAllText(const std::string& path, const std::string& contents, const Text::Encoding* encoding) {
    WriteText(path, FileMode::Append, contents, Checked(encoding));
}

void File::Copy(const std::string& source, const std::string& destination, bool overwrite) {
    CheckSourceFile(source);
    FileSystemEntry::CheckPath(destination, "destFileName");
    // Tested before `overwrite`, so a folder is refused as a folder even when overwriting is
    // allowed.
    if (IsFolder(destination)) throw IOException("The target file '" + destination + "' is a directory, not a file.");
    struct stat st {};
    if (!overwrite && ::stat(destination.c_str(), &st) == 0) {
        throw IOException("The file '" + destination + "' already exists.");
    }
    std::error_code ec;
    // With the option `none`, copy_file itself fails on an existing file, so one that appeared
    // after the check above is still not overwritten.
    std::filesystem::copy_file(
        source, destination,
        overwrite ? std::filesystem::copy_options::overwrite_existing : std::filesystem::copy_options::none, ec);
    if (ec) FileSystemEntry::ThrowError(ec.value(), destination);
}

void File::Delete(const std::string& path) {
    FileSystemEntry::CheckPath(path);
    // Because links are followed here, a link to a folder is refused as well. A link to a file
    // passes, and unlink removes the link, not its target.
    if (IsFolder(path)) throw UnauthorizedAccessException("Access to the path '" + path + "' is denied.");
    if (::unlink(path.c_str()) == 0) return;
    // A file that is already missing counts as deleted, provided its folder exists.
    if (errno != ENOENT) FileSystemEntry::ThrowError(errno, path);
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // For "gone/a.txt" without a folder "gone", the ENOENT is reported after all. A bare "a.txt"
    // has an empty parent, meaning the current directory, and needs no test.
    if (!parent.empty() && !IsFolder(parent.string())) FileSystemEntry::ThrowError(ENOENT, path);
}

bool File::Exists(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    struct stat st {};
    // Whatever is not a folder counts as a file here, devices and pipes included; a dangling link
    // does not exist.
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Refuses without looking at the path, so a missing file gives this same exception.
void File::Encrypt(const std::string&) {
    throw NotSupportedException("File encryption isn't supported on any file system.");
}

void File::Decrypt(const std::string&) {
    throw NotSupportedException("File encryption isn't supported on any file system.");
}

FileAttributes File::GetAttributes(const std::string& path) { return FileSystemEntry::GetAttributes(path); }

void File::SetAttributes(const std::string& path, FileAttributes attributes) {
    FileSystemEntry::SetAttributes(path, attributes);
}

DateTime File::GetCreationTime(const std::string& path) { return FileSystemEntry::GetTimeLocal(path, Stamp::Creation); }
DateTime File::GetCreationTimeUtc(const std::string& path) {
    return FileSystemEntry::GetTimeUtc(path, Stamp::Creation);
}
DateTime File::GetLastAccessTime(const std::string& path) {
    return FileSystemEntry::GetTimeLocal(path, Stamp::LastAccess);
}
DateTime File::GetLastAccessTimeUtc(const std::string& path) {
    return FileSystemEntry::GetTimeUtc(path, Stamp::LastAccess);
}
DateTime File::GetLastWriteTime(const std::string& path) {
    return FileSystemEntry::GetTimeLocal(path, Stamp::LastWrite);
}
DateTime File::GetLastWriteTimeUtc(const std::string& path) {
    return FileSystemEntry::GetTimeUtc(path, Stamp::LastWrite);
}
// Unlike Directory's setters, these make no check of their own that the path names the expected
// kind of entry.
void File::SetCreationTime(const std::string& path, DateTime time) {
    FileSystemEntry::SetTimeLocal(path, Stamp::Creation, time);
}
void File::SetCreationTimeUtc(const std::string& path, DateTime time) {
    FileSystemEntry::SetTimeUtc(path, Stamp::Creation, time);
}
void File::SetLastAccessTime(const std::string& path, DateTime time) {
    FileSystemEntry::SetTimeLocal(path, Stamp::LastAccess, time);
}
void File::SetLastAccessTimeUtc(const std::string& path, DateTime time) {
    FileSystemEntry::SetTimeUtc(path, Stamp::LastAccess, time);
}
void File::SetLastWriteTime(const std::string& path, DateTime time) {
    FileSystemEntry::SetTimeLocal(path, Stamp::LastWrite, time);
}
void File::SetLastWriteTimeUtc(const std::string& path, DateTime time) {
    FileSystemEntry::SetTimeUtc(path, Stamp::LastWrite, time);
}

void File::Move(const std::string& source, const std::string& destination) {
    CheckSourceFile(source);
    FileSystemEntry::CheckPath(destination, "destFileName");
    struct stat st {};
    // rename would replace an existing file without a word, so the destination has to be ruled out
    // first.
    if (::stat(destination.c_str(), &st) == 0) {
        throw IOException("Cannot create a file when that file already exists. : '" + destination + "'");
    }
    if (::rename(source.c_str(), destination.c_str()) == 0) return;
    // rename cannot cross file systems and says so with EXDEV; that case alone goes on to copy and
    // delete.
    if (errno != EXDEV) FileSystemEntry::ThrowError(errno, destination);
    Copy(source, destination, false);
    // Reached only when Copy has not thrown, so the source is not removed before its content
    // exists at the destination. If this step fails, both files remain.
    Delete(source);
}

Ref<FileStream> File::Open(const std::string& path, FileMode mode) {
    // Append gets write access only; the other modes get both reading and writing.
    return MakeRef<FileStream>(path, mode, mode == FileMode::Append ? FileAccess::Write : FileAccess::ReadWrite,
                               FileShare::None);
}

Ref<FileStream> File::Open(const std::string& path, FileMode mode, FileAccess access) {
    return MakeRef<FileStream>(path, mode, access, FileShare::None);
}

Ref<FileStream> File::Open(const std::string& path, FileMode mode, FileAccess access, FileShare share) {
    return MakeRef<FileStream>(path, mode, access, share);
}

// Lets other readers in, unlike the `Open` overloads without a share argument, which ask for
// FileShare::None. OpenText and ReadAllText build on it.
Ref<FileStream> File::OpenRead(const std::string& path) {
    return MakeRef<FileStream>(path, FileMode::Open, FileAccess::Read, FileShare::Read);
}

Ref<StreamReader> File::OpenText(const std::string& path) { return MakeRef<StreamReader>(OpenRead(path)); }

Ref<FileStream> File::OpenWrite(const std::string& path) {
    return MakeRef<FileStream>(path, FileMode::OpenOrCreate, FileAccess::Write, FileShare::None);
}

// The last argument is unnamed and has no effect. An empty `backup` means that the old content is
// not kept.
void File::Replace(const std::string& source, const std::string& destination, const std::string& backup, bool) {
    CheckSourceFile(source);
    FileSystemEntry::CheckPath(destination, "destinationFileName");
    if (!Exists(destination)) throw FileNotFoundException("Could not find file '" + destination + "'.");
    // rename needs write permission on the folder, not on the file it replaces, so a read-only
    // destination has to be refused explicitly.
    if (::access(destination.c_str(), W_OK) != 0) {
        throw UnauthorizedAccessException("Access to the path '" + destination + "' is denied.");
    }
    if (!backup.empty()) {
        if (Exists(backup)) Delete(backup);
        // The old file moves aside before the new one takes its name. If the second rename then
        // fails, the old content is found under `backup`.
        if (::rename(destination.c_str(), backup.c_str()) != 0) FileSystemEntry::ThrowError(errno, backup);
    }
    // Without a backup this single call swaps the content, and the destination name is present
    // throughout. There is no copy for another file system as in Move; EXDEV is reported.
    if (::rename(source.c_str(), destination.c_str()) != 0) FileSystemEntry::ThrowError(errno, destination);
}

std::vector<uint8_t> File::ReadAllBytes(const std::string& path) {
    FileStream stream(path, FileMode::Open, FileAccess::Read, FileShare::Read);
    const int64_t length = stream.Length();
    // INT32_MAX itself, 2147483647 bytes, is still accepted and one byte more is refused. The
    // limit also keeps the count from a single Read within its int32_t result.
    if (length > INT32_MAX)
        throw IOException(
            "The file '" + path +
            "' is too long. This operation is currently limited to supporting files less than 2 gigabytes in size.");
    std::vector<uint8_t> bytes = WholeFileBuffer(static_cast<size_t>(length));
    size_t done = 0;
    // Read may deliver less than was asked for, so it is repeated from where the last one ended.
    while (done < bytes.size()) {
        const int32_t got = stream.Read(std::span<uint8_t>(bytes.data() + done, bytes.size() - done));
        // The file can have become shorter since its length was taken; without this exit the loop
        // would never end.
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    // Cuts off the zeroed tail that was not filled. Bytes added to the file after its length was
    // taken are not read.
    bytes.resize(done);
    stream.Close();
    return bytes;
}

std::vector<std::string> File::ReadAllLines(const std::string& path) {
    return ReadLines(path, Text::Encoding::Default());
}

std::vector<std::string> File::ReadAllLines(const std::string& path, const Text::Encoding* encoding) {
    // The reader takes a non-const encoding while the public interface hands in a const one, hence
    // the cast.
    return ReadLines(path, const_cast<Text::Encoding&>(Checked(encoding)));
}

std::string File::ReadAllText(const std::string& path) {
    // Passes no encoding, so StreamReader's own default applies, whereas ReadAllLines names
    // Encoding::Default() itself.
    StreamReader reader(OpenRead(path));
    std::string text = reader.ReadToEnd();
    reader.Close();
    return text;
}

std::string File::ReadAllText(const std::string& path, const Text::Encoding* encoding) {
    StreamReader reader(OpenRead(path), const_cast<Text::Encoding&>(Checked(encoding)), true, 4096);
    std::string text = reader.ReadToEnd();
    reader.Close();
    return text;
}

void File::WriteAllBytes(const std::string& path, const std::vector<uint8_t>* bytes) {
    // Null is refused before the file is opened; an empty vector is valid and goes on to create
    // the file.
    if (bytes == nullptr) throw ArgumentNullException("Value cannot be null.\nParameter name: bytes");
    FileStream stream(path, FileMode::Create, FileAccess::Write, FileShare::Read);
    stream.Write(std::span<const uint8_t>(*bytes));
    stream.Close();
}

void File::WriteAllLines(const std::string& path, const std::vector<std::string>& lines) {
    WriteAllLines(path, lines, &Text::Encoding::Default());
}

void File::WriteAllLines(const std::string& path, const std::vector<std::string>& lines,
                         const Text::Encoding* encoding) {
    // Has to stay ahead of the stream: opened with Create first, a null encoding would be noticed
    // only after the file had been affected.
    const Text::Encoding& enc = Checked(encoding);
    auto stream = MakeRef<FileStream>(path, FileMode::Create, FileAccess::Write, FileShare::Read);
    StreamWriter writer(stream, enc, 4096);
    // WriteLine is used for the last line too, so it is terminated like the others; an empty list
    // writes no line.
    for (const std::string& line : lines) writer.WriteLine(line);
    writer.Close();
}

void File::WriteAllText(const std::string& path, const std::string& contents) {
    WriteText(path, FileMode::Create, contents, Text::Encoding::Default());
}

void File::WriteAllText(const std::string& path, const std::string& contents, const Text::Encoding* encoding) {
    WriteText(path, FileMode::Create, contents, Checked(encoding));
}

}  // namespace System::IO
