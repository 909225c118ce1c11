#include "content/drama/CGLuaEvent.h"

#include <utility>

#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "content/drama/WDrama.h"

using LuaInterface::LuaDLL;
using LuaInterface::LuaStatic;
using LuaInterface::wLua;

lua_State* CGLuaEvent::ScriptState() { return wLua::L != nullptr ? wLua::L->L() : nullptr; }

void CGLuaEvent::AddEventToLua(lua_State* L) { LuaStatic::AddGameObject2Lua(L, this); }

void CGLuaEvent::PushEventArguments(lua_State* L, int32_t tableRef) {
    LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, tableRef);
    LuaDLL::lua_pushstring(L, GetEventType());
    RQK::WDrama* d = drama();
    LuaDLL::lua_pushstring(L, d != nullptr ? d->identity() : std::string());
    AddEventToLua(L);
}

void CGLuaEvent::OnStart() {
    WEvent::OnStart();
    if (drama() == nullptr) return;
    lua_State* L = ScriptState();
    if (L == nullptr) return;
    // A table still held from an earlier run (a restarted drama) is let go first.
    if (const int32_t old = std::exchange(mLuaDataTable.get(), kNoReference); old != kNoReference) {
        LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, old);
    }
    const int32_t top = LuaDLL::lua_gettop(L);
    LuaDLL::lua_newtable(L);
    try {
        PushDataToLua(L);
    } catch (...) {
        // A template fault in the settings: the stack goes back as it was, the error to the frame's log.
        LuaDLL::lua_settop(L, top);
        throw;
    }
    LuaDLL::lua_getglobal(L, "DramaEvent_Start");
    LuaDLL::lua_pushvalue(L, -2);
    LuaDLL::lua_pushstring(L, GetEventType());
    LuaDLL::lua_pushstring(L, drama()->identity());
    AddEventToLua(L);
    wLua::L->Call(4);
    mLuaDataTable = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
}

void CGLuaEvent::ReleaseResource() {
    WEvent::ReleaseResource();
    // Taken out of the field before the call: a script that releases the event again from inside
    // "DramaEvent_Release" finds nothing held and calls nothing.
    const int32_t table = std::exchange(mLuaDataTable.get(), kNoReference);
    if (table == kNoReference) return;
    lua_State* L = ScriptState();
    if (L == nullptr) return;
    LuaDLL::lua_getglobal(L, "DramaEvent_Release");
    PushEventArguments(L, table);
    wLua::L->Call(4);
    LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, table);
}

void CGLuaEvent::CallWithDataTable(const char* function) {
    if (mLuaDataTable == kNoReference) return;
    lua_State* L = ScriptState();
    if (L == nullptr) return;
    LuaDLL::lua_getglobal(L, function);
    PushEventArguments(L, mLuaDataTable);
    wLua::L->Call(4);
}
