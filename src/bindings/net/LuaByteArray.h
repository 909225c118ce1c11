#pragma once
// The binding of ByteArray (global ByteArray).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaByteArray {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
