/*
 * Fills a new or existing global table with C functions.
 */
#include "bridge/LuaL_Reg.h"

namespace LuaInterface {

void LuaL_Reg::LuaL_SetFuncs(lua_State* L, const std::string& package, const std::vector<LuaL_Reg>& funcs) {
    LuaDLL::lua_getglobal(L, package);
    const bool isNew = LuaDLL::lua_isnil(L, -1);
    if (isNew) {
        LuaDLL::lua_pop(L, 1);
        LuaDLL::lua_newtable(L);
    }
    for (const LuaL_Reg& reg : funcs) {
        LuaDLL::lua_pushcfunction(L, reg.func);
        // Setting the field pops the function, so the table is on top again for the next one.
        LuaDLL::lua_setfield(L, -2, reg.name);
    }
    if (isNew) {
        // Publishing already pops the new table.
        LuaDLL::lua_setglobal(L, package);
    } else {
        LuaDLL::lua_pop(L, 1);
    }
}

}  // namespace LuaInterface
