#pragma once
// The camera binding classes: the follow camera, the head-turning camera and the post camera (the
// main camera's statics keep their own header, LuaMainCamera.h, for its reader template).
// Each class's table of script functions is defined in the file named after it (LuaTransform.cpp
// for LuaTransform) and listed at its position in Lua_Register.cpp.

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaCECGameCamCtrl {
    static const LuaClassBinding& Binding();
};
struct LuaHeadLookAtCamera {
    static const LuaClassBinding& Binding();
};
struct LuaMainPostCamera {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated
