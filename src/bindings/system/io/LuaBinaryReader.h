#pragma once
// The binding of System.IO.BinaryReader.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaSystem::LuaIO {

struct LuaBinaryReader {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaSystem::LuaIO
