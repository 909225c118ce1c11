#pragma once
// The binding of a level's material-layer map.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaMaterialLayer {

struct LuaMaterialLayerSetting {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaMaterialLayer
