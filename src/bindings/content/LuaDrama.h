#pragma once
// The bindings of the drama classes the scripts reach: the event (RQK.WEvent), the drama player
// (RQK.WDrama) and the cutscene player (CGLuaDrama). The cutscene kinds reach the scripts as events
// through their nearest bound base.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

namespace LuaRQK {

struct LuaWEvent {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

struct LuaWDrama {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaRQK

struct LuaCGLuaDrama {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
