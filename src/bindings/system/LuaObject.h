#pragma once
// The binding of the root object class System.Object: the end of every base chain of class tables.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaSystem {

struct LuaObject {
    static const LuaClassBinding& Binding();
    // The hand-written function: reads nothing, pushes nothing.
    static int unbind(lua_State* L);
};

}  // namespace LuaGenerated::LuaSystem
