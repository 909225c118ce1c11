#pragma once
// The binding of VornicEngine.SpriteRenderer: sprite, tint and mirroring (the renderer base's
// functions come through the class link).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaSpriteRenderer {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
