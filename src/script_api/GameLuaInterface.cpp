#include "script_api/GameLuaInterface.h"

#include <vector>

#include "bridge/LuaL_Reg.h"

void GameLuaInterface::Register(lua_State* L) {
    // The library's functions join this list as they are built.
    static const std::vector<LuaInterface::LuaL_Reg> funcs;
    LuaInterface::LuaL_Reg::LuaL_SetFuncs(L, kLibraryName, funcs);
}
