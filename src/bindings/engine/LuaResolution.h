#pragma once
// The binding of VornicEngine.Resolution, a boxed value: width, height and refresh rate, the
// setters writing the changed copy back into the script's value.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaResolution {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
