// The callback adapters: a script function held by a registry reference, called later by a behaviour.
#include <memory>

#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/Vector3.h"
#include "script_api/GameLuaInterface.h"

namespace {

using LuaInterface::LuaDLL;

// One reference to a script function in the registry of the VM that made it. The reference is
// released at most once, and only while that VM is still the process's one; a reference whose VM is
// gone is dropped with it. Calls run on the VM's running thread, whichever thread made the reference.
class ScriptCallback {
public:
    ScriptCallback(lua_State* L, int32_t index) : m_vm(LuaInterface::wLua::L) {
        LuaDLL::lua_pushvalue(L, index);
        m_ref = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    }
    // The VM's running thread while the reference can still be used, else null.
    lua_State* Live() const {
        if (m_ref == kNoRef || m_vm == nullptr || LuaInterface::wLua::L != m_vm) return nullptr;
        return m_vm->L();
    }
    // Pushes the function and releases the reference; false (nothing pushed) when it cannot be used.
    bool PushAndRelease() {
        lua_State* L = Live();
        if (L == nullptr) return false;
        LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, m_ref);
        Release();
        return true;
    }
    bool PushKept() const {
        lua_State* L = Live();
        if (L == nullptr) return false;
        LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, m_ref);
        return true;
    }
    void Release() {
        if (lua_State* L = Live()) LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, m_ref);
        m_ref = kNoRef;
    }
    lua_State* State() const { return m_vm->L(); }

private:
    static constexpr int32_t kNoRef = -2;
    LuaInterface::LuaState* m_vm;
    int32_t m_ref = kNoRef;
};

std::shared_ptr<ScriptCallback> Hold(lua_State* L, int32_t index) {
    LuaInterface::LuaStatic::CheckFunction(L, index);
    return std::make_shared<ScriptCallback>(L, index);
}

}  // namespace

OnBehaviorFinsh GameLuaInterface::SetBehaviorOnFinishCallback(lua_State* L, int32_t index) {
    auto callback = Hold(L, index);
    return [callback](BehaviorFinishState state) {
        if (state == BehaviorFinishState::Clear) {
            callback->Release();
            return;
        }
        if (!callback->PushAndRelease()) return;
        LuaDLL::lua_pushnumber(callback->State(), static_cast<int32_t>(state));
        LuaInterface::wLua::L->Call(1);
    };
}

OnBehaviorTick GameLuaInterface::SetBehaviorOnTickCallback(lua_State* L, int32_t index) {
    auto callback = Hold(L, index);
    return [callback](bool ended) {
        if (ended) {
            callback->Release();
            return false;
        }
        if (!callback->PushKept()) return false;
        lua_State* state = callback->State();
        if (!LuaInterface::wLua::L->PCall(0, 1)) {
            LuaDLL::lua_pop(state, 1);
            return false;
        }
        const bool answer = LuaDLL::lua_toboolean(state, -1);
        LuaDLL::lua_pop(state, 1);
        return answer;
    };
}

OnEntryDisappear GameLuaInterface::SetEntryDisappearCallback(lua_State* L, int32_t index) {
    auto callback = Hold(L, index);
    return [callback](float x, float y, float z) {
        if (!callback->PushAndRelease()) return;
        LuaInterface::LuaStatic::WriteVector3ToLua(callback->State(), VornicEngine::Vector3(x, y, z));
        LuaInterface::wLua::L->Call(1);
    };
}
