#include "bridge/LuaStopHook.h"

#include <cstring>

namespace LuaInterface {

namespace {

constexpr int32_t kMaskCount = 1 << 3;  // LUA_MASKCOUNT

}  // namespace

void LuaStopHook::Install(lua_State* mainState) {
    s_mainState.store(mainState);
#if !defined(GAME_CLIENT_LUAJIT)
    LuaDLL::lua_sethook(mainState, &Hook, kMaskCount, kPeriod);
#else
    if (StopRequested()) LuaDLL::lua_sethook(mainState, &Hook, kMaskCount, 1);
#endif
}

void LuaStopHook::Uninstall(lua_State* mainState) {
    lua_State* expected = mainState;
    s_mainState.compare_exchange_strong(expected, nullptr);
}

void LuaStopHook::RequestStop() {
    s_stopRequested.store(true);
#if defined(GAME_CLIENT_LUAJIT)
    if (lua_State* L = s_mainState.load()) LuaDLL::lua_sethook(L, &Hook, kMaskCount, 1);
#endif
}

bool LuaStopHook::FirstInterruption(const char* errorMessage) {
    if (!StopRequested() || errorMessage == nullptr || std::strstr(errorMessage, kMessage) == nullptr) return true;
    return !s_interruptionReported.exchange(true);
}

void LuaStopHook::Hook(lua_State* L, lua_Debug*) {
    if (!StopRequested()) {
        // A stop was asked for and withdrawn: back to the light check.
        if (LuaDLL::lua_gethookcount(L) != kPeriod) LuaDLL::lua_sethook(L, &Hook, kMaskCount, kPeriod);
        return;
    }
    if (LuaDLL::lua_gethookcount(L) != 1) LuaDLL::lua_sethook(L, &Hook, kMaskCount, 1);
    // Level 0 in a hook is the interrupted function itself: its position leads the message.
    LuaDLL::luaL_where(L, 0);
    LuaDLL::lua_pushstring(L, kMessage);
    LuaDLL::lua_concat(L, 2);
    LuaDLL::lua_error(L);
}

}  // namespace LuaInterface
