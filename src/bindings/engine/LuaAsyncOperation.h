#pragma once
// The binding of VornicEngine.AsyncOperation: done flag, progress, priority and scene activation;
// every kind of operation the engine hands out answers it.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaVornicEngine {

struct LuaAsyncOperation {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaVornicEngine
