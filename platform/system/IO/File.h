#pragma once
// System::IO::File: whole-file operations by path. Text functions without an encoding read UTF-8
// (a byte-order mark at the start selects the encoding it names) and write UTF-8 without a mark;
// with an encoding they write its preamble first. Lines are split at "\n", "\r" and "\r\n"; written
// lines each end with "\n". Failures are the library's kinds, each naming the path.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "system/DateTime.h"
#include "system/IO/FileEnums.h"
#include "system/IO/FileStream.h"
#include "system/IO/StreamReader.h"
#include "system/IO/StreamWriter.h"
#include "system/Object.h"
#include "system/Ref.h"
#include "system/Text/Encoding.h"

namespace System::IO {

// Static only; the type record names the class for the scripts.
class File : public System::Object {
    SYSTEM_TYPE(File, System::Object, "System.IO.File")
public:
    File() = delete;

    // Creates or truncates, read and write, unshared.
    static Ref<FileStream> Create(const std::string& path, int32_t bufferSize = FileStream::DefaultBufferSize);
    static Ref<StreamWriter> CreateText(const std::string& path);
    static Ref<StreamWriter> AppendText(const std::string& path);
    static void AppendAllText(const std::string& path, const std::string& contents);
    static void AppendAllText(const std::string& path, const std::string& contents, const Text::Encoding* encoding);
    static void Copy(const std::string& source, const std::string& destination, bool overwrite = false);
    // A missing file is no error; a missing directory on the way is.
    static void Delete(const std::string& path);
    static bool Exists(const std::string& path);
    // Always NotSupportedException.
    static void Encrypt(const std::string& path);
    static void Decrypt(const std::string& path);
    static FileAttributes GetAttributes(const std::string& path);
    static void SetAttributes(const std::string& path, FileAttributes attributes);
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
    static void Move(const std::string& source, const std::string& destination);
    // Without an access code: write for Append, else read and write; without a share code: none.
    static Ref<FileStream> Open(const std::string& path, FileMode mode);
    static Ref<FileStream> Open(const std::string& path, FileMode mode, FileAccess access);
    static Ref<FileStream> Open(const std::string& path, FileMode mode, FileAccess access, FileShare share);
    // An existing file, read access, shared for reading.
    static Ref<FileStream> OpenRead(const std::string& path);
    static Ref<StreamReader> OpenText(const std::string& path);
    // Opens or creates, write access, unshared, at position 0.
    static Ref<FileStream> OpenWrite(const std::string& path);
    // `destination`'s content moves to `backup` (none when empty), then `source` takes its place.
    static void Replace(const std::string& source, const std::string& destination, const std::string& backup,
                        bool ignoreMetadataErrors = false);
    static std::vector<uint8_t> ReadAllBytes(const std::string& path);
    static std::vector<std::string> ReadAllLines(const std::string& path);
    static std::vector<std::string> ReadAllLines(const std::string& path, const Text::Encoding* encoding);
    static std::string ReadAllText(const std::string& path);
    static std::string ReadAllText(const std::string& path, const Text::Encoding* encoding);
    static void WriteAllBytes(const std::string& path, const std::vector<uint8_t>* bytes);
    static void WriteAllLines(const std::string& path, const std::vector<std::string>& lines);
    static void WriteAllLines(const std::string& path, const std::vector<std::string>& lines,
                              const Text::Encoding* encoding);
    static void WriteAllText(const std::string& path, const std::string& contents);
    static void WriteAllText(const std::string& path, const std::string& contents, const Text::Encoding* encoding);
};

}  // namespace System::IO
