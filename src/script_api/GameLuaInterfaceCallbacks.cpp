// The callback adapters: a script function held by a registry reference, called later by a behaviour.
#include <cstdint>
#include <vector>

#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/wLua.h"
#include "engine/math/Vector3.h"
#include "script_api/GameLuaInterface.h"

namespace {

using LuaInterface::LuaDLL;

// The script functions held for callbacks: one registry reference each, in the registry of the VM that
// made it, noted in a slot of one table for the process. A callback (the function object a behaviour
// keeps) carries only its slot and the slot's generation: it fits the function object's own storage,
// so holding a script function allocates nothing, and every copy of a callback names the same slot.
// A release frees the slot and moves its generation on, so the reference is released at most once and
// a copy used afterwards finds nothing, even once the slot holds another function. A reference is
// released only while its VM is still the process's one (told by the VM's serial, so a later VM at
// the same address is another one); one whose VM is gone is dropped with it. Calls run on the VM's
// running thread, whichever thread made the reference. Like the VM itself, the table is used from the
// thread the VM runs on only. A callback destroyed without being released keeps its slot and its
// reference.
//
// Released references are kept for the next functions held: a released one lets go of its function
// at once (its registry entry becomes false, so the collector may take the function and the Lua
// reference mechanism never hands the key out), and the next function held takes the key with one
// registry store instead of a new reference (the mechanism's free list costs several table accesses
// each way). Up to kSpareKeys keys are kept; beyond that a release gives the key back with luaL_unref.
class HeldFunctions {
public:
    struct Handle {
        uint32_t slot;
        uint32_t generation;
    };
    // What a handle still stands for: its VM and the reference, or a null VM.
    struct Target {
        LuaInterface::LuaState* vm = nullptr;
        int32_t ref = 0;
    };

    static HeldFunctions& Instance() {
        static HeldFunctions* s_instance = new HeldFunctions();  // never destroyed: callbacks outlive statics
        return *s_instance;
    }

    // Takes a reference to the function at `index` of the current VM.
    Handle Hold(lua_State* L, int32_t index) {
        LuaInterface::LuaState* vm = LuaInterface::wLua::L;
        const uint64_t serial = vm != nullptr ? vm->Serial() : 0;
        LuaDLL::lua_pushvalue(L, index);
        int32_t ref;
        if (!m_spare.empty() && serial == m_spareSerial) {
            ref = m_spare.back();
            m_spare.pop_back();
            LuaDLL::lua_rawseti(L, LuaInterface::LUA_REGISTRYINDEX, ref);
        } else {
            ref = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
        }
        uint32_t slot;
        if (m_free.empty()) {
            slot = static_cast<uint32_t>(m_slots.size());
            m_slots.push_back({});
        } else {
            slot = m_free.back();
            m_free.pop_back();
        }
        Slot& held = m_slots[slot];
        held.serial = serial;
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
        if (LuaInterface::LuaState* vm = LuaInterface::wLua::Of(held.serial)) target = {vm, held.ref};
        if (release) {
            held = {0, 0, held.generation + 1, false};
            m_free.push_back(handle.slot);
        }
        return target;
    }

    // Pushes the function and releases the reference; false (nothing pushed) when it cannot be used.
    bool PushAndRelease(Handle handle) {
        const Target target = Find(handle, true);
        lua_State* L = target.vm != nullptr ? target.vm->L() : nullptr;
        if (L == nullptr) return false;
        LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, target.ref);
        Give(*target.vm, L, target.ref);
        return true;
    }
    // Pushes the function, keeping the reference; the thread it is pushed on, or null (nothing pushed).
    lua_State* PushKept(Handle handle) {
        const Target target = Find(handle, false);
        lua_State* L = target.vm != nullptr ? target.vm->L() : nullptr;
        if (L != nullptr) LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, target.ref);
        return L;
    }
    // Releases the reference without pushing anything. The registry is the whole VM's, so this goes
    // through the VM's main state and needs no look-up of the running thread (it uses one stack slot
    // of the main state for the moment of the release, as a host call on it would).
    void Release(Handle handle) {
        const Target target = Find(handle, true);
        lua_State* L = target.vm != nullptr ? target.vm->MainState() : nullptr;
        if (L != nullptr) Give(*target.vm, L, target.ref);
    }

private:
    static constexpr size_t kSpareKeys = 256;

    // Lets go of the function under `ref` of `vm` (reached through its thread L) and keeps the key,
    // or gives it back when enough are kept. Keys kept for an earlier VM are forgotten with it.
    void Give(const LuaInterface::LuaState& vm, lua_State* L, int32_t ref) {
        if (vm.Serial() != m_spareSerial) {
            m_spare.clear();
            m_spareSerial = vm.Serial();
        }
        if (m_spare.size() >= kSpareKeys) {
            LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, ref);
            return;
        }
        LuaDLL::lua_pushboolean(L, false);
        LuaDLL::lua_rawseti(L, LuaInterface::LUA_REGISTRYINDEX, ref);
        m_spare.push_back(ref);
    }

    struct Slot {
        uint64_t serial = 0;  // the VM's, 0 for none
        int32_t ref = 0;
        uint32_t generation = 0;
        bool used = false;
    };
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    std::vector<int32_t> m_spare;  // released keys of the VM with serial m_spareSerial
    uint64_t m_spareSerial = 0;
};

using Handle = HeldFunctions::Handle;

Handle Hold(lua_State* L, int32_t index) {
    LuaInterface::LuaStatic::CheckFunction(L, index);
    return HeldFunctions::Instance().Hold(L, index);
}

// A script function as a behaviour's finish callback: called with the state, except Clear, which
// releases it without a call.
struct ScriptFinish {
    Handle callback;
    void operator()(BehaviorFinishState state) const {
        HeldFunctions& held = HeldFunctions::Instance();
        if (state == BehaviorFinishState::Clear) {
            held.Release(callback);
            return;
        }
        if (!held.PushAndRelease(callback)) return;
        LuaInterface::LuaState* vm = LuaInterface::wLua::L;
        LuaDLL::lua_pushnumber(vm->L(), static_cast<int32_t>(state));
        vm->Call(1);
    }
};

// The releaser of finish callbacks that will never be called: a script function's is released.
void ReleaseScriptFinish(OnBehaviorFinsh& finish) {
    if (const ScriptFinish* script = finish.target<ScriptFinish>()) HeldFunctions::Instance().Release(script->callback);
}

}  // namespace

OnBehaviorFinsh GameLuaInterface::SetBehaviorOnFinishCallback(lua_State* L, int32_t index) {
    const Handle callback = Hold(L, index);
    g_unreportedFinishReleaser = &ReleaseScriptFinish;
    return ScriptFinish{callback};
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
