#pragma once
// The bindings of the sample classes TestNamespace.TestClass (global TestClass) and its nested
// TestNestedClass (global TestNestedClass), the first two entries of the registration list. They
// exercise each kind of binding the binder makes: static and instance texts, static and instance
// methods, an integer array, a list the scheme cannot read, a key-value table, a script callback,
// the constructors and a nested class.

#include <cstdint>

#include "bindings/LuaBinder.h"

namespace LuaGenerated::LuaTestNamespace {

struct LuaTestClass {
    static void Initialize(lua_State* L, int32_t pass);
    static const LuaClassBinding& Binding();

    struct LuaTestNestedClass {
        static void Initialize(lua_State* L, int32_t pass);
        static const LuaClassBinding& Binding();
    };
};

}  // namespace LuaGenerated::LuaTestNamespace
