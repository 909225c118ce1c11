#pragma once
// The binding of VornicEngine.Screen: size, density, full screen, orientation, auto-rotation,
// cursor lock, sleep timeout and the resolutions, all static.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaScreen {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
