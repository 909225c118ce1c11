/*
 * Copies the constant enumeration list into Lua: Register asks Enumerations for the array and its
 * length, then turns each entry into one global table.
 */
#include "bridge/LuaEnum.h"

#include "bridge/LuaEnumTables.h"

namespace LuaInterface {

void LuaEnum::Register(lua_State* L) {
    int32_t count = 0;
    const Enumeration* enums = Enumerations(count);
    for (int32_t e = 0; e < count; ++e) {
        const Enumeration& en = enums[e];
        LuaDLL::lua_createtable(L, 0, en.count);
        for (int32_t m = 0; m < en.count; ++m) {
            // The pushed number lies above the table, hence index -2; lua_setfield pops it.
            LuaDLL::lua_pushnumber(L, en.members[m].value);
            LuaDLL::lua_setfield(L, -2, en.members[m].name);
        }
        LuaDLL::lua_setglobal(L, en.name);
    }
}

const LuaEnum::Enumeration* LuaEnum::Enumerations(int32_t& count) {
    count = static_cast<int32_t>(sizeof(kEnumerations) / sizeof(kEnumerations[0]));
    return kEnumerations;
}

}  // namespace LuaInterface
