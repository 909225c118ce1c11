#pragma once
// The binding of VornicEngine.Resources (the engine's built-in resources): load by path, unload one
// asset, unload every unused one.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaResources {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
