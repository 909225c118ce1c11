#pragma once
// The game binding classes: the game instance, the quest bridge and the device services.
// Each class's table of script functions is defined in the file named after it (LuaTransform.cpp
// for LuaTransform) and listed at its position in Lua_Register.cpp.

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaBattery {
    static const LuaClassBinding& Binding();
};
struct LuaECGameInst {
    static const LuaClassBinding& Binding();
};
struct LuaECReturnComponent {
    static const LuaClassBinding& Binding();
};
struct LuaLarkspinAgent {
    static const LuaClassBinding& Binding();
};
struct LuaShowQuitTips {
    static const LuaClassBinding& Binding();
};
struct LuaTaskInterface {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
