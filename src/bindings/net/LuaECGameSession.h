#pragma once
// The binding of ECGameSession (global ECGameSession).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaECGameSession {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
