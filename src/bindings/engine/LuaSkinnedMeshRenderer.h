#pragma once
// The binding of VornicEngine.SkinnedMeshRenderer: bones, root bone, quality, mesh, update and
// motion-vector flags, local bounds, baking and blend-shape weights (the renderer base's functions
// come through the class link).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaSkinnedMeshRenderer {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
