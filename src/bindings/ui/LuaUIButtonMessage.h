#pragma once
// The binding of UIButtonMessage, the button that sends a named message on the event chosen by its trigger.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaUIButtonMessage {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
