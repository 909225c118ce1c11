#pragma once
// The binding of the panel message handler GUIMsgHandler (SetMsgTable and Touch hand-written).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaGUIMsgHandler {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
