#pragma once
// The binding of VornicEngine.Terrain: drawing distances and levels, lightmap placement, material
// settings, the active terrains, height sampling, trees, neighbours, the splat property block and
// the creation of a terrain object (the behaviour base's functions come through the class link).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaTerrain {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
