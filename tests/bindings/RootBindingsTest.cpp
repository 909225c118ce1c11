/*
 * Evaluates Lua expressions against the bindings of the root object class and compares their text
 * with expected strings. The fixture publishes one C++ object as the global probe and the class
 * table as O, and both the table of cases and the nil-self test work through those two names. The
 * last test uses no fixture: it builds its own VM, registers the classes through the state's
 * static callback, and has to undo that callback itself.
 */
#include <gtest/gtest.h>

#include "BindingFixture.h"

namespace BindingTest {
namespace {

class RootBindings : public BindingFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because SetGlobal and Run below need the VM it prepares.
        BindingFixture::SetUp();
        probe = MakeRef<Probe>();
        SetGlobal("probe", probe.Get());
        Run("O = package.loaded['System.Object']");
    }
    // Held for the whole test, so the bare pointer handed to SetGlobal keeps pointing at a live
    // object.
    Ref<Probe> probe;
};

struct RootCase {
    // Becomes the suffix of the gtest name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* expression;
    const char* expected;
};

class RootObjectFunctions : public RootBindings, public ::testing::WithParamInterface<RootCase> {};

TEST_P(RootObjectFunctions, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// Identity and equality differ on numbers: 5 and 5 are equal but not the same object. A count from
// select('#', ...) tells no result (0) from a single nil (1).
INSTANTIATE_TEST_SUITE_P(
    Cases, RootObjectFunctions,
    ::testing::Values(
        RootCase{"IdentityOfTwoNils", "O.ReferenceEquals(nil, nil)", "true"},
        RootCase{"IdentityOfSameObject", "O.ReferenceEquals(probe, probe)", "true"},
        RootCase{"IdentityOfTwoNumbers", "O.ReferenceEquals(5, 5)", "false"},
        RootCase{"EqualityOnNumbers", "O.Equals(5, 5)", "true"},
        RootCase{"StaticEqualityBothAbsent", "O.Equals_2(nil, nil)", "true"},
        RootCase{"StaticEqualityOneAbsent", "O.Equals_2(probe, nil)", "false"},
        // The engine object's text form replaces the root's in the shared function table "Object_".
        RootCase{"TextFormIsTheEngineObjects", "select(2, pcall(probe.ToString, probe)):sub(1, 12)", "nullobj call"},
        RootCase{"TypeFullName", "probe:GetType().FullName", "BindingTest.Probe"},
        RootCase{"TypeBaseIsRoot", "probe:GetType().BaseType.FullName", "System.Object"},
        RootCase{"RootHasNoBase", "O.GetType(probe).BaseType.BaseType", "nil"},
        RootCase{"TypeIsClass", "probe:GetType().IsClass", "true"},
        RootCase{"TypeShortName", "probe:GetType().Name", "Probe"},
        RootCase{"LookupByShortNameOfAGlobalClass", "Type.GetType('Object').FullName", "System.Object"},
        RootCase{"LookupUnknown", "Type.GetType('NoSuchClass')", "nil"},
        RootCase{"LookupMissingName", "Type.GetType()", "nil"},
        RootCase{"SameTypeSameUserdata", "rawequal(probe:GetType(), Type.GetType('BindingTest.Probe'))", "true"},
        RootCase{"UnbindReturnsNothing", "select('#', O.unbind())", "0"},
        RootCase{"UnbindWithArguments", "select('#', O.unbind(1, 2, 3))", "0"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RootBindings, NilSelfOfRootFunctionsRaisesNullObjCall) {
    for (const char* call : {"O.Equals(nil, 1)", "O.GetHashCode()", "O.GetType(nil)", "O.ToString(nil)"}) {
        // rfind with position 0 can match only at the start, so this is a prefix test and the rest
        // of the message is free.
        EXPECT_EQ(ErrorOf(call).rfind("nullobj call", 0), 0u) << call;
    }
}

TEST_F(RootBindings, RegistrationLeavesGlobalsAndPackageEntries) {
    EXPECT_EQ(Eval("package.loaded['System.Object'].name"), "Object");
    EXPECT_EQ(Eval("Type == package.loaded['System.Type']"), "true");
    EXPECT_EQ(Eval("type(LogType)"), "table");
    EXPECT_EQ(Eval("LogType.Exception"), "4");
    // The object metatable of the root is what a plain object carries.
    auto plain = MakeRef<System::Object>();
    SetGlobal("plain", plain.Get());
    EXPECT_EQ(Eval("getmetatable(plain) == package.loaded['System.Object']"), "true");
}

TEST(LuaRegister, FullRegistrationThroughTheStateLeavesTheStack) {
    LuaInterface::LuaState vm;
    lua_State* L = vm.L();
    LuaInterface::LuaStatic::MakeObjectReferenceTable(L);
    LuaInterface::LuaState::SetRegisterFunction(&Lua_Register::Initialize);
    // A marker under the registration: a top of exactly 1 afterwards shows that nothing was left
    // on the stack and nothing below was popped.
    LuaDLL::lua_pushstring(L, "below");
    vm.RegisterCSFuncs();
    EXPECT_EQ(LuaDLL::lua_gettop(L), 1);
    LuaDLL::lua_settop(L, 0);
    // The start-up order alone (no script file read) leaves objects with working class lookups.
    auto obj = MakeRef<System::Object>();
    LuaInterface::Funcs::AddObj(L, obj.Get());
    LuaDLL::lua_setglobal(L, "obj");
    ASSERT_TRUE(vm.DoString("result = obj:GetType().FullName .. ' ' .. obj:GetType().FullName", true));
    LuaDLL::lua_getglobal(L, "result");
    EXPECT_EQ(LuaDLL::lua_tostring(L, -1), "System.Object System.Object");
    LuaDLL::lua_settop(L, 0);
    // The callback is static and would outlive this VM, so it is taken out before another state
    // can run it.
    LuaInterface::LuaState::SetRegisterFunction(nullptr);
    vm.Close();
    vm.ClearCSFuncs();
}

}  // namespace
}  // namespace BindingTest
