#pragma once
// The binding of RQK.WEventMove.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaRQK {

struct LuaWEventMove {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaRQK
