#pragma once
// The reflection glue: ready script functions over the bridge's reflection utilities, which find
// fields, properties, methods and constructors of registered types by name at run time. They stand in
// no registration list and nothing installs them; a binding installs them by the binding scheme.
// None has a failure handler of its own: a failure ends the protected call in progress with its full
// text (they run behind the bridge's protected-call guard).
//
// The wrappers the scripts hold are objects of the classes below (each holds one wrapper of the
// bridge). Script values cross as the reflection's values: nil as none, booleans, numbers as doubles,
// texts, and objects as their pointers.

#include <cstdint>

#include "bindings/LuaBinder.h"
#include "bridge/reflection/ReflectionUtils.h"

namespace LuaGenerated::LuaLuaReflection {

// The objects the scripts hold for the bridge's wrappers.
class ValueInfoObject : public System::Object {
    SYSTEM_TYPE(ValueInfoObject, System::Object, "LuaReflection.LuaValueInfo")
public:
    explicit ValueInfoObject(LuaInterface::LuaReflection::LuaValueInfo info) : Info(std::move(info)) {}
    LuaInterface::LuaReflection::LuaValueInfo Info;
};
class MethodInfoObject : public System::Object {
    SYSTEM_TYPE(MethodInfoObject, System::Object, "LuaReflection.LuaMethodInfo")
public:
    explicit MethodInfoObject(LuaInterface::LuaReflection::LuaMethodInfo info) : Info(std::move(info)) {}
    LuaInterface::LuaReflection::LuaMethodInfo Info;
};
class ConstructorInfoObject : public System::Object {
    SYSTEM_TYPE(ConstructorInfoObject, System::Object, "LuaReflection.LuaConstructorInfo")
public:
    explicit ConstructorInfoObject(LuaInterface::LuaReflection::LuaConstructorInfo info) : Info(std::move(info)) {}
    LuaInterface::LuaReflection::LuaConstructorInfo Info;
};

struct LuaReflectionUtils {
    static int GetValueInfo(lua_State* L);
    static int GetMethodInfo(lua_State* L);
    static int GetConstructorInfo(lua_State* L);
};

struct LuaLuaValueInfo {
    static int GetValue(lua_State* L);
    static int SetValue(lua_State* L);
};

struct LuaLuaMethodInfo {
    static int Invoke(lua_State* L);
};

struct LuaLuaConstructorInfo {
    static int Invoke(lua_State* L);
};

}  // namespace LuaGenerated::LuaLuaReflection
