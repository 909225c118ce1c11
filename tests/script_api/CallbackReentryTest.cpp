// A script function held by a callback adapter re-enters what holds it while it runs: it lets the
// holder go (as a script that clears an entity's behaviours from their own finish does), ends it,
// or calls it again; and a holder's copies are called in turn. Each script function runs at most
// as often as its adapter says, its registry reference is released once, and a copy left over
// never calls what a later reference took the place of (the sanitizers watch the memory).
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>

#include "../bridge/BridgeFixture.h"
#include "script_api/GameLuaInterface.h"

namespace ScriptApiTest {
namespace {

using namespace BridgeTest;
using LuaInterface::LuaDLL;

// What the scripts reach through `fire`, `drop` and `finish`: one held adapter of each kind, and a
// copy of each made when it was taken.
struct Held {
    OnBehaviorFinsh finish, finishCopy;
    OnBehaviorTick tick, tickCopy;
    OnEntryDisappear gone, goneCopy;
};
Held* g_held = nullptr;

class CallbackReentry : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        g_held = &held;
        // fire(kind [, copy]): calls the holder's adapter (or its copy) in place, as its owner does.
        Register("fire", [](lua_State* L) -> int {
            const std::string kind = LuaDLL::lua_tostring(L, 1).value_or("");
            const bool copy = LuaDLL::lua_toboolean(L, 2);
            Held& h = *g_held;
            OnBehaviorFinsh& finish = copy ? h.finishCopy : h.finish;
            OnBehaviorTick& tick = copy ? h.tickCopy : h.tick;
            OnEntryDisappear& gone = copy ? h.goneCopy : h.gone;
            if (kind == "finish" && finish) finish(BehaviorFinishState::Success);
            if (kind == "tick" && tick) tick(false);
            if (kind == "gone" && gone) gone(1.0f, 2.0f, 3.0f);
            return 0;
        });
        // drop(): the holder lets its adapters go (the copies stay).
        Register("drop", [](lua_State*) -> int {
            g_held->finish = nullptr;
            g_held->tick = nullptr;
            g_held->gone = nullptr;
            return 0;
        });
        // finish(kind [, copy]): the end an owner tells (a cleared finish, an ended tick).
        Register("finish", [](lua_State* L) -> int {
            const std::string kind = LuaDLL::lua_tostring(L, 1).value_or("");
            const bool copy = LuaDLL::lua_toboolean(L, 2);
            Held& h = *g_held;
            OnBehaviorFinsh& finish = copy ? h.finishCopy : h.finish;
            OnBehaviorTick& tick = copy ? h.tickCopy : h.tick;
            if (kind == "finish" && finish) finish(BehaviorFinishState::Clear);
            if (kind == "tick" && tick) tick(true);
            return 0;
        });
    }
    void TearDown() override {
        held = Held{};
        g_held = nullptr;
        BridgeFixture::TearDown();
    }
    void Register(const char* name, lua_CFunction f) {
        LuaDLL::lua_pushcclosure(L, f, 0);
        LuaDLL::lua_setglobal(L, name);
    }
    // Holds the global script function `name` in the adapter of `kind`, and a copy of it.
    void Take(const std::string& kind, const char* name) {
        LuaDLL::lua_getglobal(L, name);
        const int32_t at = LuaDLL::lua_gettop(L);
        if (kind == "finish") held.finish = held.finishCopy = GameLuaInterface::SetBehaviorOnFinishCallback(L, at);
        if (kind == "tick") held.tick = held.tickCopy = GameLuaInterface::SetBehaviorOnTickCallback(L, at);
        if (kind == "gone") held.gone = held.goneCopy = GameLuaInterface::SetEntryDisappearCallback(L, at);
        LuaDLL::lua_settop(L, at - 1);
    }
    // How many registry references hold the global function `name`.
    int References(const char* name) {
        Run(std::string("__n = 0 for _, v in pairs(debug.getregistry()) do if v == ") + name +
            " then __n = __n + 1 end end");
        return std::stoi(Eval("__n"));
    }

    Held held;
};

TEST_F(CallbackReentry, AHeldScriptFunctionRunsAsOftenAsItsAdapterSaysWhateverItDoesToItsHolder) {
    struct Case {
        const char* what;
        const char* kind;
        const char* body;  // the held function's body (`calls` counts its runs)
        const char* then;  // what the host does after the first call, in script
        int calls;
    };
    const Case cases[] = {
        {"a finish that lets its holder go", "finish", "drop()", "fire('finish', true)", 1},
        {"a finish that calls itself again", "finish", "fire('finish')", "fire('finish')", 1},
        {"a finish that calls its copy", "finish", "fire('finish', true)", "", 1},
        {"a finish that clears itself", "finish", "finish('finish')", "fire('finish')", 1},
        {"a finish cleared through its copy", "finish", "", "finish('finish', true) fire('finish')", 1},
        {"a disappearance that lets its holder go", "gone", "drop()", "fire('gone', true)", 1},
        {"a disappearance that calls itself again", "gone", "fire('gone')", "fire('gone')", 1},
        {"a tick that ends itself", "tick", "finish('tick') return true", "fire('tick')", 1},
        {"a tick that lets its holder go, then is ended through its copy", "tick", "drop() return true",
         "fire('tick', true) finish('tick', true)", 2},
        {"a tick that calls itself twice more", "tick", "if calls < 3 then fire('tick') end return true",
         "finish('tick')", 3},
        {"a tick that ends itself inside a nested call", "tick",
         "if calls == 1 then fire('tick') else finish('tick') end return true", "fire('tick')", 2},
        {"a tick ended through its copy", "tick", "return true", "fire('tick', true) finish('tick', true) fire('tick')",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(std::string("calls = 0 function held() calls = calls + 1 ") + c.body + " end");
        Take(c.kind, "held");
        ASSERT_EQ(References("held"), 1);
        Run(std::string("fire('") + c.kind + "')");
        Run(c.then);
        EXPECT_EQ(Eval("calls"), std::to_string(c.calls));
        EXPECT_EQ(References("held"), 0) << "released once it ran, was cleared or was ended";
        // A reference taken now may stand where the released one stood: what is left of the first
        // adapter calls nothing, least of all this one.
        Held left = held;
        Run("others = 0 function other() others = others + 1 end");
        Take(c.kind, "other");
        std::swap(left, held);
        Run(std::string("fire('") + c.kind + "') fire('" + c.kind + "', true)");
        EXPECT_EQ(Eval("calls"), std::to_string(c.calls));
        EXPECT_EQ(Eval("others"), "0");
        held = Held{};
        left = Held{};
    }
}

}  // namespace
}  // namespace ScriptApiTest
