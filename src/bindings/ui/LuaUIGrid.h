#pragma once
// The binding of UIGrid, the fixed-cell layout of an object's children (registered twice).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaUIGrid {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
