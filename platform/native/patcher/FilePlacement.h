#pragma once
// Moves a set of files into a folder as one change. Each file that is replaced or removed is first
// moved into an aside folder (inside the same folder, so every move is a rename); Commit drops what
// was set aside. Rollback, or destruction without Commit, removes what was placed and puts back what
// was set aside, newest first, so a failure part-way leaves the folder as it was.
//
// Paths are relative to their ConfinedFolder and every move goes through the folders it opened
// beneath its root (renameat on their descriptors), so a link placed inside the folder, before or
// during the change, never carries a move outside it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "system/IO/ConfinedFolder.h"

namespace Velmora::Patcher {

class FilePlacement {
public:
    // The targets lie in `folder`; `asideName` (one component) is the aside folder inside it, emptied
    // first.
    FilePlacement(System::IO::ConfinedFolder& folder, std::string asideName);
    ~FilePlacement();
    FilePlacement(const FilePlacement&) = delete;
    FilePlacement& operator=(const FilePlacement&) = delete;

    // Moves `from` (in `source`) to `to` (in the folder), setting aside what was at `to`; across file
    // systems the bytes are copied aside next to `to` first. A folder at `to` is refused. False with
    // `error` set.
    bool Place(System::IO::ConfinedFolder& source, std::string_view from, std::string_view to, std::string& error);
    // Sets aside what is at `target` (nothing there is no failure; a folder there is refused).
    bool Remove(std::string_view target, std::string& error);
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
        System::IO::ConfinedFolder::Handle folder;  // the target's folder
        std::string name;                           // the target in it
        std::string shown;                          // the target as messages name it
        std::string aside;                          // its name in the aside folder; empty: nothing was there
        bool placed = false;
    };
    bool SetAside(std::string_view target, Change& change, std::string& error);
    // The aside folder, made on first use.
    int AsideFolder(std::string& error);
    // Closes the aside folder and removes it with all it holds.
    void DropAsideFolder();

    System::IO::ConfinedFolder& m_folder;
    std::string m_asideName;
    System::IO::ConfinedFolder::Handle m_aside;
    std::vector<Change> m_changes;
    bool m_open = true;
};

}  // namespace Velmora::Patcher
