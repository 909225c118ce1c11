#pragma once
// The binding of VornicEngine.StaticBatchingUtility (static functions only): combining the meshes
// below a root, or of a list of scene objects under a root (`CombineEx`), for static batching.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaStaticBatchingUtility {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
