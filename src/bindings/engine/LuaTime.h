#pragma once
// The binding of VornicEngine.Time: the game, unscaled, fixed-step and real clocks, the deltas,
// the time scale, the frame counts and the capture frame rate, all static.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaTime {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
