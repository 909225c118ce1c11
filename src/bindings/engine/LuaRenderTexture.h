#pragma once
// The binding of VornicEngine.RenderTexture: size, depth, format and the settings kept as data,
// buffer handles, the active target and the engine-wide switch, the temporary pool in five forms,
// creation and release of the resources, the shader global, the constructor.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaRenderTexture {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
