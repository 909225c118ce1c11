#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "bridge/LuaL_Reg.h"
#include "system/Exception.h"

namespace BridgeTest {
namespace {

class LuaDLLTest : public BridgeFixture {};

int ReturnsSeven(lua_State* L) {
    LuaDLL::lua_pushinteger(L, 7);
    return 1;
}

TEST_F(LuaDLLTest, TextsCrossWhole) {
    const std::string withZero("a\0b", 3);
    LuaDLL::lua_pushstring(L, withZero);
    EXPECT_EQ(LuaDLL::lua_tostring(L, -1), withZero);
    auto bytes = LuaDLL::lua_tolstring(L, -1);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), 3u);
    LuaDLL::lua_pop(L, 1);

    LuaDLL::lua_newtable(L);
    EXPECT_FALSE(LuaDLL::lua_tostring(L, -1).has_value());
    EXPECT_FALSE(LuaDLL::lua_tolstring(L, -1).has_value());
    size_t len = 99;
    EXPECT_EQ(LuaDLL::lua_tolstring(L, -1, &len), nullptr);
    EXPECT_EQ(len, 0u);
    LuaDLL::lua_pop(L, 1);

    LuaDLL::lua_pushnumber(L, 12.5);
    EXPECT_EQ(LuaDLL::lua_tostring(L, -1), "12.5");
    LuaDLL::lua_pop(L, 1);

    const char* missing = nullptr;
    EXPECT_THROW(LuaDLL::lua_pushstring(L, missing), System::ArgumentNullException);
    EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
}

TEST_F(LuaDLLTest, IntegersCrossAsThirtyTwoBits) {
    struct Case {
        double in;
        int32_t out;
    };
    for (const Case& c : {Case{2.7, 2}, Case{-2.7, -2}, Case{4294967298.0, 2}, Case{2147483648.0, -2147483647 - 1}}) {
        LuaDLL::lua_pushnumber(L, c.in);
        EXPECT_EQ(LuaDLL::lua_tointeger(L, -1), c.out) << c.in;
        LuaDLL::lua_pop(L, 1);
    }
}

TEST_F(LuaDLLTest, SetFuncsCreatesOrExtendsTheLibrary) {
    const int top = LuaDLL::lua_gettop(L);
    LuaL_Reg::LuaL_SetFuncs(L, "NewLib", {{"seven", &ReturnsSeven}});
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    EXPECT_EQ(Eval("NewLib.seven()"), "7");
    Run("Existing = {kept = 1}");
    LuaL_Reg::LuaL_SetFuncs(L, "Existing", {{"seven", &ReturnsSeven}});
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    EXPECT_EQ(Eval("Existing.seven() + Existing.kept"), "8");
}

TEST_F(LuaDLLTest, SetCFuncFieldMakesTheRawFunctionAndTheStub) {
    Run("csstripParam = function(...) return 'stripped', ... end");
    LuaDLL::setCurrentMtName("Sample_");
    LuaDLL::lua_newtable(L);
    const int top = LuaDLL::lua_gettop(L);
    LuaDLL::lua_pushcfunction(L, &ReturnsSeven);
    LuaDLL::wlua_setcfuncfield(L, -2, "f");
    EXPECT_EQ(LuaDLL::lua_gettop(L), top) << "only the C function is popped";
    LuaDLL::lua_setglobal(L, "classTable");
    EXPECT_EQ(Eval("debug.getinfo(Sample_.f_).what"), "C");
    EXPECT_EQ(Eval("debug.getinfo(classTable.f).what"), "main");
    EXPECT_EQ(Eval("table.concat({classTable.f()}, ',')"), "stripped,7");
    // A second function reuses the global function table.
    LuaDLL::lua_newtable(L);
    LuaDLL::lua_pushcfunction(L, &ReturnsSeven);
    LuaDLL::wlua_setcfuncfield(L, -2, "g");
    LuaDLL::lua_pop(L, 1);
    EXPECT_EQ(Eval("type(Sample_.f_) .. type(Sample_.g_)"), "functionfunction");
    // A name that is not an identifier leaves the compiler's message in the class-table field.
    LuaDLL::lua_newtable(L);
    LuaDLL::lua_pushcfunction(L, &ReturnsSeven);
    LuaDLL::wlua_setcfuncfield(L, -2, "not valid");
    LuaDLL::lua_getfield(L, -1, "not valid");
    EXPECT_EQ(LuaDLL::lua_type(L, -1), LuaTypes::LUA_TSTRING);
    LuaDLL::lua_settop(L, 0);
}

TEST_F(LuaDLLTest, WluaErrorPushesTheSentinelAndTheMessage) {
    const int top = LuaDLL::lua_gettop(L);
    System::IO::IOException e("broken pipe");
    EXPECT_EQ(LuaDLL::wlua_error(L, e, nullptr), 2);
    EXPECT_EQ(LuaDLL::lua_gettop(L), top + 2);
    LuaDLL::lua_getglobal(L, "_wluaerror_t_");
    EXPECT_TRUE(LuaDLL::lua_rawequal(L, -1, -3));
    EXPECT_EQ(LuaDLL::lua_tostring(L, -2), "broken pipe");
    LuaDLL::lua_settop(L, top);
    EXPECT_EQ(LuaDLL::wlua_error(L, e, "given"), 2);
    EXPECT_EQ(LuaDLL::lua_tostring(L, -1), "given");
    LuaDLL::lua_settop(L, top);
}

TEST_F(LuaDLLTest, ErrorWithHostFormatCarriesThePosition) {
    LuaDLL::lua_register(L, "failfmt", [](lua_State* L) -> int {
        LuaDLL::luaL_error_vexmoor(L, "value {0} of {1}", {"3", "4"});
    });
    EXPECT_EQ(ErrorOf("failfmt()"), "test:1: value 3 of 4");
    EXPECT_EQ(FormatVexmoor("{0}\ncallback: {1}", {"m", "d"}), "m\ncallback: d");
    EXPECT_EQ(FormatVexmoor("{{0}}", {}), "{0}");
    EXPECT_THROW(FormatVexmoor("{1}", {"only one"}), System::FormatException);
}

TEST_F(LuaDLLTest, BufferAppendersAreNotOffered) {
    EXPECT_THROW(LuaDLL::luaL_addchar(nullptr, 'x'), System::NotImplementedException);
    EXPECT_THROW(LuaDLL::luaL_addvalue(nullptr), System::NotImplementedException);
}

TEST_F(LuaDLLTest, LoadFromNativeMemory) {
    const char chunk[] = "return 40 + 2";
    ASSERT_EQ(LuaDLL::luaL_loadbufferPtr(L, chunk, sizeof(chunk) - 1, "=native"), 0);
    ASSERT_TRUE(state->PCall(0, 1));
    EXPECT_EQ(LuaDLL::lua_tointeger(L, -1), 42);
    LuaDLL::lua_pop(L, 1);
}

}  // namespace
}  // namespace BridgeTest
