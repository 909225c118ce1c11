#pragma once
// The binding of UISnapshotPoint, a snapshot's camera settings and thumbnail (fields only).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaUISnapshotPoint {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
