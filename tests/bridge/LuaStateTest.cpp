/*
 * Runs short script chunks and direct stack calls against a LuaState and checks the results, the
 * stack height, the log lines and the error texts. Most tests go through the shared fixture: a
 * chunk leaves its outcome in globals, Eval reads them back as text, and `log` holds what was
 * written meanwhile. Since checks index the log from its first line, a test with several steps
 * clears it between them. Tests about construction, the published VM and errors outside a
 * protected call build their own LuaState instead. Settings that outlive one VM, such as the
 * script functions, the published pointer and the stop request, are put back by the test that
 * changes them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "BridgeFixture.h"
#include "bridge/LuaErrorTransport.h"
#include "bridge/LuaException.h"
#include "bridge/LuaStopHook.h"
#include "system/Exception.h"

namespace BridgeTest {
namespace {

class LuaStateTest : public BridgeFixture {
protected:
    // Kind and text must match on the same line, so the wanted text logged under another kind does
    // not count. An empty log gives false.
    bool Logged(LuaLogKind kind, const std::string& needle) const {
        for (const auto& line : log) {
            if (line.kind == kind && line.text.find(needle) != std::string::npos) return true;
        }
        return false;
    }
};

// The test recognises this loader by its address alone, so the body has nothing to do.
int DummyLoader(lua_State*) { return 0; }

// The expected loaders are read from a plain state first rather than written down here, so the
// test holds whatever set the VM starts with.
TEST(LuaStateConstruction, InstallsTheLoaderFirstAndKeepsTheOthersInOrder) {
    std::vector<lua_CFunction> before;
    {
        LuaState plain;
        lua_State* L = plain.L();
        EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
        LuaDLL::lua_getglobal(L, "package");
        LuaDLL::lua_getfield(L, -1, "loaders");
        // Lua sequences count from 1, and each entry is popped again so that index -1 is the
        // loaders table at the start of every round.
        for (size_t i = 1; i <= LuaDLL::lua_objlen(L, -1); ++i) {
            LuaDLL::lua_rawgeti(L, -1, static_cast<int32_t>(i));
            // A C function's address is the same in every VM of the process, which is what lets
            // entries taken from one state be compared with those of another.
            before.push_back(LuaDLL::lua_tocfunction(L, -1));
            LuaDLL::lua_pop(L, 1);
        }
    }
    ASSERT_FALSE(before.empty());
    // The list is set on the class, not on an object, so it has to be in place before `withLoader`
    // is constructed.
    LuaState::SetScriptFunctions({nullptr, nullptr, &DummyLoader});
    LuaState withLoader;
    // Emptied straight after construction, before any assertion can leave the test, so that states
    // built by later tests do not get DummyLoader.
    LuaState::SetScriptFunctions({});
    lua_State* L = withLoader.L();
    EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
    LuaDLL::lua_getglobal(L, "package");
    LuaDLL::lua_getfield(L, -1, "loaders");
    // Fatal on a mismatch, because the loop below relies on exactly one entry having been added.
    ASSERT_EQ(LuaDLL::lua_objlen(L, -1), before.size() + 1);
    LuaDLL::lua_rawgeti(L, -1, 1);
    EXPECT_EQ(LuaDLL::lua_tocfunction(L, -1), &DummyLoader);
    LuaDLL::lua_pop(L, 1);
    for (size_t i = 0; i < before.size(); ++i) {
        // The offset of 2 is one for Lua's counting from 1 and one for the loader now in front:
        // before[0] is expected at index 2, before[1] at index 3.
        LuaDLL::lua_rawgeti(L, -1, static_cast<int32_t>(i + 2));
        EXPECT_EQ(LuaDLL::lua_tocfunction(L, -1), before[i]) << "entry " << i + 1;
        LuaDLL::lua_pop(L, 1);
    }
    LuaDLL::lua_settop(L, 0);
    // The registry flag and the globals of construction.
    LuaDLL::lua_getfield(L, LUA_REGISTRYINDEX, "LUAINTERFACE LOADED");
    EXPECT_TRUE(LuaDLL::lua_toboolean(L, -1));
    LuaDLL::lua_pop(L, 1);
    for (const char* name : {"warn", "print", "pcall", "createcstable", "Debug", "csstripParam", "_wluaerror_t_",
                             "cs_index", "cs_newindex", "csmt_index", "csmt_newindex", "FormatFunctionInfo"}) {
        // A missing global reads as nil, so this proves that each name is set, not what it holds.
        LuaDLL::lua_getglobal(L, name);
        EXPECT_FALSE(LuaDLL::lua_isnil(L, -1)) << name;
        LuaDLL::lua_pop(L, 1);
    }
}

TEST_F(LuaStateTest, DoStringKeepsTheStackOnSuccessCompileErrorAndRunError) {
    // With one value already on the stack the base height is 1, so a call that emptied the stack
    // instead of restoring it would be caught.
    LuaDLL::lua_pushstring(L, "sentinel");
    const int top = LuaDLL::lua_gettop(L);
    // The three returned values must be dropped by DoString; otherwise the height would be 4 here
    // instead of 1.
    EXPECT_TRUE(state->DoString("return 1, 2, 3", true));
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);

    EXPECT_FALSE(state->DoString("this is not lua", true));
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    EXPECT_TRUE(log.empty()) << "a compile error is reported only by the result:\n" << LogText();

    // The leading '=' makes Lua use the rest of the chunk name as it stands. Unlike the compile
    // error above, an error while running is logged, once and with a traceback.
    EXPECT_FALSE(state->DoString("error('boom')", "=runner", true));
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, LuaLogKind::Error);
    EXPECT_NE(log[0].text.find("boom"), std::string::npos);
    EXPECT_NE(log[0].text.find("stack traceback:"), std::string::npos);
}

// PCall consumes the function and its arguments. What takes their place is either the requested
// results or a single message, and each step returns to `top` before the next.
TEST_F(LuaStateTest, PCallLeavesTheMessageOrTheResultsWhereTheFunctionWas) {
    Run("function three() return 1, 2, 3 end function fail() error('bad', 0) end");
    const int top = LuaDLL::lua_gettop(L);
    LuaDLL::lua_getglobal(L, "three");
    // LUA_MULTRET keeps however many values the function returns, here three; the same function
    // called with a result count of 1 is cut down to its first value.
    ASSERT_TRUE(state->PCall(0, LuaDLL::LUA_MULTRET));
    EXPECT_EQ(LuaDLL::lua_gettop(L), top + 3);
    LuaDLL::lua_settop(L, top);

    LuaDLL::lua_getglobal(L, "three");
    ASSERT_TRUE(state->PCall(0, 1));
    EXPECT_EQ(LuaDLL::lua_gettop(L), top + 1);
    LuaDLL::lua_settop(L, top);

    LuaDLL::lua_getglobal(L, "fail");
    // The two arguments show that a failure removes them too: function and arguments take three
    // slots, and only the message is left in their place, although two results were asked for.
    LuaDLL::lua_pushnumber(L, 1);
    LuaDLL::lua_pushnumber(L, 2);
    ASSERT_FALSE(state->PCall(2, 2));
    EXPECT_EQ(LuaDLL::lua_gettop(L), top + 1);
    const std::string message = *LuaDLL::lua_tostring(L, -1);
    // A match of rfind from position 0 is a starts-with test. Level 0 in the script's error call
    // adds no position, so the text has to begin with the bare word.
    EXPECT_EQ(message.rfind("bad\nstack traceback:", 0), 0u) << message;
    LuaDLL::lua_settop(L, top);

    LuaDLL::lua_getglobal(L, "fail");
    // Call gives no result to test, so a failure shows up only in the log, and the stack ends
    // where it was before the function was pushed.
    state->Call(0);
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    EXPECT_TRUE(Logged(LuaLogKind::Error, "bad"));
}

// The caller pushes the function twice: the call consumes the upper copy, and the lower one stays
// so that a failure can be traced to where the callback was defined.
TEST_F(LuaStateTest, PCallWithFunctionInfoPairNamesTheCallback) {
    Run("function failing()\n error('oops', 0)\nend function fine() return 7 end");
    const int top = LuaDLL::lua_gettop(L);
    // Success: the kept copy stays below the results.
    LuaDLL::lua_getglobal(L, "fine");
    LuaDLL::lua_pushvalue(L, -1);
    ASSERT_TRUE(state->PCallWithFunctionInfo(0, 1));
    // One slot for the kept copy and one for the single result.
    EXPECT_EQ(LuaDLL::lua_gettop(L), top + 2);
    EXPECT_EQ(LuaDLL::lua_tointeger(L, -1), 7);
    LuaDLL::lua_settop(L, top);

    // Failure: the kept copy and the combined message.
    LuaDLL::lua_getglobal(L, "failing");
    LuaDLL::lua_pushvalue(L, -1);
    ASSERT_FALSE(state->PCallWithFunctionInfo(0, 0));
    ASSERT_EQ(LuaDLL::lua_gettop(L), top + 2);
    EXPECT_TRUE(LuaDLL::lua_isfunction(L, -2));
    std::string combined = *LuaDLL::lua_tostring(L, -1);
    EXPECT_EQ(combined.rfind("oops\nstack traceback:", 0), 0u) << combined;
    EXPECT_NE(combined.find("\ncallback: test:1"), std::string::npos) << combined;
    LuaDLL::lua_settop(L, top);

    // The profile form describes the kept copy before the call and keeps the first message below.
    LuaDLL::lua_getglobal(L, "failing");
    LuaDLL::lua_pushvalue(L, -1);
    LuaDLL::lua_pushnumber(L, 1);
    // The argument count covers only what lies above the called copy; the kept copy below is not
    // part of it.
    ASSERT_FALSE(state->PCallWithFunctionInfoAndProfile(1, 0));
    // From the bottom: the kept function, the message of the failed call, and the message with the
    // callback line added.
    ASSERT_EQ(LuaDLL::lua_gettop(L), top + 3);
    EXPECT_TRUE(LuaDLL::lua_isfunction(L, -3));
    EXPECT_EQ(LuaDLL::lua_tostring(L, -2)->rfind("oops", 0), 0u);
    combined = *LuaDLL::lua_tostring(L, -1);
    EXPECT_NE(combined.find("\ncallback: test:1"), std::string::npos) << combined;
    LuaDLL::lua_settop(L, top);

    LuaDLL::lua_getglobal(L, "fine");
    LuaDLL::lua_pushvalue(L, -1);
    ASSERT_TRUE(state->PCallWithFunctionInfoAndProfile(0, 1));
    // On success the description made beforehand must be gone again, leaving the copy and the
    // result as in the plain form.
    EXPECT_EQ(LuaDLL::lua_gettop(L), top + 2);
    LuaDLL::lua_settop(L, top);
}

// GetFunctionInfo takes its value from the top of the stack and removes it on every path, whether
// it can describe the value or not.
TEST_F(LuaStateTest, GetFunctionInfoDescribesOrRefuses) {
    const int top = LuaDLL::lua_gettop(L);
    LuaDLL::lua_pushnumber(L, 5);
    // A value that is not a function is answered with a text instead of a script error, so a
    // caller needs no protected call for it.
    EXPECT_EQ(state->GetFunctionInfo(), "not function");
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);

    Run("function described() end");
    LuaDLL::lua_getglobal(L, "described");
    EXPECT_EQ(state->GetFunctionInfo(), "test:1");
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);

    // The description depends on this script global. Without it the method reports the failure in
    // its result, and still restores the stack.
    Run("FormatFunctionInfo = nil");
    LuaDLL::lua_getglobal(L, "described");
    EXPECT_EQ(state->GetFunctionInfo(), "failed to call FormatFunctionInfo");
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
}

// One row of the level test. `kind` and `line` are compared only when `written` is true; the other
// rows just expect an empty log.
struct PrintCase {
    const char* name;
    const char* chunk;
    LuaLogKind allowed;  // the most verbose kind the level lets through
    bool written;
    LuaLogKind kind;
    const char* line;
};

class PrintTest : public LuaStateTest, public ::testing::WithParamInterface<PrintCase> {};

// The probe counts its own __tostring calls, which makes the conversion visible even when the line
// itself is dropped.
TEST_P(PrintTest, WritesByTheLevelRuleAndAlwaysConverts) {
    const PrintCase& c = GetParam();
    // The level is captured by value, so the rule does not refer to this local after the test body
    // has ended.
    const int allowed = static_cast<int>(c.allowed);
    // Error 0, Warning 2, Log 3: a level lets through the kinds at least as severe as itself.
    LuaLog::SetLevelRule([allowed](LuaLogKind kind) { return static_cast<int>(kind) <= allowed; });
    // `converted` is a global because Eval reads it in a later chunk, while the probe and the
    // wrapping function can stay local to this one.
    Run("converted = 0 local probe = setmetatable({}, {__tostring = function() converted = converted + 1 return 'p' "
        "end})"
        " local chunk = function() " +
        std::string(c.chunk) + " end chunk()");
    // Must be 1 in every row. In PrintAtWarning the level is 2 and print has kind 3, so 3 <= 2
    // fails and nothing is written, yet the argument was converted; side effects in scripts thus
    // do not depend on the log level.
    EXPECT_EQ(Eval("converted"), "1");
    if (c.written) {
        ASSERT_EQ(log.size(), 1u) << LogText();
        EXPECT_EQ(log[0].kind, c.kind);
        EXPECT_EQ(log[0].text, c.line);
    } else {
        EXPECT_TRUE(log.empty()) << LogText();
    }
}

// print and warn each get one level that lets them through and one that does not, so both outcomes
// of the comparison are covered for both functions.
INSTANTIATE_TEST_SUITE_P(Lines, PrintTest,
                         ::testing::Values(PrintCase{"PrintAtLog", "print(1, nil, 'x', probe)", LuaLogKind::Log, true,
                                                     LuaLogKind::Log, "LUA: 1\tnil\tx\tp"},
                                           PrintCase{"PrintAtWarning", "print(1, nil, 'x', probe)", LuaLogKind::Warning,
                                                     false, LuaLogKind::Log, ""},
                                           PrintCase{"WarnAtWarning", "warn('w', probe)", LuaLogKind::Warning, true,
                                                     LuaLogKind::Warning, "LUA: w\tp"},
                                           PrintCase{"WarnAtError", "warn('w', probe)", LuaLogKind::Error, false,
                                                     LuaLogKind::Warning, ""}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LuaStateTest, PrintWithoutArgumentsAndANullPiece) {
    Run("print()");
    ASSERT_EQ(log.size(), 1u);
    // The prefix is written even when there is nothing to print.
    EXPECT_EQ(log[0].text, "LUA: ");
    log.clear();
    // This tostring returns a table for 2, which has no text form. The piece counts as empty and
    // is reported first; then the line still goes out, with both tabs around the gap: "v", tab,
    // nothing, tab, "v".
    Run("tostring = function(v) if v == 2 then return {} end return 'v' end print(1, 2, 3)");
    ASSERT_EQ(log.size(), 2u) << LogText();
    EXPECT_EQ(log[0].kind, LuaLogKind::Error);
    EXPECT_EQ(log[0].text, "lua print return null....  *******************************");
    EXPECT_EQ(log[1].text, "LUA: v\t\tv");
}

TEST_F(LuaStateTest, ReplacedPcallGivesTheBareMessageOrAllResults) {
    // Four values: the success flag and the three results.
    EXPECT_EQ(Eval("select('#', pcall(function() return 1, 2, 3 end))"), "4");
    Run("ok, a, b = pcall(function(x, y) return x + y, 'r' end, 2, 3)");
    EXPECT_EQ(Eval("ok"), "true");
    EXPECT_EQ(Eval("a"), "5");
    EXPECT_EQ(Eval("b"), "r");
    // Only the position that error adds by itself precedes the message; no traceback is attached,
    // so scripts can compare the text.
    Run("ok, msg = pcall(function() error('plain') end)");
    EXPECT_EQ(Eval("ok"), "false");
    EXPECT_EQ(Eval("msg"), "test:1: plain");
    // No function at all is the standard argument error, raised to the caller.
    Run("ok2, msg2 = pcall(function() return pcall() end)");
    EXPECT_EQ(Eval("ok2"), "false");
    EXPECT_NE(Eval("msg2").find("bad argument #1 to 'pcall'"), std::string::npos) << Eval("msg2");
}

// Tables and nil are dropped without a line, while a number is accepted and logged as its text.
// Only the error and warning forms add a traceback.
TEST_F(LuaStateTest, DebugLibrary) {
    Run("Debug.LogInfo({}) Debug.LogError({}) Debug.LogWarning(nil)");
    EXPECT_TRUE(log.empty()) << LogText();
    Run("Debug.LogInfo('hello') Debug.LogInfo(12)");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, LuaLogKind::Log);
    EXPECT_EQ(log[0].text, "[info] hello");
    EXPECT_EQ(log[1].text, "[info] 12");
    log.clear();
    Run("Debug.LogError('bad thing') Debug.LogWarning('odd thing')");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, LuaLogKind::Error);
    EXPECT_EQ(log[0].text.rfind("LuaError: bad thing\nstack traceback:", 0), 0u) << log[0].text;
    EXPECT_EQ(log[1].kind, LuaLogKind::Warning);
    EXPECT_EQ(log[1].text.rfind("LuaWarning: odd thing\nstack traceback:", 0), 0u) << log[1].text;
    // Nothing in this test has pushed a host object, so the count has to be zero.
    EXPECT_EQ(Eval("Debug.GetObjectCount()"), "0");
}

// The published VM ends (closed, or destroyed with its owner): the holder is cleared, a caller
// that needs the VM gets the clear error, and a state that was never published leaves it alone.
struct VmEnd {
    const char* name;
    // Takes the owner by reference so that an ending can either close the VM and keep the object,
    // or destroy it and leave the pointer null.
    void (*end)(std::unique_ptr<LuaState>& vm);
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const VmEnd& e, std::ostream* os) { *os << e.name; }
};

class PublishedVmEnds : public ::testing::TestWithParam<VmEnd> {
protected:
    // Runs after the test body has destroyed its VM, so the shared pointer cannot be left dangling
    // for the next test if a check failed.
    void TearDown() override { wLua::L = nullptr; }
};

TEST_P(PublishedVmEnds, ClearsTheHolderAndLaterCallsFailClearly) {
    auto vm = std::make_unique<LuaState>();
    // Publishing is a plain pointer assignment: ownership stays with `vm`, which has to outlive
    // its use through the holder.
    wLua::L = vm.get();
    EXPECT_EQ(&wLua::Open(), vm.get());
    {
        LuaState other;
        other.Close();
        EXPECT_EQ(wLua::L, vm.get()) << "another state closing leaves the published one";
    }
    GetParam().end(vm);
    EXPECT_EQ(wLua::L, nullptr);
    try {
        wLua::Open();
        // Records a failure without leaving the test, so the second close below is still checked.
        ADD_FAILURE() << "expected the closed VM to be refused";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "no script VM is running");
    }
    // Only the Closed case gets in here, as the Destroyed case has already reset the pointer.
    if (vm) {
        vm->Close();  // a second close is harmless
        EXPECT_EQ(vm->L(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, PublishedVmEnds,
                         ::testing::Values(VmEnd{"Closed", [](std::unique_ptr<LuaState>& vm) { vm->Close(); }},
                                           VmEnd{"Destroyed", [](std::unique_ptr<LuaState>& vm) { vm.reset(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LuaStatePanic, AnUnprotectedErrorBecomesLuaException) {
    LuaState vm;
    lua_State* L = vm.L();
    // This is the error value. With no protected call around it, Lua would go to its panic
    // function; the exception has to travel through lua_error to the handler below.
    LuaDLL::lua_pushstring(L, "outside");
    try {
        LuaDLL::lua_error(L);
    } catch (const LuaException& e) {
        EXPECT_EQ(e.Message(), "unprotected error in call to Lua API (outside)");
        return;
    }
    FAIL() << "expected LuaException";
}

TEST_F(LuaStateTest, ChunkTextsAndCreatecstableSetTheFourHandlers) {
    // The texts of the chunks are the ones the client runs.
    EXPECT_EQ(std::string(LuaState::kPreload),
              "\nrequire 'Types.Vector2'\nrequire 'Types.Vector3'\nrequire 'Types.Rect'\n");
    // createcstable stores what the four globals return, not the globals themselves, since
    // functions could not be joined with `..`. Each returns a different text, so "i", "n", "mi",
    // "mn" joined as "inmimn" shows that every result landed in its own field.
    Run("t = {} local mt, cst, csmt = {}, {}, {}"
        " cs_index = function(a, b) return 'i' end cs_newindex = function(a, b) return 'n' end"
        " csmt_index = function(a, b) return 'mi' end csmt_newindex = function(a, b) return 'mn' end"
        " createcstable(mt, cst, csmt) r = cst.__index .. cst.__newindex .. csmt.__index .. csmt.__newindex");
    EXPECT_EQ(Eval("r"), "inmimn");
}

// csstripParam as the host gives it natively answers as the helpers' script form does: every case
// runs with both (the script form installed by reading the helpers again without the native one).
struct StripCase {
    const char* name;
    const char* chunk;  // sets `result`
    const char* expected;
};

// Every case gets one VM and runs its chunk in it twice, so a chunk must put back any global or
// metamethod it changes.
class StripParamForms : public BridgeFixture, public ::testing::WithParamInterface<StripCase> {};

TEST_P(StripParamForms, AnswerAlike) {
    // Run before each form, because 'func' and 'where' set by a chunk's first run would otherwise
    // still be there in the second. rawset keeps metamethods of the sentinel out of it.
    const std::string clear = "rawset(_wluaerror_t_, 'func', nil) rawset(_wluaerror_t_, 'where', nil) ";
    // For a function, `what` is "C" when it is native and "Lua" when it is script, which proves
    // that the two runs really use different forms.
    Run("nativeForm = debug.getinfo(csstripParam, 'S').what == 'C'");
    EXPECT_EQ(Eval("nativeForm"), "true");
    Run(clear + GetParam().chunk);
    EXPECT_EQ(Eval("result"), GetParam().expected) << "native";
    // The order cannot be turned round: once this global is gone and the helpers are read again,
    // the script form replaces the native one in this VM.
    Run("cs_nativestrip = nil");
    ASSERT_TRUE(state->DoFile(GC_SOURCE_DIR "/demo/scripts/CSBridge.lua"));
    EXPECT_EQ(Eval("debug.getinfo(csstripParam, 'S').what"), "Lua");
    Run(clear + GetParam().chunk);
    EXPECT_EQ(Eval("result"), GetParam().expected) << "script";
}

// The rule under test: values pass through unchanged, nils included, unless the first equals the
// sentinel; then an error is raised from the site, the function name and the second value. In
// SentinelRaisesWithTheSite that gives "game.lua:3: " + "Calc.Add" + ": " + "overflow". With the
// sentinel set to nil even a call without values fails, because a missing first value is nil too.
// In SentinelANumber the text '1' passes and the number 1 raises, as Lua's == does not convert
// between kinds.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripParamForms,
    ::testing::Values(
        StripCase{"PassesEveryValue", "result = table.concat({csstripParam(1, 'two', 3)}, ',')", "1,two,3"},
        StripCase{"NothingGiven", "result = select('#', csstripParam())", "0"},
        StripCase{"NothingGivenNoSentinel",
                  "local old = _wluaerror_t_ _wluaerror_t_ = nil local ok = pcall(csstripParam) _wluaerror_t_ = old"
                  " result = ok",
                  "false"},
        StripCase{"NilsKept", "result = select('#', csstripParam(nil, nil, nil))", "3"},
        StripCase{"ObjectFirst", "result = type(csstripParam(newproxy(true), 1))", "userdata"},
        StripCase{"SentinelNotFirst", "result = select('#', csstripParam(1, _wluaerror_t_, 'x'))", "3"},
        StripCase{"SentinelRaisesWithTheSite",
                  "rawset(_wluaerror_t_, 'func', 'Calc.Add') rawset(_wluaerror_t_, 'where', 'game.lua:3: ')"
                  " local ok, e = pcall(csstripParam, _wluaerror_t_, 'overflow') result = tostring(ok) .. ' ' .. e",
                  "false game.lua:3: Calc.Add: overflow"},
        StripCase{"SentinelAlone", "local ok, e = pcall(csstripParam, _wluaerror_t_) result = tostring(ok) .. ' ' .. e",
                  "false nil"},
        StripCase{"MessageNotText",
                  "local ok, e = pcall(csstripParam, _wluaerror_t_, 12, 'more') result = tostring(ok) .. ' ' .. e",
                  "false 12"},
        StripCase{"ReplacedSentinel",
                  "local old = _wluaerror_t_ _wluaerror_t_ = {} local n = select('#', csstripParam(old, 'x'))"
                  " local ok, e = pcall(csstripParam, _wluaerror_t_, 'y') _wluaerror_t_ = old"
                  " result = n .. ' ' .. tostring(ok) .. ' ' .. e",
                  "2 false y"},
        // The sentinel is read as the script reads a global: with no raw value, through the
        // globals' __index.
        StripCase{"SentinelThroughTheGlobalsIndex",
                  "local old = _wluaerror_t_ _wluaerror_t_ = nil"
                  " setmetatable(_G, { __index = function(_, k) if k == '_wluaerror_t_' then return old end end })"
                  " local ok, e = pcall(csstripParam, old, 'by index') setmetatable(_G, nil) _wluaerror_t_ = old"
                  " result = tostring(ok) .. ' ' .. e",
                  "false by index"},
        // A sentinel of another kind: only a first value of its kind and value equals it.
        StripCase{"SentinelANumber",
                  "local old = _wluaerror_t_ _wluaerror_t_ = 1 local n = select('#', csstripParam('1', 'x'))"
                  " local ok = pcall(csstripParam, 1, 'y') _wluaerror_t_ = old result = n .. ' ' .. tostring(ok)",
                  "2 false"},
        StripCase{"SentinelAUserdataSharingEq",
                  "local p = newproxy(true) getmetatable(p).__eq = function() return true end"
                  " local old = _wluaerror_t_ _wluaerror_t_ = newproxy(p)"
                  " local ok = pcall(csstripParam, p, 'u') _wluaerror_t_ = old result = tostring(ok)",
                  "false"},
        // The comparison is the script's `==`: a shared __eq answers it, and may raise.
        StripCase{"EqualByMetamethod",
                  "local mt = getmetatable(_wluaerror_t_) mt.__eq = function() return true end"
                  " local ok, e = pcall(csstripParam, setmetatable({}, mt), 'eq') mt.__eq = nil"
                  " result = tostring(ok) .. ' ' .. e",
                  "false eq"},
        StripCase{"MetamethodRaises",
                  "local mt = getmetatable(_wluaerror_t_) mt.__eq = function() error('in eq', 0) end"
                  " local ok, e = pcall(csstripParam, setmetatable({}, mt), 'x') mt.__eq = nil"
                  " result = tostring(ok) .. ' ' .. e",
                  "false in eq"},
        StripCase{"MetamethodReplacesTheHelper",
                  "local mt = getmetatable(_wluaerror_t_) local own = csstripParam"
                  " mt.__eq = function() csstripParam = nil return false end"
                  " local n = select('#', own(setmetatable({}, mt), 'x')) mt.__eq = nil csstripParam = own"
                  " result = n",
                  "2"}),
    [](const auto& info) { return info.param.name; });

TEST_F(LuaStateTest, RunningThreadFollowsScriptThreads) {
    // Static because only a lambda without captures converts to a C function pointer, so the
    // callback cannot reach a local.
    static lua_State* s_seen = nullptr;
    LuaDLL::lua_register(L, "whoami", [](lua_State*) -> int {
        // Asks the published VM which thread is running rather than using its own parameter; that
        // answer is what the test is about.
        s_seen = wLua::L->L();
        return 0;
    });
    Run("whoami()");
    EXPECT_EQ(s_seen, state->MainState());
    // The thread reports once, then stops at the yield with its second whoami still ahead; the
    // host resumes it from there further down.
    Run("co = coroutine.create(function() whoami() coroutine.yield() whoami() end) coroutine.resume(co)");
    LuaDLL::lua_getglobal(L, "co");
    lua_State* co = LuaDLL::lua_tothread(L, -1);
    // The global `co` still refers to the thread, so the pointer stays valid after the pop.
    LuaDLL::lua_pop(L, 1);
    EXPECT_EQ(s_seen, co);
    Run("whoami()");
    EXPECT_EQ(s_seen, state->MainState()) << "the main thread runs again after the yield";
    Run("coroutine.wrap(function() whoami() end)()");
    // The wrapped thread is not kept anywhere, so all that can be said is that it was not the main
    // one.
    EXPECT_NE(s_seen, state->MainState());
    EXPECT_EQ(state->L(), state->MainState());
    // Host code resuming a thread.
    s_seen = nullptr;
    // Continues after the yield with no arguments and runs to the end; 0 means finished, where
    // another yield would give a different status. The recorded thread was cleared before, so the
    // match below must come from this run.
    EXPECT_EQ(LuaDLL::lua_resume(co, 0), 0);
    EXPECT_EQ(s_seen, co);
    // wrap's errors keep their position, resume's come back as results.
    EXPECT_NE(ErrorOf("coroutine.wrap(function() error('in wrap') end)()").find("in wrap"), std::string::npos);
    EXPECT_EQ(Eval("select(2, coroutine.resume(coroutine.create(function() error('x', 0) end)))"), "x");
    // Relies on the host's resume above having finished the thread.
    EXPECT_EQ(Eval("select(2, coroutine.resume(co))"), "cannot resume dead coroutine");
}

// A coroutine that resumes a new coroutine of itself: the VM's C-call limit ends the chain at a
// depth like the standard library's (about 200 calls), never the process's stack.
TEST_F(LuaStateTest, NestedCoroutinesStopAtTheCallLimit) {
    struct Form {
        const char* name;
        const char* chunk;
    };
    for (const Form& form : {
             // wrap raises an inner error again by itself, while resume returns it as a value. The
             // second chunk therefore re-raises it at level 0, which carries the innermost text up
             // through all levels without adding positions.
             Form{"wrap",
                  "depth = 0 local function f() depth = depth + 1 coroutine.wrap(f)() end"
                  " ok, err = pcall(f)"},
             Form{"resume",
                  "depth = 0 local function f() depth = depth + 1"
                  " local ok, e = coroutine.resume(coroutine.create(f))"
                  " if not ok then error(e, 0) end end ok, err = pcall(f)"},
         }) {
        SCOPED_TRACE(form.name);
        Run(form.chunk);
        EXPECT_EQ(Eval("ok"), "false");
        EXPECT_NE(Eval("err").find("C stack overflow"), std::string::npos) << Eval("err");
        // `depth` counts every entry of f, the first one made directly by pcall included. A range
        // is checked instead of an exact number, since each form may use a different number of C
        // calls per level.
        EXPECT_LE(std::stoi(Eval("depth")), 250);
        EXPECT_GE(std::stoi(Eval("depth")), 20);
        // The VM is whole afterwards: the main thread runs and resumes as before.
        EXPECT_EQ(Eval("select(2, coroutine.resume(coroutine.create(function() return 'again' end)))"), "again");
    }
}

// A stop request ends a script that never returns, also one that catches the error with pcall
// or runs inside coroutines; withdrawn, scripts run again.
TEST_F(LuaStateTest, StopRequestEndsAScriptStuckInALoop) {
    // The script asks for its own stop: DoString does not return while the loop runs, so the
    // test's only thread could not do it from outside.
    LuaDLL::lua_register(L, "askstop", [](lua_State*) -> int {
        LuaStopHook::RequestStop();
        return 0;
    });
    struct Stuck {
        const char* name;
        const char* chunk;
    };
    // The last case creates its coroutine before the request, so the stop must also reach threads
    // that already existed then. The catching cases loop around pcall or resume, so catching the
    // error once must not be enough to carry on.
    for (const Stuck& stuck : {
             Stuck{"plain", "askstop() while true do end"},
             Stuck{"catching", "while true do pcall(function() askstop() while true do end end) end"},
             Stuck{"wrap", "coroutine.wrap(function() askstop() while true do end end)()"},
             Stuck{"resuming",
                   "while true do coroutine.resume(coroutine.create(function() askstop() while true do end"
                   " end)) end"},
             Stuck{"thread made before",
                   "co = coroutine.create(function() while true do end end) askstop()"
                   " while true do coroutine.resume(co) end"},
         }) {
        SCOPED_TRACE(stuck.name);
        log.clear();
        EXPECT_FALSE(state->DoString(stuck.chunk, "=stuck", true));
        // One line even where the script caught the error along the way: only the failure that
        // leaves the whole chunk is logged.
        ASSERT_EQ(log.size(), 1u) << LogText();
        EXPECT_NE(log[0].text.find(LuaStopHook::kMessage), std::string::npos) << log[0].text;
        EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
        // Has to come before the next Run, which a request still in force would end as well.
        LuaStopHook::ClearStopRequest();
        // A loop of some length, so that a leftover stop request would have the chance to show.
        Run("after = 0 for i = 1, 5000 do after = after + 1 end");
        EXPECT_EQ(Eval("after"), "5000");
    }
}

int ThrowingHostFunction(lua_State*) { throw System::IO::IOException("disk gone"); }

TEST_F(LuaStateTest, HostExceptionInAGuardedFunctionFailsTheProtectedCall) {
    // Guarded takes the function as a template argument, which gives a plain function pointer that
    // Lua can register; it turns the C++ exception into a script error.
    LuaDLL::lua_register(L, "hostfail", &LuaErrorTransport::Guarded<&ThrowingHostFunction>);
    EXPECT_FALSE(state->DoString("hostfail()", true));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text.rfind("System.IO.IOException: disk gone\nstack traceback:", 0), 0u) << log[0].text;
    // The stored message is the type name and text alone; the traceback in the log line belongs to
    // the failed DoString.
    EXPECT_EQ(LuaErrorTransport::lua_errMsg, "System.IO.IOException: disk gone");
    // Under the replaced pcall (no handler): the exception's text alone.
    EXPECT_EQ(ErrorOf("hostfail()"), "System.IO.IOException: disk gone");
}

}  // namespace
}  // namespace BridgeTest
