#pragma once
// LuaL_Reg: one named C function of a script library, and LuaL_SetFuncs, which publishes a library
// table of such functions under a global name.

#include <string>
#include <vector>

#include "bridge/LuaDLL.h"

namespace LuaInterface {

struct LuaL_Reg {
    std::string name;
    lua_CFunction func = nullptr;

    // Adds each function to the global table `package` (made and published when missing).
    // Leaves the stack as it found it.
    static void LuaL_SetFuncs(lua_State* L, const std::string& package, const std::vector<LuaL_Reg>& funcs);
};

}  // namespace LuaInterface
