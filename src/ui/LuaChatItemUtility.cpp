#include "ui/LuaChatItemUtility.h"

#include <vector>

#include "bridge/LuaL_Reg.h"

void LuaChatItemUtility::Register(lua_State* L) {
    // The chat conversion functions join this list as the chat subsystem builds them.
    static const std::vector<LuaInterface::LuaL_Reg> funcs;
    LuaInterface::LuaL_Reg::LuaL_SetFuncs(L, kLibraryName, funcs);
}
