#pragma once
// The binding of System.IO.Directory.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaSystem::LuaIO {

struct LuaDirectory {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaSystem::LuaIO
