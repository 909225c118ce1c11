#pragma once
// System::IO::FileInfo: names one file by its full path and answers for it. Making one touches
// nothing; the file need not exist. Moving the file makes the object name the new path.

#include <cstdint>
#include <optional>
#include <string>

#include "system/IO/DirectoryInfo.h"
#include "system/IO/StreamReader.h"
#include "system/IO/StreamWriter.h"
#include "system/Ref.h"

namespace System::IO {

class FileInfo : public System::Object {
    SYSTEM_TYPE(FileInfo, System::Object, "System.IO.FileInfo")
public:
    // Throws ArgumentException for an empty path.
    explicit FileInfo(const std::string& path);

    const std::string& FullName() const { return m_fullName; }
    bool Exists() const;
    std::string Name() const;
    // FileNotFoundException for a missing file.
    bool IsReadOnly() const;
    void SetIsReadOnly(bool value);
    int64_t Length() const;
    // None for a file named at the root of the file system's root.
    std::optional<std::string> DirectoryName() const;
    Ref<DirectoryInfo> Directory() const;

    void Encrypt();
    void Decrypt();
    // An existing file, read access, unshared.
    Ref<StreamReader> OpenText();
    // Creates or truncates, write access, unshared.
    Ref<StreamWriter> CreateText();
    // Creates when missing and writes at the end, write access, unshared.
    Ref<StreamWriter> AppendText();
    void Delete();
    void MoveTo(const std::string& destination);
    Ref<FileInfo> CopyTo(const std::string& destination, bool overwrite = false);
    // `destination`'s content goes to `backup` (none when empty), this file's content replaces it, and
    // this file is removed.
    Ref<FileInfo> Replace(const std::string& destination, const std::string& backup);
    // Always NotImplementedException.
    Ref<FileInfo> Replace(const std::string& destination, const std::string& backup, bool ignoreMetadataErrors);
    std::string ToString() const override { return m_original; }

private:
    std::string m_original;
    std::string m_fullName;
};

}  // namespace System::IO
