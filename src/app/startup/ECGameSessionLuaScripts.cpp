/*
 * Forwards the game session's events to global script functions of the same names. Each event
 * method has PushFunction put its function on the shared VM's stack, then pushes the arguments and
 * calls with a matching count. Only the version check hands a result back to the session.
 */
#include "app/startup/ECGameSessionLuaScripts.h"

#include "bridge/LuaState.h"
#include "bridge/wLua.h"

namespace {

using LuaInterface::LuaDLL;

// Pushes the global when it is a function; false (nothing pushed) when there is no VM or no such function.
bool PushFunction(const char* name) {
    if (LuaInterface::wLua::L == nullptr) return false;
    lua_State* L = LuaInterface::wLua::L->L();
    LuaDLL::lua_getglobal(L, name);
    if (LuaDLL::lua_isfunction(L, -1)) return true;
    // The lookup pushes a value even for an undefined global, so it is popped to keep the stack
    // level.
    LuaDLL::lua_pop(L, 1);
    return false;
}

}  // namespace

bool ECGameSessionLuaScripts::HasScriptVM() const { return LuaInterface::wLua::L != nullptr; }

void ECGameSessionLuaScripts::OnDisConnect(int32_t event) {
    if (!PushFunction("OnDisConnect")) return;
    LuaDLL::lua_pushinteger(LuaInterface::wLua::L->L(), event);
    LuaInterface::wLua::L->Call(1);
}

void ECGameSessionLuaScripts::OnPrtc_Challenge() {
    if (PushFunction("OnPrtc_Challenge")) LuaInterface::wLua::L->Call(0);
}

std::optional<bool> ECGameSessionLuaScripts::OnChallengeCheckVersion(uint32_t version,
                                                                     const VASK::Common::Octets& res_version,
                                                                     std::string& error) {
    if (!PushFunction("OnChallengeCheckVersion")) return true;  // no check: every version is taken
    lua_State* L = LuaInterface::wLua::L->L();
    LuaDLL::lua_pushnumber(L, version);
    const auto bytes = res_version.bytes();
    // The explicit length keeps zero bytes inside the octets.
    LuaDLL::lua_pushlstring(L, reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A failed call leaves its message where the result would be, so either path pops one value.
    // The empty optional keeps a script error apart from a refusal.
    if (!LuaInterface::wLua::L->PCall(2, 1)) {
        error = LuaDLL::lua_tostring(L, -1).value_or("error in OnChallengeCheckVersion");
        LuaDLL::lua_pop(L, 1);
        return std::nullopt;
    }
    // Lua truth decides: nil or false refuses, while 0 accepts.
    const bool accepted = LuaDLL::lua_toboolean(L, -1);
    LuaDLL::lua_pop(L, 1);
    return accepted;
}

void ECGameSessionLuaScripts::OnPrtc_KeyExchange() {
    if (PushFunction("OnPrtc_KeyExchange")) LuaInterface::wLua::L->Call(0);
}
