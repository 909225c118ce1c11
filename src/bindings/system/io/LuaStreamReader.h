#pragma once
// The binding of System.IO.StreamReader.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaSystem::LuaIO {

struct LuaStreamReader {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaSystem::LuaIO
