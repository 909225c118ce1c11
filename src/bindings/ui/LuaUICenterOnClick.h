#pragma once
// The binding of UICenterOnClick, the centre-on-click helper of a scroll view's children.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaUICenterOnClick {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
