#pragma once
// The binding of VornicEngine.RenderSettings: the scene's fog, ambient light, reflections, halo,
// flares, sky box and sun, as static properties.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaRenderSettings {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
