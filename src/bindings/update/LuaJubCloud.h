/*
 * Hands out the runtime type, script name and function table of one class as a single shared
 * LuaClassBinding.
 */
#pragma once
// The binding of Harnfeld.JubApi.Api.JubCloud.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaHarnfeld::LuaJubApi::LuaApi {

struct LuaJubCloud {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated::LuaHarnfeld::LuaJubApi::LuaApi
