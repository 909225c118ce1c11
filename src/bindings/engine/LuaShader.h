#pragma once
// The binding of VornicEngine.Shader: a shader found by name and the global shader state (keywords, properties of every kind, arrays, level-of-detail limits).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaShader {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
