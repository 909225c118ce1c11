#pragma once
// The binding of VornicEngine.LineRenderer: widths, width curve, colours, colour gradient, points
// (one at a time, from a table, into a table), space, corner and cap vertices, texture mode (the
// renderer base's functions come through the class link).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaLineRenderer {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
