#pragma once
// TestNamespace::TestReflection: the sample class the reflection helpers are exercised with. Its
// members are registered with its type record ("TestNamespace.TestReflection") by Register().

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/reflection/ReflectedType.h"
#include "system/Object.h"

namespace TestNamespace {

class TestReflection : public System::Object {
    SYSTEM_TYPE(TestReflection, System::Object, "TestNamespace.TestReflection")
public:
    static inline int32_t field1 = 0;
    bool field2 = false;

    int32_t Property1() const { return field1; }
    bool Property2() const { return field2; }
    void SetProperty2(bool value) { field2 = value; }

    int32_t Inc(int32_t i) const { return i + 1; }
    float Inc(float i) const { return i + 1; }
    void Inc(int32_t* i) const { *i = static_cast<int32_t>(static_cast<uint32_t>(*i) + 1u); }
    void Zero(int32_t* i) const { *i = 0; }
    int32_t Add(int32_t i, int32_t j) const {
        return static_cast<int32_t>(static_cast<uint32_t>(i) + static_cast<uint32_t>(j));
    }
    int32_t Sub(int32_t i, int32_t j) const {
        return static_cast<int32_t>(static_cast<uint32_t>(i) - static_cast<uint32_t>(j));
    }
    int32_t Add(int32_t* i, int32_t j) const { return *i = Add(*i, j); }
    int32_t Sum(const std::vector<int32_t>& values) const;
    // Quotient truncated toward zero; a divisor of 0 gives 0 and mod = i.
    int32_t Div(int32_t i, int32_t j, int32_t* mod) const;
    void Log(const std::string& message) const;
    static void StaticLog();

    // Registers the members with the reflection registry (once) and returns the registered type.
    static const LuaInterface::LuaReflection::ReflectedType& Register();
};

}  // namespace TestNamespace
