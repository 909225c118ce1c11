#pragma once
// The binding of UIScrollView, the dragged and sprung view over a clipped panel.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaUIScrollView {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
