#pragma once
// The binding of the type-descriptor class System.Type.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaSystem {

struct LuaType {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaSystem
