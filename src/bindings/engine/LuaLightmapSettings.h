#pragma once
// The binding of VornicEngine.LightmapSettings: the scene's light-map records, modes, baked
// colour space and light probes, as static properties.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaLightmapSettings {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
