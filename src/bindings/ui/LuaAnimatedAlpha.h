#pragma once
// The binding of AnimatedAlpha, the animated alpha carrier of a widget and panel.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaAnimatedAlpha {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
