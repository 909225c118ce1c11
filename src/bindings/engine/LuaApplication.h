#pragma once
// The binding of VornicEngine.Application: paths, platform and language codes, level loading,
// frame-rate and background settings, authorizations, URLs, screenshots and the quit, all static.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaApplication {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
