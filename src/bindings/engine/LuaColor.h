#pragma once
// The binding of VornicEngine.Color, a value the scripts hold boxed.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaColor {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
