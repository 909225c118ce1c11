#pragma once
// The binding of the script profiler switch LuaQProfiler (global `LuaQProfiler`).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaLuaQProfiler {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
