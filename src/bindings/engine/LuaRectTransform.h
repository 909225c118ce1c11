#pragma once
// The binding of VornicEngine.RectTransform: rectangle, anchors, anchored position, size offset,
// pivot, corner offsets, the two size setters and the four corners (generated list forms, and the
// hand-written forms that return them as four results).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaRectTransform {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
