#pragma once
// The binding of VornicEngine.Quaternion, a value the scripts hold boxed.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaQuaternion {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
