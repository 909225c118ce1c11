#pragma once
// The binding of UIWidgetContainer, the invisible container of widgets (the class the drag-and-drop and scroll scripts link to).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaUIWidgetContainer {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
