#pragma once
// Writes a file aside and renames it into place, so the file is never seen half-written: the bytes
// go to a fresh name next to it (`.<name>.<random>.tmp`, created exclusively, never through a link
// planted there), are flushed to disk, and the file is renamed over the target. On any failure the
// aside file goes and the target is untouched.
//
// The target's folder is opened once and every step (the create, the rename, the clean-up) works in
// that folder through its descriptor, so a link placed on the folder's path meanwhile changes nothing.
// A caller that opened the folder beneath its root (ConfinedFolder::Parent) hands its descriptor in.

#include <cstddef>
#include <filesystem>
#include <string>

namespace Velmora::Patcher {

class AsideFile {
public:
    // The target at `path`; its folder is opened here (links on the way followed, as the caller checked).
    explicit AsideFile(const std::filesystem::path& path);
    // The target `name` in the folder open as `folder` (kept open by the caller while this lives);
    // `shown` names the target in messages.
    AsideFile(int folder, std::string name, std::filesystem::path shown);
    ~AsideFile();
    AsideFile(const AsideFile&) = delete;
    AsideFile& operator=(const AsideFile&) = delete;

    // False (with `error` set) when the aside file could not be made or written.
    bool Write(const char* data, std::size_t size, std::string& error);
    // Flushes and renames into place; false with `error` set.
    bool Commit(std::string& error);

private:
    void Open();

    std::filesystem::path m_path;  // as messages name the target
    std::string m_name;            // the target in m_folder
    int m_folder = -1;
    bool m_ownsFolder = false;
    std::string m_aside;  // the aside file in m_folder
    int m_fd = -1;
    int m_openError = 0;
    bool m_done = false;
};

// `bytes` as the whole content of `path`, written aside.
bool WriteAside(const std::filesystem::path& path, const std::string& bytes, std::string& error);
// Copies `from` to `to` block by block through an aside file.
bool CopyAside(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
// The same for the file `fromName` in the folder open as `fromFolder` (a regular file only: never followed if it
// is a link) and the target `toName` in the folder open as `toFolder`; `shownFrom` and `shownTo` name them in
// messages.
bool CopyAside(int fromFolder, const std::string& fromName, const std::filesystem::path& shownFrom, int toFolder,
               const std::string& toName, const std::filesystem::path& shownTo, std::string& error);

}  // namespace Velmora::Patcher
