#pragma once
// The binding of UICamera, the input camera: each camera's settings, the class-wide input state and the
// dispatcher's operations.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaUICamera {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
