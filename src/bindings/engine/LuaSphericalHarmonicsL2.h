#pragma once
// The binding of VornicEngine.Rendering.SphericalHarmonicsL2, a lighting value the scripts hold boxed.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine::LuaRendering {

struct LuaSphericalHarmonicsL2 {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine::LuaRendering
