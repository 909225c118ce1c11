/*
 * Receives the engine's trigger messages and passes both kinds through CallLuaFunc, which pushes
 * the function, the collider and the state for one script call. The registry reference is the only
 * state.
 */
#include "world/entity/ECMonoEventBehavor.h"

#include <utility>

#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"

SYSTEM_TYPE_CREATABLE(ECMonoEventBehavor);

using LuaInterface::LuaDLL;
using LuaInterface::wLua;

ECMonoEventBehavor::ECMonoEventBehavor() {
    RegisterMessage<&ECMonoEventBehavor::OnTriggerEnter>("OnTriggerEnter");
    RegisterMessage<&ECMonoEventBehavor::OnTriggerExit>("OnTriggerExit");
}

void ECMonoEventBehavor::ReleaseCallback() {
    // The registry slot can only be given back to a living VM; without one just the handle is
    // dropped.
    if (m_cbref && wLua::L != nullptr) m_cbref->Unref(wLua::L->L());
    m_cbref = nullptr;
}

void ECMonoEventBehavor::SetCallBack(Ref<LuaInterface::LuaRegistryRef> cbref) {
    ReleaseCallback();
    m_cbref = std::move(cbref);
}

void ECMonoEventBehavor::CallLuaFunc(System::Object* obj, int32_t state, const std::string& /*mt*/) {
    if (!m_cbref || !m_cbref->hasRef() || wLua::L == nullptr) return;
    // Held while it runs: the callback may set another one.
    const Ref<LuaInterface::LuaRegistryRef> cb = m_cbref;
    lua_State* L = wLua::L->L();
    cb->PushValue(L);
    LuaInterface::LuaStatic::AddGameObject2Lua(L, obj);
    LuaDLL::lua_pushinteger(L, state);
    // Two arguments lie above the function: the object and the state.
    wLua::L->Call(2);
}

void ECMonoEventBehavor::OnDestroy() { ReleaseCallback(); }
