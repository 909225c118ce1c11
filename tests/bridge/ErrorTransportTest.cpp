/*
 * Checks how errors raised in host code reach a script and how script errors look as host
 * exceptions. One test registers C functions wrapped by the Guarded template and calls them under
 * pcall, so an exception thrown in the body has to arrive as an ordinary Lua error value. The
 * remaining tests set up no VM: they look at what the transport throws, at native entry points
 * found by name, and at the text LuaScriptException builds from its source, message and inner
 * exception.
 */
#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "bridge/LuaErrorTransport.h"
#include "bridge/LuaException.h"
#include "system/NativeLibrary.h"

namespace BridgeTest {
namespace {

class ErrorTransportTest : public BridgeFixture {};

// A VM error carried through host frames as NavtiveLuaException: its value is on top when thrown.
int ThrowsThroughHostFrames(lua_State* L) {
    LuaDLL::lua_pushstring(L, "carried error");
    // Control leaves here by exception, so there is no result count to return.
    LuaErrorTransport::ThrowForLua();
}

int ThrowsStdException(lua_State*) { throw std::runtime_error("plain failure"); }

int Succeeds(lua_State* L) {
    LuaDLL::lua_pushinteger(L, 5);
    return 1;
}

TEST_F(ErrorTransportTest, GuardEndsTheCallWithTheRightMessage) {
    struct Case {
        const char* name;
        lua_CFunction body;
        const char* error;  // "" for success
    };
    // The carried value arrives unchanged with no position in front, while a std::exception gets
    // the prefix "System.Exception: ".
    const Case cases[] = {
        {"carried", &LuaErrorTransport::Guarded<&ThrowsThroughHostFrames>, "carried error"},
        {"plain", &LuaErrorTransport::Guarded<&ThrowsStdException>, "System.Exception: plain failure"},
        {"fine", &LuaErrorTransport::Guarded<&Succeeds>, ""},
    };
    for (const Case& c : cases) {
        LuaDLL::lua_register(L, c.name, c.body);
        EXPECT_EQ(ErrorOf(std::string(c.name) + "()"), c.error) << c.name;
    }
    EXPECT_EQ(Eval("fine()"), "5");
    // Neither the two failures nor the success may leave a value on the host's stack.
    EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
}

TEST(ErrorTransport, ThrowCallbackAlwaysThrowsTheSameText) {
    try {
        LuaErrorTransport::ThrowForLua();
    } catch (const NavtiveLuaException& e) {
        EXPECT_EQ(e.Message(), "Native Lua Throw");
        EXPECT_STREQ(e.KindName(), "LuaInterface.NavtiveLuaException");
    }
}

TEST(ErrorTransport, NativeEntryPointsOfTheVmHandOver) {
    static NativeEntry<int32_t (*)()> s_isLuaJit{"exp_is_use_luajit"};
    static NativeEntry<void (*)(void*)> s_onTryCatch{"exp_OnTryCatch"};
    for (const char* name :
         {"RegisterQuorlanThrowFunc", "RegisterQuorlanTryCatchFunc", "exp_LuaTry", "exp_clear_luastate",
          "exp_setup_luastate", "exp_lua_profiler_update", "wlua_init", "lua_runningthread", "luaL_loadbufferPtr"}) {
        EXPECT_TRUE(NativeLibrary::HasEntryPoint(name)) << name;
    }
    EXPECT_EQ(s_isLuaJit(), 0);
    // Starting from 0 makes the status stored through the pointer visible.
    int32_t record = 0;
    s_onTryCatch(&record);
    EXPECT_EQ(record, static_cast<int32_t>(LuaThreadStatus::LUA_ERRRUN));
    EXPECT_NO_THROW(LuaErrorTransport::Register());
}

TEST(LuaScriptExceptionForm, TextJoinsSourceAndMessage) {
    LuaScriptException plain("boom", "main.lua:3:");
    EXPECT_FALSE(plain.IsNetException());
    // Source and message are joined with nothing between them, so the source brings its own colon.
    EXPECT_EQ(plain.ToString(), "LuaInterface.LuaScriptException: main.lua:3:boom");
    // Made outside any catch block; the part after the arrow is then the bare message, without a
    // type name.
    LuaScriptException net(std::runtime_error("socket closed"), "net");
    EXPECT_TRUE(net.IsNetException());
    EXPECT_EQ(net.Message(), "socket closed");
    EXPECT_EQ(net.ToString(), "LuaInterface.LuaScriptException: netsocket closed ---> socket closed");
}

TEST(LuaScriptExceptionForm, KeepsTheHandledInnerExceptionAndShowsIt) {
    try {
        try {
            throw System::IO::IOException("connection reset");
        } catch (const std::exception& e) {
            // Thrown while the IOException is being handled. The argument is just a std::exception
            // reference, yet the inner exception must keep its real type, both in the text and
            // when rethrown.
            throw LuaScriptException(e, "net:");
        }
    } catch (const LuaScriptException& outer) {
        EXPECT_EQ(outer.ToString(),
                  "LuaInterface.LuaScriptException: net:connection reset ---> System.IO.IOException: connection reset");
        ASSERT_TRUE(outer.InnerException());
        EXPECT_THROW(std::rethrow_exception(outer.InnerException()), System::IO::IOException);
    }
}

}  // namespace
}  // namespace BridgeTest
