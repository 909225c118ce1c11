#pragma once
// The binding of ECGameInst (global ECGameInst), through the game core the start-up installs.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaECGameInst {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
