#pragma once
// The binding of VornicEngine.Mesh: vertex attributes, bone weights and bind poses as whole tables,
// sub-meshes with their index lists and topologies, blend shapes and their frames, combining,
// recalculation, buffer handles, the fill-a-list readers and the constructor (the object base's
// functions come through the class link).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaMesh {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
