#pragma once
// LuaRegistryRef: keeps a script value alive from host code through a registry reference.
// Its owner calls Unref when it no longer needs the value; a holder destroyed while it still holds a
// reference logs "lua registry ref not disposed properly" (the entry stays: the VM may be gone).

#include <cstdint>

#include "bridge/LuaDLL.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace LuaInterface {

class LuaRegistryRef : public System::Object {
    SYSTEM_TYPE(LuaRegistryRef, System::Object, "LuaInterface.LuaRegistryRef")
public:
    // A reference of the published VM remembers that VM's serial, so a later VM made at the same
    // address is told apart from it.
    LuaRegistryRef(lua_State* L, int32_t ref);
    ~LuaRegistryRef() override;
    LuaRegistryRef(const LuaRegistryRef&) = delete;
    LuaRegistryRef& operator=(const LuaRegistryRef&) = delete;

    // Pops the value on top into the registry (nil gives LUA_REFNIL).
    static Ref<LuaRegistryRef> CreateRef(lua_State* L);

    bool hasRef() const { return m_refValue != LUA_NOREF; }
    bool hasNonNilRef() const { return m_refValue != LUA_NOREF && m_refValue != LUA_REFNIL; }
    int32_t refValue() const { return m_refValue; }
    lua_State* state() const { return m_L; }

    // Pushes the referenced value. A different state, or another VM at the same address, is an error
    // ("try to pushValue after LuaState changed"); Unref then releases nothing of it.
    void PushValue(lua_State* L) const;
    void Unref(lua_State* L);

private:
    bool SameVm(lua_State* L) const;

    lua_State* m_L;
    uint64_t m_serial = 0;  // the published VM's serial when the reference was made, or 0
    int32_t m_refValue = LUA_NOREF;
    bool m_finalize = true;
};

}  // namespace LuaInterface
