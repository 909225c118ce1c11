/*
 * Carries animation events into Lua. The constructor binds two message names to private handlers,
 * each handler unpacks one parameter from the event, and both paths end in CallLua, which finds
 * the function in the message table and calls it. The registry references come from SetMsgTable
 * and belong to this object from then on; -2 marks one that is not set.
 */
#include "world/animation/AnimEvent.h"

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/animation/AnimationClip.h"

using LuaInterface::LUA_REGISTRYINDEX;
using LuaInterface::LuaDLL;
using LuaInterface::wLua;

SYSTEM_TYPE_CREATABLE(AnimEvent);

AnimEvent::AnimEvent() {
    RegisterMessage<&AnimEvent::OnEventCommon>("Event_Common");
    RegisterMessage<&AnimEvent::OnEventCommonInt>("Event_Common_Int");
}

void AnimEvent::OnEventCommon(System::Object* event) {
    // A null argument or one of another type is ignored, as dynamic_cast gives null for both.
    if (auto* e = dynamic_cast<VornicEngine::AnimationEvent*>(event)) Event_Common(e->stringParameter);
}

void AnimEvent::OnEventCommonInt(System::Object* event) {
    if (auto* e = dynamic_cast<VornicEngine::AnimationEvent*>(event)) Event_Common_Int(e->intParameter);
}

void AnimEvent::SetMsgTable(int32_t msgTableRef, int32_t instanceRef) {
    // Without a VM the new references are not stored, so the call has to be repeated once there is
    // one.
    if (wLua::L == nullptr) return;
    lua_State* L = wLua::L->L();
    if (m_luaTableRef != -2) LuaDLL::luaL_unref(L, LUA_REGISTRYINDEX, m_luaTableRef);
    if (m_luaInstanceRef != -2) LuaDLL::luaL_unref(L, LUA_REGISTRYINDEX, m_luaInstanceRef);
    m_luaTableRef = msgTableRef;
    m_luaInstanceRef = instanceRef;
}

void AnimEvent::CallLua(const std::string& luafunc, const std::variant<std::string, int32_t>& param) {
    if (wLua::L == nullptr || m_luaTableRef == -2 || m_luaInstanceRef == -2) return;
    lua_State* L = wLua::L->L();
    // The height is noted so that every later exit can drop whatever was pushed or returned.
    const int32_t top = LuaDLL::lua_gettop(L);
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, m_luaTableRef);
    if (LuaDLL::lua_type(L, -1) != LuaInterface::LuaTypes::LUA_TTABLE) {
        LuaDLL::lua_settop(L, top);
        return;
    }
    LuaDLL::lua_getfield(L, -1, luafunc);
    if (LuaDLL::lua_isnil(L, -1)) {
        LuaDLL::lua_settop(L, top);
        return;
    }
    // The instance goes in first, then the parameter: the two arguments that Call(2) counts.
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, m_luaInstanceRef);
    if (const auto* text = std::get_if<std::string>(&param))
        LuaDLL::lua_pushstring(L, *text);
    else
        LuaDLL::lua_pushinteger(L, std::get<int32_t>(param));
    wLua::L->Call(2);
    LuaDLL::lua_settop(L, top);
}

void AnimEvent::OnDestroy() {
    if (wLua::L != nullptr) {
        lua_State* L = wLua::L->L();
        if (m_luaTableRef != -2) LuaDLL::luaL_unref(L, LUA_REGISTRYINDEX, m_luaTableRef);
        if (m_luaInstanceRef != -2 && m_luaInstanceRef != m_luaTableRef)
            LuaDLL::luaL_unref(L, LUA_REGISTRYINDEX, m_luaInstanceRef);
    }
    m_luaTableRef = -2;
    m_luaInstanceRef = -2;
}
