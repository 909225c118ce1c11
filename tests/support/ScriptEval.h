#pragma once
// The text a script expression evaluates to: tostring() of its value, evaluated through the state's
// protected call (its error handler and log, as the client's own calls go). A failure reads
// "<error> <message>", so a comparison with the expected text fails and shows why.

#include <string>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"

inline std::string EvalScript(LuaInterface::LuaState& state, const std::string& expression) {
    using LuaInterface::LuaDLL;
    LuaInterface::lua_State* L = state.L();
    const int top = LuaDLL::lua_gettop(L);
    std::string out;
    if (LuaDLL::luaL_loadbuffer(L, "return tostring(" + expression + ")", "eval") == 0 && state.PCall(0, 1)) {
        out = LuaDLL::lua_tostring(L, -1).value_or("<null>");
    } else {
        out = "<error> " + LuaDLL::lua_tostring(L, -1).value_or("");
    }
    LuaDLL::lua_settop(L, top);
    return out;
}
