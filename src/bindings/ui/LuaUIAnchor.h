#pragma once
// The binding of UIAnchor, the placing of an object at a container's side.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaUIAnchor {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
