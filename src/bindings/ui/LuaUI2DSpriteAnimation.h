#pragma once
// The binding of UI2DSpriteAnimation, the 2D sprite's frame animation.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaUI2DSpriteAnimation {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
