// The timer functions: entity timers in the timer list of an entity component, and the bootstrap's
// two global lists (reached through the start-up interface). Timer ids come from one counter shared
// by every list. The callback and the parameter become registry references that belong to the timer
// from then on; the list releases them when the timer goes.
#include <string>

#include "bridge/LuaStatic.h"
#include "engine/core/GameObject.h"
#include "script_api/GameLuaArgs.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"
#include "world/entity/ECObjectComponent.h"

namespace {

using LuaInterface::LuaDLL;
constexpr int32_t kTimerNoRef = LuaInterface::LUA_NOREF;

// A registry reference to the argument at `position`, whatever it is (nil gives Lua's nil
// reference, -1, which the timer list refuses).
int32_t Reference(lua_State* L, int32_t position) {
    LuaDLL::lua_pushvalue(L, position);
    return LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
}

// The parameter's reference: none (LUA_NOREF) for nil or no argument.
int32_t ParameterReference(lua_State* L, int32_t position) {
    return LuaDLL::lua_isnoneornil(L, position) ? kTimerNoRef : Reference(L, position);
}

// Adds through `add` with references to the callback and the parameter. When the list refuses the
// timer (a nil callback), the parameter's reference is released before the failure goes on, so a
// refused timer holds nothing.
template <typename Add>
int32_t AddWithReferences(lua_State* L, int32_t cbPosition, Add add) {
    const int32_t cb = Reference(L, cbPosition);
    const int32_t cbparam = ParameterReference(L, cbPosition + 1);
    try {
        return add(cb, cbparam);
    } catch (...) {
        LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, cbparam);
        LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, cb);
        throw;
    }
}

// The entity of AddTimer and DelayTimer: a failed lookup names its fault in the traceback's header,
// "objptr <address>" for no object, "<name>has no ECObjectComponent" for an object without one.
ECObjectComponent& TimerEntity(lua_State* L) {
    VornicEngine::GameObject* go = GameLuaArgs::FindGameObject(L, 1);
    if (go == nullptr) {
        const auto address = reinterpret_cast<uintptr_t>(LuaDLL::lua_touserdata(L, 1));
        GameLuaInterface::RaiseTracebackOnly(L, "objptr " + std::to_string(address));
    }
    auto* entity = go->GetComponent<ECObjectComponent>();
    if (entity == nullptr || !VornicEngine::IsAlive(entity)) {
        GameLuaInterface::RaiseTracebackOnly(L, go->name() + "has no ECObjectComponent");
    }
    return *entity;
}

}  // namespace

int GameLuaInterface::AddTimer(lua_State* L) {
    ECObjectComponent& entity = TimerEntity(L);
    const float ttl = GameLuaArgs::Float(L, 2);
    const bool bOnce = GameLuaArgs::Bool(L, 3);
    const int32_t id =
        AddWithReferences(L, 4, [&](int32_t cb, int32_t cbparam) { return entity.AddTimer(ttl, bOnce, cb, cbparam); });
    LuaDLL::lua_pushnumber(L, id);
    return 1;
}

int GameLuaInterface::DelayTimer(lua_State* L) {
    ECObjectComponent& entity = TimerEntity(L);
    const float maxDurationToRemove = LuaDLL::lua_gettop(L) <= 3 ? -1.0f : GameLuaArgs::Float(L, 4);
    LuaDLL::lua_pushnumber(L, entity.DelayTimer(GameLuaArgs::Int(L, 2), GameLuaArgs::Float(L, 3), maxDurationToRemove));
    return 1;
}

int GameLuaInterface::RemoveTimer(lua_State* L) {
    GameLuaArgs::CheckEntity(L, 1).RemoveTimer(GameLuaArgs::Int(L, 2));
    return 0;
}

int GameLuaInterface::ResetTimer(lua_State* L) {
    ECObjectComponent& entity = GameLuaArgs::CheckEntity(L, 1);
    const GameLuaArgs args(L, "ResetTimer: param");
    float ttl_new = -1.0f;
    if (args.Has(3)) {
        args.Check(3, GameLuaArgs::Kind::Number, "float(ttl_new)");
        ttl_new = GameLuaArgs::Float(L, 3);
    }
    entity.ResetTimer(GameLuaArgs::Int(L, 2), ttl_new);
    return 0;
}

int GameLuaInterface::PrintTimer(lua_State* L) {
    LuaDLL::lua_pushstring(L, GameLuaArgs::CheckEntity(L, 1).PrintTimer(GameLuaArgs::Int(L, 2)));
    return 1;
}

namespace {

int AddGlobal(lua_State* L, bool bLateUpdate) {
    GameUtilHost& host = GameUtilHost::Current();
    const float ttl = GameLuaArgs::Float(L, 1);
    const bool bOnce = GameLuaArgs::Bool(L, 2);
    const int32_t id = AddWithReferences(
        L, 3, [&](int32_t cb, int32_t cbparam) { return host.AddTimer(ttl, bOnce, cb, cbparam, bLateUpdate); });
    LuaDLL::lua_pushnumber(L, id);
    return 1;
}

}  // namespace

int GameLuaInterface::AddGlobalTimer(lua_State* L) { return AddGlobal(L, false); }
int GameLuaInterface::AddGlobalLateTimer(lua_State* L) { return AddGlobal(L, true); }

int GameLuaInterface::RemoveGlobalTimer(lua_State* L) {
    GameUtilHost::Current().RemoveTimer(GameLuaArgs::Int(L, 1));
    return 0;
}

int GameLuaInterface::ResetGlobalTimer(lua_State* L) {
    GameUtilHost::Current().ResetTimer(GameLuaArgs::Int(L, 1));
    return 0;
}

int GameLuaInterface::SetGlobalTimer(lua_State* L) {
    GameUtilHost::Current().SetTimer(GameLuaArgs::Int(L, 1), GameLuaArgs::Float(L, 2));
    return 0;
}

int GameLuaInterface::GetAllTimerDebugInfo(lua_State* L) {
    LuaDLL::lua_pushstring(L, GameUtilHost::Current().GetAllTimerDebugInfo());
    return 1;
}
