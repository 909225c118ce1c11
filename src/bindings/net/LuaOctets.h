#pragma once
// The binding of VASK.Common.Octets (global Octets).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVASK::LuaCommon {

struct LuaOctets {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVASK::LuaCommon
