/*
 * Answers questions about one file and acts on it through a stored full path, which is resolved
 * once at construction and handed to the static File operations or to a new FileStream. No answer
 * is cached: each query goes back to the file system, so results can change between calls. Only
 * MoveTo changes which file the object names.
 */
#include "system/IO/FileInfo.h"

#include <sys/stat.h>

#include "system/Exception.h"
#include "system/IO/File.h"
#include "system/IO/FileSystemEntry.h"

namespace System::IO {

FileInfo::FileInfo(const std::string& path) : m_original(path), m_fullName(DirectoryInfo::FullPath(path)) {}

bool FileInfo::Exists() const { return File::Exists(m_fullName); }

std::string FileInfo::Name() const { return m_fullName.substr(m_fullName.find_last_of('/') + 1); }

// Tests one bit of the attribute set: ReadOnly with Archive is 1 + 32 = 33, and 33 & 1 is nonzero,
// so the file counts as read-only.
bool FileInfo::IsReadOnly() const {
    return (static_cast<int32_t>(File::GetAttributes(m_fullName)) & static_cast<int32_t>(FileAttributes::ReadOnly)) !=
           0;
}

void FileInfo::SetIsReadOnly(bool value) {
    File::SetAttributes(m_fullName, value ? FileAttributes::ReadOnly : FileAttributes::Normal);
}

int64_t FileInfo::Length() const {
    struct stat st {};
    // A directory is reported like a missing file, since its size is not a file length.
    if (::stat(m_fullName.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        throw FileNotFoundException("Could not find file '" + m_fullName + "'.");
    }
    return static_cast<int64_t>(st.st_size);
}

// "/a/b.txt" gives "/a". "/b.txt" has its only slash at index 0, where the cut would leave
// nothing, so "/" is returned instead.
std::optional<std::string> FileInfo::DirectoryName() const {
    if (m_fullName == "/") return std::nullopt;
    const size_t slash = m_fullName.find_last_of('/');
    return slash == 0 ? std::string("/") : m_fullName.substr(0, slash);
}

Ref<DirectoryInfo> FileInfo::Directory() const {
    const auto name = DirectoryName();
    return name ? MakeRef<DirectoryInfo>(*name) : nullptr;
}

void FileInfo::Encrypt() { File::Encrypt(m_fullName); }

void FileInfo::Decrypt() { File::Decrypt(m_fullName); }

Ref<StreamReader> FileInfo::OpenText() {
    return MakeRef<StreamReader>(MakeRef<FileStream>(m_fullName, FileMode::Open, FileAccess::Read, FileShare::None));
}

Ref<StreamWriter> FileInfo::CreateText() {
    return MakeRef<StreamWriter>(MakeRef<FileStream>(m_fullName, FileMode::Create, FileAccess::Write, FileShare::None));
}

Ref<StreamWriter> FileInfo::AppendText() {
    return MakeRef<StreamWriter>(MakeRef<FileStream>(m_fullName, FileMode::Append, FileAccess::Write, FileShare::None));
}

void FileInfo::Delete() { File::Delete(m_fullName); }

void FileInfo::MoveTo(const std::string& destination) {
    const std::string full = DirectoryInfo::FullPath(destination);
    // The names change only after the move returns, so a move that throws leaves the object naming
    // the old path.
    File::Move(m_fullName, full);
    m_original = destination;
    m_fullName = full;
}

Ref<FileInfo> FileInfo::CopyTo(const std::string& destination, bool overwrite) {
    File::Copy(m_fullName, DirectoryInfo::FullPath(destination), overwrite);
    return MakeRef<FileInfo>(destination);
}

Ref<FileInfo> FileInfo::Replace(const std::string& destination, const std::string& backup) {
    // An empty backup is passed on unresolved, because File::Replace reads empty as no backup
    // wanted.
    File::Replace(m_fullName, DirectoryInfo::FullPath(destination),
                  backup.empty() ? backup : DirectoryInfo::FullPath(backup));
    return MakeRef<FileInfo>(destination);
}

Ref<FileInfo> FileInfo::Replace(const std::string&, const std::string&, bool) {
    throw NotImplementedException("The method or operation is not implemented.");
}

}  // namespace System::IO
