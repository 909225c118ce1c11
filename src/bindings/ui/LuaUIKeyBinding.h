#pragma once
// The binding of UIKeyBinding, a key with a modifier tied to its scene object, and the key-text helpers.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaUIKeyBinding {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
