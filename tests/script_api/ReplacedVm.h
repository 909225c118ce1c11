#pragma once
// A VM closed and another made in its place, at the very same address (as a VM made after the first
// was closed may be). The new VM holds a counting function `hit` under every registry reference number
// up to a given one, so that a holder of a reference of the old VM that wrongly calls or releases it
// in the new one shows there.

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/LuaStringToTypeMapper.h"
#include "bridge/wLua.h"
#include "support/ScriptEval.h"

namespace ScriptApiTest {

// The number the next registry reference of the VM takes.
inline int NextReference(lua_State* L) {
    using LuaInterface::LuaDLL;
    LuaDLL::lua_pushboolean(L, true);
    const int ref = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    LuaDLL::luaL_unref(L, LuaInterface::LUA_REGISTRYINDEX, ref);
    return ref;
}

// Replaces `vm` in place and publishes the new one; its `hit` is held under 1..`upTo`. Answers the
// new VM's main thread.
inline lua_State* ReplaceVmInPlace(LuaInterface::LuaState& vm, int upTo) {
    using LuaInterface::LuaDLL;
    vm.~LuaState();
    new (&vm) LuaInterface::LuaState();
    LuaInterface::wLua::L = &vm;
    LuaInterface::LuaStatic::Clear();
    LuaInterface::LuaStringToTypeMapper::Instance().Clear();
    lua_State* L = vm.L();
    EXPECT_TRUE(vm.DoString("calls = 0 function hit() calls = calls + 1 end", "=test", true));
    int last = 0;
    while (last < upTo) {
        LuaDLL::lua_getglobal(L, "hit");
        last = LuaDLL::luaL_ref(L, LuaInterface::LUA_REGISTRYINDEX);
    }
    EXPECT_EQ(last, upTo) << "the new VM hands out the numbers from 1 on";
    return L;
}

// Nothing of the new VM was called, and its reference `ref` still holds `hit`.
inline void ExpectUntouched(LuaInterface::LuaState& vm, int ref) {
    using LuaInterface::LuaDLL;
    EXPECT_EQ(EvalScript(vm, "calls"), "0") << "a function of the new VM was called";
    lua_State* L = vm.L();
    LuaDLL::lua_rawgeti(L, LuaInterface::LUA_REGISTRYINDEX, ref);
    EXPECT_TRUE(LuaDLL::lua_isfunction(L, -1)) << "the new VM's reference " << ref << " was released";
    LuaDLL::lua_pop(L, 1);
}

}  // namespace ScriptApiTest
