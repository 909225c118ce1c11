#pragma once
// Writes a file aside and renames it into place, so the file is never seen half-written: the bytes
// go to a fresh name next to it (`.<name>.<random>.tmp`, created exclusively, never through a link
// planted there), are flushed to disk, and the file is renamed over the target. On any failure the
// aside file goes and the target is untouched.

#include <cstddef>
#include <filesystem>
#include <string>

namespace Velmora::Patcher {

class AsideFile {
public:
    explicit AsideFile(const std::filesystem::path& path);
    ~AsideFile();
    AsideFile(const AsideFile&) = delete;
    AsideFile& operator=(const AsideFile&) = delete;

    // False (with `error` set) when the aside file could not be made or written.
    bool Write(const char* data, std::size_t size, std::string& error);
    // Flushes and renames into place; false with `error` set.
    bool Commit(std::string& error);

private:
    std::filesystem::path m_path;
    std::string m_aside;
    int m_fd = -1;
    int m_openError = 0;
    bool m_done = false;
};

// `bytes` as the whole content of `path`, written aside.
bool WriteAside(const std::filesystem::path& path, const std::string& bytes, std::string& error);
// Copies `from` to `to` block by block through an aside file.
bool CopyAside(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

}  // namespace Velmora::Patcher
