#pragma once
// The binding of VornicEngine.ReflectionProbe: box, capture, effect and refresh settings, textures,
// rendering on demand and the cube-map blend.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaReflectionProbe {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
