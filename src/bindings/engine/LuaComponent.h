#pragma once
// The binding of VornicEngine.Component, the component base, with its look-ups by type name.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaComponent {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
