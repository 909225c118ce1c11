#pragma once
// The bindings of the cinematic bloom effect and of its settings record (a boxed value).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicStandardAssets::LuaCinematicEffects {

struct LuaPimbrelBloom {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();

    struct LuaSettings {
        static void Initialize(lua_State* L, int32_t pass);
        static const LuaClassBinding& Binding();
    };
};

}  // namespace LuaGenerated::LuaVornicStandardAssets::LuaCinematicEffects
