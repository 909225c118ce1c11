#pragma once
// The binding of VornicEngine.SceneManagement.SceneManager (static functions only).

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine::LuaSceneManagement {

struct LuaSceneManager {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine::LuaSceneManagement
