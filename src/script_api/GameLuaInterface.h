#pragma once
// GameLuaInterface: publishes the game script library under the global "GameUtil".
#include "bridge/LuaDLL.h"

class GameLuaInterface {
public:
    static constexpr const char* kLibraryName = "GameUtil";
    // Leaves the stack as it found it.
    static void Register(lua_State* L);
};
