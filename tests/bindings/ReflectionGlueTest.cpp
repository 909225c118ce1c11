// The reflection glue's script functions, installed by hand (no registration list holds them) and
// called on the sample class TestReflection.
#include <gtest/gtest.h>

#include "BindingFixture.h"
#include "bindings/reflection/LuaReflectionGlue.h"
#include "bridge/reflection/TestReflection.h"

namespace BindingTest {
namespace {

using namespace LuaGenerated::LuaLuaReflection;

// Puts the glue functions into a script table R, makes one sample object obj, and evaluates one
// Lua expression per case on them. An expression works in two steps: a Get...Info function finds a
// member from a type and a name, and the descriptor it returns goes to GetValue, SetValue or one
// of the Invoke functions with the target. The sample type must be registered before obj is made,
// because the constructor is looked up by the type's name.
class ReflectionGlue : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        TestNamespace::TestReflection::Register();
        // A static field keeps its value between cases, and StaticFieldWithoutTarget leaves 9 in
        // it.
        TestNamespace::TestReflection::field1 = 0;
        const std::pair<const char*, lua_CFunction> functions[] = {
            {"GetValueInfo", &LuaReflectionUtils::GetValueInfo},
            {"GetMethodInfo", &LuaReflectionUtils::GetMethodInfo},
            {"GetConstructorInfo", &LuaReflectionUtils::GetConstructorInfo},
            {"GetValue", &LuaLuaValueInfo::GetValue},
            {"SetValue", &LuaLuaValueInfo::SetValue},
            {"InvokeMethod", &LuaLuaMethodInfo::Invoke},
            {"InvokeConstructor", &LuaLuaConstructorInfo::Invoke},
        };
        LuaDLL::lua_newtable(L);
        for (const auto& [name, f] : functions) {
            LuaDLL::lua_pushcfunction(L, f);
            // The function just pushed is on top, so the table stands at -2; setting the field
            // pops the function and leaves the table on top for the next round.
            LuaDLL::lua_setfield(L, -2, name);
        }
        LuaDLL::lua_setglobal(L, "R");
        Run("T = 'TestNamespace.TestReflection' obj = R.InvokeConstructor(R.GetConstructorInfo(T))");
    }
};

struct GlueCase {
    const char* name;
    const char* expression;
    const char* expected;  // a leading '~' asks for a part of the result
};

class GlueCases : public ReflectionGlue, public ::testing::WithParamInterface<GlueCase> {};

TEST_P(GlueCases, Answer) {
    const std::string result = Eval(GetParam().expression);
    const std::string expected = GetParam().expected;
    // The error cases use the '~' form, so the text around the quoted message is free to differ;
    // the mark itself is cut off before the search.
    if (expected[0] == '~') {
        EXPECT_NE(result.find(expected.substr(1)), std::string::npos) << result;
    } else {
        EXPECT_EQ(result, expected);
    }
}

// The failing calls run under pcall, which returns false and then the message, so select(2, ...)
// yields the message. Div of 7 by 2 returns 3 and its out value 1, joined as "3,1"; select('#',
// ...) counts results, which tells no result from a nil.
INSTANTIATE_TEST_SUITE_P(
    Cases, GlueCases,
    ::testing::Values(
        GlueCase{"ConstructorMakesAnObject", "obj:GetType().FullName", "TestNamespace.TestReflection"},
        GlueCase{"MethodByName", "R.InvokeMethod(R.GetMethodInfo(T, 'Sub'), obj, 5, 3)", "2"},
        GlueCase{"MethodByParameterTypes", "R.InvokeMethod(R.GetMethodInfo(T, 'Inc', 'System.Int32'), obj, 4)", "5"},
        GlueCase{"OutValueAfterTheResult",
                 "table.concat({R.InvokeMethod(R.GetMethodInfo(T, 'Div', 'System.Int32', 'System.Int32', "
                 "'System.Int32&'), obj, 7, 2, 0)}, ',')",
                 "3,1"},
        GlueCase{"VoidWithoutOutGivesNothing", "select('#', R.InvokeMethod(R.GetMethodInfo(T, 'StaticLog')))", "0"},
        GlueCase{"FieldRoundTrip",
                 "(function() local f = R.GetValueInfo(T, 'field2') R.SetValue(f, obj, true) return R.GetValue(f, obj) "
                 "end)()",
                 "true"},
        GlueCase{"StaticFieldWithoutTarget",
                 "(function() local f = R.GetValueInfo(T, 'field1') R.SetValue(f, 9) return R.GetValue(f) end)()", "9"},
        GlueCase{"ReadOnlyProperty", "select(2, pcall(R.SetValue, R.GetValueInfo(T, 'Property1'), obj, 1))",
                 "~Can not set read-only property: Property1"},
        GlueCase{"MissingMember", "select(2, pcall(R.GetValueInfo, T, 'nothing'))",
                 "~Can not find field or property: nothing"},
        GlueCase{"MissingMethod", "select(2, pcall(R.GetMethodInfo, T, 'Nothing'))", "~Can not find method: Nothing"},
        GlueCase{"WrongArgumentCount", "select(2, pcall(R.InvokeMethod, R.GetMethodInfo(T, 'Sub'), obj, 1))",
                 "~The number of parameters does not match"},
        GlueCase{"NoType", "select(2, pcall(R.GetValueInfo, nil, 'field1'))", "~Value cannot be null."},
        GlueCase{"TypeDescriptor", "R.InvokeMethod(R.GetMethodInfo(obj:GetType(), 'Sub'), obj, 9, 1)", "8"},
        GlueCase{"WrongSelf", "select(2, pcall(R.InvokeMethod, obj))", "~nullobj call"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace BindingTest
