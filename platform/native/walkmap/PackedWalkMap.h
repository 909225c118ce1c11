#pragma once
// The game's walk map inside its packs: when a pack is opened under the folder "AutoMove", the
// library loads the map file kPackedWalkMapPath found through the pack layers (the first layer that
// has it wins, as for every file), replacing the current map. A pack without the file leaves the
// current map; a damaged file is logged and leaves it too.

namespace Velmora {

constexpr const char* kWalkMapFolder = "AutoMove";
constexpr const char* kPackedWalkMapPath = "AutoMove/walkmap.vwm";

// Loads kPackedWalkMapPath when it exists; true when a map was loaded.
bool LoadPackedWalkMap();

}  // namespace Velmora
