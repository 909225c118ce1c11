/*
 * Implements the sample class's arithmetic and describes its members to the reflection registry.
 * Register builds the description once; the small lambdas in it unpack script values with Arg,
 * find the object with Self, call the real method and wrap the result. By-reference parameters are
 * copied to a local, changed there and written back into the argument list, where
 * LuaMethodInfo::Invoke collects them.
 */
#include "bridge/reflection/TestReflection.h"

#include <numeric>

#include "engine/core/Debug.h"
#include "system/Exception.h"

namespace TestNamespace {

using LuaInterface::LuaReflection::ReflectedType;
using LuaInterface::LuaReflection::TypeRegistry;
using LuaInterface::LuaReflection::Value;

namespace {

constexpr const char* kInt = "System.Int32";
constexpr const char* kIntRef = "System.Int32&";

template <typename T>
T Arg(const std::vector<Value>& args, size_t i) {
    // The value must hold exactly T, with no conversion here; callers rely on
    // ReflectionUtils::Convert having run. An index past the end raises std::out_of_range from
    // at().
    if (const T* v = std::get_if<T>(&args.at(i))) return *v;
    throw System::ArgumentException("argument " + std::to_string(i) + " has the wrong type");
}

TestReflection& Self(void* obj) {
    if (obj == nullptr) throw System::NullReferenceException("no TestReflection object");
    // The pointer must have been a TestReflection* when it became void*, since the cast cannot
    // check or adjust it.
    return *static_cast<TestReflection*>(obj);
}

}  // namespace

int32_t TestReflection::Sum(const std::vector<int32_t>& values) const {
    // Summed unsigned so that overflow wraps instead of being undefined: 2147483647 + 1 gives
    // -2147483648. An empty list gives 0.
    uint32_t sum = 0;
    for (const int32_t v : values) sum += static_cast<uint32_t>(v);
    return static_cast<int32_t>(sum);
}

// The remainder is i - q * j and takes the sign of i: -7 by 2 gives -3 and mod -1. For INT32_MIN
// by -1 the quotient wraps to INT32_MIN and mod is 0. `mod` must not be null.
int32_t TestReflection::Div(int32_t i, int32_t j, int32_t* mod) const {
    // The one quotient that does not fit (INT32_MIN / -1) wraps like the rest of the arithmetic.
    const int32_t q = j == 0 ? 0 : (j == -1 ? Sub(0, i) : i / j);
    *mod = Sub(i, static_cast<int32_t>(static_cast<uint32_t>(q) * static_cast<uint32_t>(j)));
    return q;
}

void TestReflection::Log(const std::string& message) const { VornicEngine::Debug::Log(message); }

void TestReflection::StaticLog() { VornicEngine::Debug::Log("void StaticLog()"); }

const ReflectedType& TestReflection::Register() {
    // The static initializer runs once, even with concurrent first calls; later calls return the
    // stored reference.
    static const ReflectedType& registered = []() -> const ReflectedType& {
        ReflectedType t;
        t.type = &StaticType();
        t.constructors.push_back({{}, [](std::vector<Value>&) -> void* { return new TestReflection(); }});
        // The static field ignores the object, so it can be read and set with a null one.
        t.fields.push_back({"field1", kInt, [](void*) -> Value { return field1; },
                            [](void*, const Value& v) { field1 = Arg<int32_t>({v}, 0); }});
        t.fields.push_back({"field2", "System.Boolean", [](void* o) -> Value { return Self(o).field2; },
                            [](void* o, const Value& v) { Self(o).field2 = Arg<bool>({v}, 0); }});
        // The null setter makes the property read-only: LuaValueInfo::SetValue tests for it and
        // throws.
        t.properties.push_back({"Property1", kInt, [](void* o) -> Value { return Self(o).Property1(); }, nullptr});
        t.properties.push_back({"Property2", "System.Boolean", [](void* o) -> Value { return Self(o).Property2(); },
                                [](void* o, const Value& v) { Self(o).SetProperty2(Arg<bool>({v}, 0)); }});
        // Captures `t` by reference, so it may be used only before `t` is moved into the registry.
        auto method = [&t](const char* name, std::vector<std::string> types, bool returnsVoid, bool isStatic,
                           std::function<Value(void*, std::vector<Value>&)> call) {
            t.methods.push_back({name, std::move(types), returnsVoid, isStatic, std::move(call)});
        };
        // Inc has three overloads, so a look-up by name alone is ambiguous and a type list is
        // needed.
        method("Inc", {kInt}, false, false, [](void* o, auto& a) -> Value { return Self(o).Inc(Arg<int32_t>(a, 0)); });
        method("Inc", {"System.Single"}, false, false,
               [](void* o, auto& a) -> Value { return Self(o).Inc(Arg<float>(a, 0)); });
        method("Inc", {kIntRef}, true, false, [](void* o, auto& a) -> Value {
            int32_t i = Arg<int32_t>(a, 0);
            Self(o).Inc(&i);
            // Given 5.0, converted to 5, the argument becomes 6 and Invoke returns the array {6};
            // the null result below is ignored because the method is marked void.
            a[0] = i;
            return {};
        });
        method("Zero", {kIntRef}, true, false, [](void* o, auto& a) -> Value {
            int32_t i = Arg<int32_t>(a, 0);
            Self(o).Zero(&i);
            a[0] = i;
            return {};
        });
        method("Add", {kInt, kInt}, false, false,
               [](void* o, auto& a) -> Value { return Self(o).Add(Arg<int32_t>(a, 0), Arg<int32_t>(a, 1)); });
        // The sum comes back twice, as the result and in the first argument: 2 and 3 give {5, 5}.
        method("Add", {kIntRef, kInt}, false, false, [](void* o, auto& a) -> Value {
            int32_t i = Arg<int32_t>(a, 0);
            const int32_t r = Self(o).Add(&i, Arg<int32_t>(a, 1));
            a[0] = i;
            return r;
        });
        method("Sub", {kInt, kInt}, false, false,
               [](void* o, auto& a) -> Value { return Self(o).Sub(Arg<int32_t>(a, 0), Arg<int32_t>(a, 1)); });
        method("Sum", {"System.Int32[]"}, false, false,
               [](void* o, auto& a) -> Value { return Self(o).Sum(Arg<std::vector<int32_t>>(a, 0)); });
        // Both Sum overloads receive the same std::vector<int32_t>; only the registered type name
        // separates them.
        method("Sum", {"System.Collections.Generic.List`1[System.Int32]"}, false, false,
               [](void* o, auto& a) -> Value { return Self(o).Sum(Arg<std::vector<int32_t>>(a, 0)); });
        method("Div", {kInt, kInt, kIntRef}, false, false, [](void* o, auto& a) -> Value {
            // The third argument is output only: its incoming value is not read, but it must be
            // present for the count to match. 7 by 2 gives the array {3, 1}.
            int32_t mod = 0;
            const int32_t q = Self(o).Div(Arg<int32_t>(a, 0), Arg<int32_t>(a, 1), &mod);
            a[2] = mod;
            return q;
        });
        method("Log", {"System.String"}, true, false, [](void* o, auto& a) -> Value {
            Self(o).Log(Arg<std::string>(a, 0));
            return {};
        });
        method("StaticLog", {}, true, true, [](void*, auto&) -> Value {
            StaticLog();
            return {};
        });
        return TypeRegistry::Register(std::move(t));
    }();
    return registered;
}

}  // namespace TestNamespace
