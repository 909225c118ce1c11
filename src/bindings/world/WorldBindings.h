#pragma once
// The world binding classes: the entity components, motors and the input switches.
// Each class's table of script functions is defined in the file named after it (LuaTransform.cpp
// for LuaTransform) and listed at its position in Lua_Register.cpp.

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaAnimEvent {
    static const LuaClassBinding& Binding();
};
struct LuaCGCameraMove {
    static const LuaClassBinding& Binding();
};
struct LuaDynamicObj {
    static const LuaClassBinding& Binding();
};
struct LuaECInputCtrl {
    static const LuaClassBinding& Binding();
};
struct LuaECMonoEventBehavor {
    static const LuaClassBinding& Binding();
};
struct LuaECPateTextComponent {
    static const LuaClassBinding& Binding();
};
struct LuaLinearMotor {
    static const LuaClassBinding& Binding();
};
struct LuaMotor {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
