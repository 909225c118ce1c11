#pragma once
// The binding of VornicEngine.Input: touches, accelerometer, gyroscope and compass, mouse, keys,
// buttons, axes, typed text, the input method and the joysticks, all static.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaInput {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
