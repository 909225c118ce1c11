#pragma once
// One layer of the pack system: a base directory, whether loose files count, two flags the game sets,
// and the packs opened on it, each mounted under a folder name.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "native/pack/PackFile.h"

namespace Velmora {

struct MountedPack {
    std::string folder;     // as given ("Arts")
    std::string folderKey;  // lower case ("arts"): folder names match ignoring letter case
    std::unique_ptr<VelmoraPack::PackFile> file;
};

struct PackLayer {
    std::filesystem::path baseDir;
    bool allowSepFile = false;
    bool readOnly = false;
    // False (what the game sets): an entry "x.lua" of a pack mounted under "Lua" is found as "Lua/x.lua".
    // True: entries are found under the paths they carry in the pack, without the folder.
    bool keepFullPath = false;
    std::vector<MountedPack> packs;  // in opening order
};

}  // namespace Velmora
