#pragma once
// The binding of the planar water reflection.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicStandardAssets::LuaWater {

struct LuaReflectionWater {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicStandardAssets::LuaWater
