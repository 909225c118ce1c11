#pragma once
// The binding of VornicEngine.Object, the engine's object base (short name shared with the root object).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaObject {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
