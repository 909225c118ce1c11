#pragma once
// The binding of VornicEngine.SystemInfo: the device, its processor, memory, graphics device and
// sensors, and the two format queries, all static.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaSystemInfo {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
