#pragma once
// The binding of UIDragDropItem, the drag-and-drop item, and the class-wide list of dragged items.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaUIDragDropItem {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
