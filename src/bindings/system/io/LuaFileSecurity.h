#pragma once
// The binding of System.Security.AccessControl.FileSecurity: the type only, no script function.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaSystem::LuaSecurity::LuaAccessControl {

struct LuaFileSecurity {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaSystem::LuaSecurity::LuaAccessControl
