// The reflection helpers over the member registry: conversions of script numbers, by-reference
// results, the count check that calls nothing, overload ambiguity, and value wrappers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bridge/reflection/ReflectionUtils.h"
#include "bridge/reflection/TestReflection.h"
#include "system/Exception.h"

namespace {

using namespace LuaInterface::LuaReflection;
using TestNamespace::TestReflection;

// Every reflection test obtains the type through Register, so none relies on another having run
// first.
const ReflectedType& Type() { return TestReflection::Register(); }

// Returns the text of the System::Exception that `call` raises, or a fixed text when it raises
// nothing, so a missing error shows up as a failed comparison. Other exception types pass through.
std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const System::Exception& e) {
        return e.what();
    }
    return "(nothing raised)";
}

TEST(Reflection, ConvertRoundsHalfToEvenAndPassesOtherValues) {
    struct Case {
        Value in;
        const char* type;
        Value out;
    };
    const Case cases[] = {
        {2.5, "System.Int32", int32_t{2}},   {3.5, "System.Int32", int32_t{4}},
        {-2.5, "System.Int32", int32_t{-2}}, {2.4999, "System.Int32&", int32_t{2}},
        {1.5, "System.Single", 1.5f},        {0.0, "System.Boolean", false},
        {7.25, "System.Double", 7.25},       {std::string("text"), "System.Int32", std::string("text")},
        {Value{}, "System.Int32", Value{}},  {int32_t{9}, "System.Single", int32_t{9}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReflectionUtils::Convert(c.in, c.type), c.out) << c.type;
    // 3e9 lies above the largest int32, 2147483647, and NaN has no integer value. Both raise
    // instead of wrapping.
    EXPECT_THROW(ReflectionUtils::Convert(3e9, "System.Int32"), System::OverflowException);
    EXPECT_THROW(ReflectionUtils::Convert(std::nan(""), "System.Int32"), System::OverflowException);
}

// The result array holds the return value first, if there is one, then the by-reference
// parameters. Add on a reference to 2 and on 3 returns 5 and also stores 5 in the reference, which
// gives {5, 5}; Inc on 41 gives only {42}.
TEST(Reflection, MethodsWithByReferenceResults) {
    TestReflection obj;
    struct Case {
        const char* name;
        std::vector<std::string> types;
        std::vector<Value> args;
        std::vector<Value> results;
    };
    // Edge cases of the sample methods: Add wraps from 2147483647 to INT32_MIN, and Div truncates
    // toward zero, so -7 by 2 gives -3 remainder -1. Division by zero gives 0 with the dividend as
    // remainder. The 99 passed for the remainder has no effect on the result.
    const Case cases[] = {
        {"Add", {"System.Int32&", "System.Int32"}, {2.0, 3.0}, {int32_t{5}, int32_t{5}}},
        {"Add", {"System.Int32", "System.Int32"}, {2147483647.0, 1.0}, {int32_t{INT32_MIN}}},
        {"Div", {"System.Int32", "System.Int32", "System.Int32&"}, {7.0, 2.0, 99.0}, {int32_t{3}, int32_t{1}}},
        {"Div", {"System.Int32", "System.Int32", "System.Int32&"}, {-7.0, 2.0, 0.0}, {int32_t{-3}, int32_t{-1}}},
        {"Div", {"System.Int32", "System.Int32", "System.Int32&"}, {7.0, 0.0, 0.0}, {int32_t{0}, int32_t{7}}},
        {"Inc", {"System.Int32&"}, {41.0}, {int32_t{42}}},
        {"Inc", {"System.Single"}, {1.5}, {2.5f}},
        {"Zero", {"System.Int32&"}, {8.0}, {int32_t{0}}},
        {"Sum", {"System.Int32[]"}, {std::vector<int32_t>{1, 2, 3}}, {int32_t{6}}},
        {"Sub", {"System.Int32", "System.Int32"}, {1.0, 3.0}, {int32_t{-2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LuaMethodInfo m = ReflectionUtils::GetMethodInfo(Type(), c.name, &c.types);
        // Invoke takes a mutable vector and the cases are const, so it works on a copy.
        std::vector<Value> args = c.args;
        // The next Invoke hands out this same array, so a caller must read or copy the results
        // before calling again.
        const auto results = m.Invoke(&obj, &args);
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(*results, c.results);
        // The same result array on every call.
        EXPECT_EQ(m.Invoke(&obj, &args), results);
    }
    // A void method without by-reference parameters has no result array.
    const std::vector<std::string> none;
    // An empty type list asks for the overload without parameters, whereas a null list means a
    // lookup by name alone.
    LuaMethodInfo log = ReflectionUtils::GetMethodInfo(Type(), "StaticLog", &none);
    EXPECT_EQ(log.Invoke(nullptr, nullptr), nullptr);
}

TEST(Reflection, LookupAndCallErrors) {
    TestReflection obj;
    const std::vector<std::string> two = {"System.Int32&", "System.Int32"};
    LuaMethodInfo add = ReflectionUtils::GetMethodInfo(Type(), "Add", &two);
    std::vector<Value> one = {2.0};
    EXPECT_EQ(MessageOf([&] { add.Invoke(&obj, &one); }),
              "The number of parameters does not match, method: Add, need: 2, provided: 1");
    EXPECT_EQ(one[0], Value{2.0});  // nothing was converted or called

    // A type name that is not known is reported as such. A known type that fits no overload, like
    // System.String below, gives "Can not find method" instead.
    const std::vector<std::string> bad = {"System.Nope"};
    EXPECT_EQ(MessageOf([&] { ReflectionUtils::GetMethodInfo(Type(), "Inc", &bad); }),
              "Invalid parameter type: System.Nope");
    EXPECT_EQ(MessageOf([&] { ReflectionUtils::GetMethodInfo(Type(), "Nothing", nullptr); }),
              "Can not find method: Nothing");
    // Inc has overloads for System.Int32& and System.Single, so its name alone does not decide
    // between them.
    EXPECT_NE(MessageOf([&] { ReflectionUtils::GetMethodInfo(Type(), "Inc", nullptr); }).find("Ambiguous"),
              std::string::npos);
    const std::vector<std::string> wrong = {"System.String"};
    EXPECT_EQ(MessageOf([&] { ReflectionUtils::GetMethodInfo(Type(), "Inc", &wrong); }), "Can not find method: Inc");
    EXPECT_EQ(MessageOf([&] { ReflectionUtils::GetConstructorInfo(Type(), &two); }),
              "Can not find constructor: TestReflection(System.Int32&,System.Int32)");
    EXPECT_EQ(MessageOf([&] { ReflectionUtils::GetValueInfo(Type(), "nope"); }),
              "Can not find field or property: nope");

    // By name alone, a single overload is found.
    LuaMethodInfo sub = ReflectionUtils::GetMethodInfo(Type(), "Sub", nullptr);
    std::vector<Value> args = {10.0, 4.0};
    EXPECT_EQ((*sub.Invoke(&obj, &args))[0], Value{int32_t{6}});
}

TEST(Reflection, ValuesAndConstructors) {
    LuaConstructorInfo ctor = ReflectionUtils::GetConstructorInfo(Type(), nullptr);
    // Invoke returns a raw pointer that the caller owns, so the unique_ptr deletes the object.
    std::unique_ptr<TestReflection> obj(static_cast<TestReflection*>(ctor.Invoke(nullptr)));
    std::vector<Value> extra = {1.0};
    EXPECT_EQ(MessageOf([&] { ctor.Invoke(&extra); }),
              "The number of parameters does not match, constructor: TestReflection, need: 0, provided: 1");

    LuaValueInfo field1 = ReflectionUtils::GetValueInfo(Type(), "field1");
    // field1 is static: the object passed along does not matter, and Property1 reads the same 5
    // back below.
    field1.SetValue(obj.get(), 4.6);  // rounds to 5
    EXPECT_EQ(TestReflection::field1, 5);
    LuaValueInfo p1 = ReflectionUtils::GetValueInfo(Type(), "Property1");
    EXPECT_EQ(p1.GetValue(obj.get()), Value{int32_t{5}});
    EXPECT_EQ(MessageOf([&] { p1.SetValue(obj.get(), 1.0); }), "Can not set read-only property: Property1");
    LuaValueInfo p2 = ReflectionUtils::GetValueInfo(Type(), "Property2");
    // The script number 1.0 becomes true, as the property is a Boolean.
    p2.SetValue(obj.get(), 1.0);
    EXPECT_TRUE(obj->field2);
    EXPECT_EQ(p2.GetValue(obj.get()), Value{true});
    // The static field outlives `obj`, so it is put back for tests that run later in the same
    // process.
    TestReflection::field1 = 0;
}

}  // namespace

#include "bridge/LuaDLL.h"
#include "bridge/reflection/TestClass.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace {

TEST(SampleClasses, TextsAndCounts) {
    using TestNamespace::TestClass;
    TestClass obj;
    // AppendText builds its answer from its argument alone; this value must still be there after
    // the call.
    obj.Text = "kept";
    EXPECT_EQ(TestClass::StaticGetText("x"), "TestClass.StaticGetText x");
    EXPECT_EQ(obj.AppendText("y"), "TestClass.GetText y");
    EXPECT_EQ(obj.Text, "kept");
    TestClass::TestNestedClass nested;
    EXPECT_EQ(TestClass::TestNestedClass::StaticGetText("x"), "TestClass.TestNestedClass.StaticGetText x");
    EXPECT_EQ(nested.AppendText("y"), "TestClass.TestNestedClass.GetText y");

    std::vector<std::string> warnings;
    // The handler keeps only warnings and holds a reference to the local vector, so it has to be
    // removed before that vector goes out of scope.
    const int32_t id = VornicEngine::Application::logMessageReceivedThreaded().Add(
        [&](const std::string& text, const std::string&, VornicEngine::LogType type) {
            if (type == VornicEngine::LogType::Warning) warnings.push_back(text);
        });
    EXPECT_EQ(TestClass::TestIntArray({4, 5, 6}, ""), (std::vector<int32_t>{4, 5, 6}));
    const std::vector<Ref<System::Object>> none;
    // An empty list is still announced, with count = 0.
    EXPECT_TRUE(TestClass::TestArrayList(&none, "").empty());
    VornicEngine::Application::logMessageReceivedThreaded().Remove(id);
    EXPECT_EQ(warnings, (std::vector<std::string>{"in TestClass.TestIntArray, count = 3",
                                                  "in TestClass.TestArrayList, count = 0"}));
}

TEST(SampleClasses, FuncRefIsCalledOnceAndReleased) {
    using TestNamespace::TestClass;
    LuaInterface::LuaState lua;
    ASSERT_TRUE(lua.DoString("calls = 0; function bump() calls = calls + 1 end", false));
    lua_State* L = lua.L();
    LuaInterface::LuaDLL::lua_getglobal(L, "bump");
    // Takes `bump` off the stack, so from here on the function is reached through `ref`.
    Ref<LuaInterface::LuaRegistryRef> ref = LuaInterface::LuaRegistryRef::CreateRef(L);
    // TestFuncRef calls the function and then releases the reference itself, so the caller has
    // nothing left to Unref.
    TestClass::TestFuncRef(lua, ref);
    EXPECT_FALSE(ref->hasRef());
    LuaInterface::LuaDLL::lua_getglobal(L, "calls");
    // The script's own counter proves that there was exactly one call.
    EXPECT_EQ(LuaInterface::LuaDLL::lua_tonumber(L, -1), 1.0);
    LuaInterface::LuaDLL::lua_settop(L, 0);
}

}  // namespace
