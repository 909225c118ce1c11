#pragma once
// The binding of CECGameCamCtrl, the follow camera the scripts get from MainCamera.get_CamCtrl.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaCECGameCamCtrl {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
