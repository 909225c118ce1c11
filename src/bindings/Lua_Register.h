#pragma once
// Lua_Register: registers every binding class with the VM in three passes over one fixed list of
// positions (type names, then functions and class tables, then metatable links); the engine-enum
// tables are built after each pass. LuaState::RegisterCSFuncs runs it once at start-up:
//     LuaInterface::LuaState::SetRegisterFunction(&LuaGenerated::Lua_Register::Initialize);

#include <cstddef>
#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct Lua_Register {
    static void Initialize(lua_State* L);
    static void InitializeForType(lua_State* L, int32_t pass);
    // The number of list positions.
    static size_t PositionCount();
    // The binding class at a list position, 1 to PositionCount(); throws
    // System::ArgumentOutOfRangeException for another.
    static const LuaClassBinding& Binding(size_t position);
};

}  // namespace LuaGenerated
