#pragma once
// The binding of the depth-of-field image effect: its 27 settings.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicStandardAssets::LuaImageEffects {

struct LuaDepthOfFieldDeprecated {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicStandardAssets::LuaImageEffects
