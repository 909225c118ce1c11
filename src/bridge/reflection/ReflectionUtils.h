#pragma once
// ReflectionUtils: member look-ups by name on registered types and the wrappers that call them
// with script values, converting numbers (which arrive as doubles) to the members' types.
// Failures raise System::Exception with the messages the callers expect.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/reflection/ReflectedType.h"

namespace LuaInterface::LuaReflection {

class LuaMethodInfo {
public:
    std::vector<std::string> parameterTypes;
    // One slot for the result (unless void) and one per by-reference parameter; null when none.
    std::shared_ptr<std::vector<Value>> returnValues;
    const MethodEntry* methodInfo = nullptr;

    // Converts `parameters` in place, calls, fills and returns `returnValues` (the same array on
    // every call).
    std::shared_ptr<std::vector<Value>> Invoke(void* obj, std::vector<Value>* parameters);
};

class LuaConstructorInfo {
public:
    std::vector<std::string> parameterTypes;
    const ConstructorEntry* constructorInfo = nullptr;
    const ReflectedType* owner = nullptr;

    void* Invoke(std::vector<Value>* parameters);
};

class LuaValueInfo {
public:
    const ValueEntry* fieldInfo = nullptr;
    const ValueEntry* propertyInfo = nullptr;

    Value GetValue(void* obj) const;
    void SetValue(void* obj, const Value& val) const;
};

class ReflectionUtils {
public:
    // Null stays null, what is not a double is returned unchanged, a double becomes dstType
    // (integers round half to even; out of range raises System::OverflowException). A by-reference
    // type converts to the referenced type.
    static Value Convert(const Value& obj, const std::string& dstType);
    static LuaValueInfo GetValueInfo(const ReflectedType& t, const std::string& name);
    // `types` null: by name alone (several overloads are ambiguous).
    static LuaMethodInfo GetMethodInfo(const ReflectedType& type, const std::string& name,
                                       const std::vector<std::string>* types);
    static LuaConstructorInfo GetConstructorInfo(const ReflectedType& t, const std::vector<std::string>* types);
};

}  // namespace LuaInterface::LuaReflection
