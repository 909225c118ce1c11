#pragma once
// The member registry behind the late-bound reflection helpers: C++ has no run-time reflection, so
// a type that scripts' callers may reach by member name registers its methods, constructors,
// fields and properties here, each with its parameter type names ("System.Int32", with "&"
// appended for a by-reference parameter) and a call that works on script values. The members hang
// on the class's type record (System::Type), which gives the names: a look-up by full name goes
// through the records.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "system/Type.h"

namespace LuaInterface::LuaReflection {

// A script-side value: null, a boolean, a 32-bit integer, a float, a double (every script number
// arrives as one), a text, an array of integers, or an opaque object pointer.
using Value = std::variant<std::monostate, bool, int32_t, float, double, std::string, std::vector<int32_t>, void*>;

struct MethodEntry {
    std::string name;
    std::vector<std::string> parameterTypes;
    bool returnsVoid = false;
    bool isStatic = false;
    // Called with the converted arguments; writes by-reference results back into `args`.
    std::function<Value(void* obj, std::vector<Value>& args)> call;
};

struct ConstructorEntry {
    std::vector<std::string> parameterTypes;
    std::function<void*(std::vector<Value>& args)> construct;
};

struct ValueEntry {
    std::string name;
    std::string type;
    std::function<Value(void* obj)> get;               // empty: write-only
    std::function<void(void* obj, const Value&)> set;  // empty: read-only
};

struct ReflectedType {
    const System::Type* type = nullptr;  // the record the members belong to
    std::vector<MethodEntry> methods;
    std::vector<ConstructorEntry> constructors;
    std::vector<ValueEntry> fields;
    std::vector<ValueEntry> properties;
};

class TypeRegistry {
public:
    // Registers (or replaces) the members of `type.type` and returns them as stored.
    static const ReflectedType& Register(ReflectedType type);
    // Null when the type of that full name has no members registered.
    static const ReflectedType* Find(const std::string& fullName);

private:
    static std::mutex s_lock;
    static std::map<const System::Type*, ReflectedType>& Types();
};

}  // namespace LuaInterface::LuaReflection
