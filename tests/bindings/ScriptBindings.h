#pragma once
// The demo helper scripts and the binding registration installed on a VM that a fixture of another
// area owns (the sound and effect fixtures make their own state), and taken down again after it.

#include <gtest/gtest.h>

#include <string>

#include "bindings/Lua_Register.h"
#include "bridge/LuaState.h"
#include "bridge/LuaStatic.h"
#include "bridge/LuaStringToTypeMapper.h"

namespace BindingTest {

inline void InstallBindings(LuaInterface::LuaState& state) {
    LuaInterface::LuaStatic::MakeObjectReferenceTable(state.L());
    const std::string dir = GC_SOURCE_DIR "/demo/scripts";
    ASSERT_TRUE(state.DoString("package.path = '" + dir + "/?.lua;' .. package.path", true));
    ASSERT_TRUE(state.DoFile(dir + "/CSBridge.lua"));
    ASSERT_TRUE(state.Preload());
    for (int32_t pass : {2, 0, 1}) LuaGenerated::Lua_Register::InitializeForType(state.L(), pass);
}

// After the state is gone.
inline void RemoveBindings() {
    LuaInterface::LuaStatic::Clear();
    LuaInterface::LuaStringToTypeMapper::Instance().Clear();
}

}  // namespace BindingTest
