#pragma once
// The binding of ID_FILTER (global ID_FILTER).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaID_FILTER {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
