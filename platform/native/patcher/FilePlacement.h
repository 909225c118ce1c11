#pragma once
// Moves a set of files into a folder as one change. Each file that is replaced or removed is first
// moved into an aside folder (inside the same folder, so every move is a rename); Commit drops what
// was set aside. Rollback, or destruction without Commit, removes what was placed and puts back what
// was set aside, newest first, so a failure part-way leaves the folder as it was.

#include <filesystem>
#include <string>
#include <string>
#include <vector>

namespace Velmora::Patcher {

class FilePlacement {
public:
    // `asideFolder` is emptied first; it must lie on the same file system as the targets.
    explicit FilePlacement(std::filesystem::path asideFolder);
    ~FilePlacement();
    FilePlacement(const FilePlacement&) = delete;
    FilePlacement& operator=(const FilePlacement&) = delete;

    // Moves `from` to `to`, setting aside what was at `to`; across file systems the bytes are copied
    // aside next to `to` first. False with `error` set.
    bool Place(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
    // Sets aside what is at `target` (nothing there is no failure).
    bool Remove(const std::filesystem::path& target, std::string& error);
    // Flushes the folders that gained or lost an entry, so the change is on disk before a record
    // that names it (the version file) is written. False with `error` set.
    bool SyncFolders(std::string& error) const;
    void Commit();
    void Rollback();

    // True for a relative path under one of the names the patcher keeps for its own work folders
    // (".patch-aside-...", ".unpack-..."): a list or an archive may not name them.
    static bool IsReserved(const std::string& relativePath);

private:
    struct Change {
        std::filesystem::path target;
        std::filesystem::path aside;  // empty: nothing was there
        bool placed = false;
    };
    bool SetAside(const std::filesystem::path& target, Change& change, std::string& error);

    std::filesystem::path m_aside;
    std::vector<Change> m_changes;
    bool m_open = true;
};

}  // namespace Velmora::Patcher
