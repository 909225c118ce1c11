// The callback adapters: a script function held by a registry reference, called later by a behaviour.
#include <cstdint>
#include <vector>

#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/Vector3.h"
#include "script_api/GameLuaInterface.h"

namespace {

using LuaInterface::LuaDLL;

// The script functions held for callbacks: one registry reference each, in the registry of the VM that
// made it, noted in a slot of one table for the process. A callback (the function object a behaviour
// keeps) carries only its slot and the slot's generation: it fits the function object's own storage,
// so holding a script function allocates nothing, and every copy of a callback names the same slot.
// A release frees the slot and moves its generation on, so the reference is released at most once and
// a copy used afterwards finds nothing, even once the slot holds another function. A reference is
// released only while its VM is still the process's one; one whose VM is gone is dropped with it.
// Calls run on the VM's running thread, whichever thread made the reference. Like the VM itself, the
// table is used from the thread the VM runs on only. A callback destroyed without being released keeps
// its slot and its reference.
class HeldFunctions {
public:
    struct Handle {
        uint32_t slot;
        uint32_t generation;
    };
    // What a handle still stands for: its VM's running thread and the reference, or a null thread.
    struct Target {
        lua_State* L = nullptr;
        int32_t ref = 0;
    };

    static HeldFunctions& Instance() {
        static HeldFunctions* s_instance = new HeldFunctions();  // never destroyed: callbacks outlive statics
        return *s_instance;
    }

    // Takes a reference to the function at `index` of the current VM.
    Handle Hold(lua_State* L, int32_t index) {
        LuaDLL::lua_pushvalue(L, index);
        const int32_t ref = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
        LuaInterface::LuaState* vm = LuaInterface::wLua::L;
        uint32_t slot;
        if (m_free.empty()) {
            slot = static_cast<uint32_t>(m_slots.size());
            m_slots.push_back({});
        } else {
            slot = m_free.back();
            m_free.pop_back();
        }
        Slot& held = m_slots[slot];
        held.vm = vm;
        held.ref = ref;
        held.used = true;
        return {slot, held.generation};
    }

    // The handle's target while it can still be used; with `release` the slot is freed too (whether or
    // not the target can be used), and the caller releases the reference it answers.
    Target Find(Handle handle, bool release) {
        if (handle.slot >= m_slots.size()) return {};
        Slot& held = m_slots[handle.slot];
        if (!held.used || held.generation != handle.generation) return {};
        Target target;
        if (held.vm != nullptr && LuaInterface::wLua::L == held.vm) target = {held.vm->L(), held.ref};
        if (release) {
            held = {nullptr, 0, held.generation + 1, false};
            m_free.push_back(handle.slot);
        }
        return target;
    }

    // Pushes the function and releases the reference; false (nothing pushed) when it cannot be used.
    bool PushAndRelease(Handle handle) {
        const Target target = Find(handle, true);
        if (target.L == nullptr) return false;
        LuaDLL::lua_rawgeti(target.L, LuaInterface::LUA_REGISTRYINDEX, target.ref);
        LuaDLL::luaL_unref(target.L, LuaInterface::LUA_REGISTRYINDEX, target.ref);
        return true;
    }
    // Pushes the function, keeping the reference; the thread it is pushed on, or null (nothing pushed).
    lua_State* PushKept(Handle handle) {
        const Target target = Find(handle, false);
        if (target.L != nullptr) LuaDLL::lua_rawgeti(target.L, LuaInterface::LUA_REGISTRYINDEX, target.ref);
        return target.L;
    }
    void Release(Handle handle) {
        const Target target = Find(handle, true);
        if (target.L != nullptr) LuaDLL::luaL_unref(target.L, LuaInterface::LUA_REGISTRYINDEX, target.ref);
    }

private:
    struct Slot {
        LuaInterface::LuaState* vm = nullptr;
        int32_t ref = 0;
        uint32_t generation = 0;
        bool used = false;
    };
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
};

using Handle = HeldFunctions::Handle;

Handle Hold(lua_State* L, int32_t index) {
    LuaInterface::LuaStatic::CheckFunction(L, index);
    return HeldFunctions::Instance().Hold(L, index);
}

}  // namespace

OnBehaviorFinsh GameLuaInterface::SetBehaviorOnFinishCallback(lua_State* L, int32_t index) {
    const Handle callback = Hold(L, index);
    return [callback](BehaviorFinishState state) {
        HeldFunctions& held = HeldFunctions::Instance();
        if (state == BehaviorFinishState::Clear) {
            held.Release(callback);
            return;
        }
        if (!held.PushAndRelease(callback)) return;
        LuaInterface::LuaState* vm = LuaInterface::wLua::L;
        LuaDLL::lua_pushnumber(vm->L(), static_cast<int32_t>(state));
        vm->Call(1);
    };
}

OnBehaviorTick GameLuaInterface::SetBehaviorOnTickCallback(lua_State* L, int32_t index) {
    const Handle callback = Hold(L, index);
    return [callback](bool ended) {
        HeldFunctions& held = HeldFunctions::Instance();
        if (ended) {
            held.Release(callback);
            return false;
        }
        lua_State* state = held.PushKept(callback);
        if (state == nullptr) return false;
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
    const Handle callback = Hold(L, index);
    return [callback](float x, float y, float z) {
        if (!HeldFunctions::Instance().PushAndRelease(callback)) return;
        LuaInterface::LuaState* vm = LuaInterface::wLua::L;
        LuaInterface::LuaStatic::WriteVector3ToLua(vm->L(), VornicEngine::Vector3(x, y, z));
        vm->Call(1);
    };
}
