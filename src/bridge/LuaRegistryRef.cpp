#include "bridge/LuaRegistryRef.h"

#include "bridge/LuaException.h"
#include "bridge/LuaLog.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"

namespace LuaInterface {

namespace {

// The published VM's serial, when L is one of its states; 0 for a state of another VM.
uint64_t PublishedSerial(lua_State* L) {
    const LuaState* vm = wLua::L;
    if (vm == nullptr || L == nullptr || (vm->MainState() != L && vm->L() != L)) return 0;
    return vm->Serial();
}

}  // namespace

LuaRegistryRef::LuaRegistryRef(lua_State* L, int32_t ref) : m_L(L), m_serial(PublishedSerial(L)), m_refValue(ref) {}

bool LuaRegistryRef::SameVm(lua_State* L) const {
    if (L != m_L) return false;
    if (m_serial == 0) return true;
    return wLua::Of(m_serial) != nullptr;
}

Ref<LuaRegistryRef> LuaRegistryRef::CreateRef(lua_State* L) {
    const int32_t ref = LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    return MakeRef<LuaRegistryRef>(L, ref);
}

LuaRegistryRef::~LuaRegistryRef() {
    if (m_finalize && hasNonNilRef() && wLua::L != nullptr) {
        LuaLog::Error("lua registry ref not disposed properly");
    }
}

void LuaRegistryRef::PushValue(lua_State* L) const {
    // An empty holder (never set, or after Unref, which also forgets the state) pushes nil with the
    // "invalid" line; only a live reference checks the state.
    if (m_refValue == LUA_NOREF) {
        LuaLog::Error("try to pushValue when refValue is invalid");
        LuaDLL::lua_pushnil(L);
        return;
    }
    if (!SameVm(L)) throw LuaException("try to pushValue after LuaState changed");
    LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, m_refValue);
}

void LuaRegistryRef::Unref(lua_State* L) {
    m_finalize = false;
    if (hasNonNilRef()) {
        if (SameVm(L)) {
            // The registry is shared by every thread of the VM: free it on whichever thread runs now.
            lua_State* current = wLua::L != nullptr ? wLua::L->L() : nullptr;
            LuaDLL::luaL_unref(current != nullptr ? current : L, LUA_REGISTRYINDEX, m_refValue);
        } else {
            LuaLog::Error("try to dispose after LuaState changed");
        }
    }
    m_refValue = LUA_NOREF;
    m_L = nullptr;
}

}  // namespace LuaInterface
