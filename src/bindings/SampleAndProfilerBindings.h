#pragma once
// The binding classes of this folder itself: the sample classes TestNamespace.TestClass and its
// nested TestNestedClass, and the profiler switch LuaQProfiler.
// Each class's table of script functions is defined in the file named after it (LuaTransform.cpp
// for LuaTransform) and listed at its position in Lua_Register.cpp.

#include "bindings/LuaBinder.h"

namespace LuaGenerated {

struct LuaLuaQProfiler {
    static const LuaClassBinding& Binding();
};

}  // namespace LuaGenerated

namespace LuaGenerated::LuaTestNamespace {

struct LuaTestClass {
    static const LuaClassBinding& Binding();
    struct LuaTestNestedClass {
        static const LuaClassBinding& Binding();
    };
};

}  // namespace LuaGenerated::LuaTestNamespace
