#pragma once
// The binding of UIOrthoCamera, the orthographic-size keeper of a UI camera.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaUIOrthoCamera {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
