#pragma once
// The binding of UIWrapContent, the endless scroll-list item recycler.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaUIWrapContent {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
