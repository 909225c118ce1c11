#pragma once
// VornicEngine::LightmapsMode: how the scene's lightmaps are laid out. The obsolete names read the
// same values as the current ones, as the engine keeps them.

#include <cstdint>

namespace VornicEngine {

enum class LightmapsMode : int32_t {
    NonDirectional = 0,
    CombinedDirectional = 1,
    SeparateDirectional = 2,
    Single = 0,
    Dual = 1,
    Directional = 2,
};

}  // namespace VornicEngine
