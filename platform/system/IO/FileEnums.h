#pragma once
// The codes a file is opened with: how it is found or made (FileMode), what the stream may do
// (FileAccess) and what other streams of the process may do with it at the same time (FileShare).
// The values are the class library's, as the scripts pass them.

#include <cstdint>

namespace System::IO {

enum class FileMode : int32_t {
    CreateNew = 1,  // fails when the file exists
    Create = 2,     // creates or truncates
    Open = 3,       // the file must exist
    OpenOrCreate = 4,
    Truncate = 5,  // the file must exist; its content is dropped
    Append = 6,    // opens or creates and starts at the end; write access only
};

enum class FileAccess : int32_t { Read = 1, Write = 2, ReadWrite = 3 };

// Bits.
enum class FileShare : int32_t { None = 0, Read = 1, Write = 2, ReadWrite = 3, Delete = 4, Inheritable = 16 };

// Attribute bits of files and directories.
enum class FileAttributes : int32_t {
    ReadOnly = 1,
    Hidden = 2,
    System = 4,
    Directory = 16,
    Archive = 32,
    Device = 64,
    Normal = 128,
    Temporary = 256,
    SparseFile = 512,
    ReparsePoint = 1024,
    Compressed = 2048,
    Offline = 4096,
    NotContentIndexed = 8192,
    Encrypted = 16384,
};

enum class SearchOption : int32_t { TopDirectoryOnly = 0, AllDirectories = 1 };

}  // namespace System::IO
