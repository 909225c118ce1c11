// The registry keys behind held script functions: a released key is kept and taken by the next
// function held, so each adapter must still reach its own function and nothing else; the function a
// released key stood for must be free for the collector; keys of one VM must never be used in
// another, not even in a later VM made at the same address; and a release while a script thread runs
// leaves both threads' stacks as they were.
#include <gtest/gtest.h>

#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "../bridge/BridgeFixture.h"
#include "script_api/GameLuaInterface.h"

namespace ScriptApiTest {
namespace {

using namespace BridgeTest;
using LuaInterface::LuaDLL;

// One held function of each adapter kind, as the scripts reach it through `fire` and `finish`.
struct Adapters {
    std::vector<OnBehaviorFinsh> finish;
    std::vector<OnBehaviorTick> tick;
    std::vector<OnEntryDisappear> gone;
};
Adapters* g_adapters = nullptr;

class HeldFunctionKeys : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        g_adapters = &adapters;
        // fire(kind, i): calls adapter i of the kind as its owner does when the behaviour ends well.
        Register("fire", [](lua_State* L) -> int {
            const std::string kind = LuaDLL::lua_tostring(L, 1).value_or("");
            const auto i = static_cast<size_t>(LuaDLL::lua_tonumber(L, 2));
            Adapters& a = *g_adapters;
            if (kind == "finish" && i < a.finish.size()) a.finish[i](BehaviorFinishState::Success);
            if (kind == "tick" && i < a.tick.size()) a.tick[i](false);
            if (kind == "gone" && i < a.gone.size()) a.gone[i](1.0f, 2.0f, 3.0f);
            return 0;
        });
        // finish(kind, i): the end an owner tells without a call (a cleared finish, an ended tick).
        Register("finish", [](lua_State* L) -> int {
            const std::string kind = LuaDLL::lua_tostring(L, 1).value_or("");
            const auto i = static_cast<size_t>(LuaDLL::lua_tonumber(L, 2));
            Adapters& a = *g_adapters;
            if (kind == "finish" && i < a.finish.size()) a.finish[i](BehaviorFinishState::Clear);
            if (kind == "tick" && i < a.tick.size()) a.tick[i](true);
            return 0;
        });
        m_functionsAtStart = RegistryFunctions();
    }
    void TearDown() override {
        adapters = Adapters{};
        g_adapters = nullptr;
        BridgeFixture::TearDown();
    }
    void Register(const char* name, lua_CFunction f) {
        LuaDLL::lua_pushcclosure(L, f, 0);
        LuaDLL::lua_setglobal(L, name);
    }
    // Holds the value of the script expression `function` in a new adapter of `kind`; its index.
    size_t Take(const std::string& kind, const std::string& function) {
        Run("__held = " + function);
        LuaDLL::lua_getglobal(L, "__held");
        const int32_t at = LuaDLL::lua_gettop(L);
        size_t index = 0;
        if (kind == "finish") {
            index = adapters.finish.size();
            adapters.finish.push_back(GameLuaInterface::SetBehaviorOnFinishCallback(L, at));
        } else if (kind == "tick") {
            index = adapters.tick.size();
            adapters.tick.push_back(GameLuaInterface::SetBehaviorOnTickCallback(L, at));
        } else {
            index = adapters.gone.size();
            adapters.gone.push_back(GameLuaInterface::SetEntryDisappearCallback(L, at));
        }
        LuaDLL::lua_settop(L, at - 1);
        Run("__held = nil");
        return index;
    }
    // The number of registry entries that are functions.
    int RegistryFunctions() {
        Run("__n = 0 for _, v in pairs(debug.getregistry()) do if type(v) == 'function' then __n = __n + 1 end end");
        return std::stoi(Eval("__n"));
    }
    // The functions held in the registry beyond those the VM held at the start.
    int HeldNow() { return RegistryFunctions() - m_functionsAtStart; }

    Adapters adapters;
    int m_functionsAtStart = 0;
};

// How each kind lets go of its function: by running it once, or by an end without a call.
struct Release {
    const char* what;
    const char* kind;
    const char* end;  // script statement; `%` stands for the adapter's index
};
constexpr Release kReleases[] = {
    {"a finish that ran", "finish", "fire('finish', %)"},
    {"a cleared finish", "finish", "finish('finish', %)"},
    {"an ended tick", "tick", "finish('tick', %)"},
    {"a disappearance that ran", "gone", "fire('gone', %)"},
};

std::string WithIndex(const char* statement, size_t index) {
    std::string out = statement;
    const size_t at = out.find('%');
    if (at != std::string::npos) out.replace(at, 1, std::to_string(index));
    return out;
}

TEST_F(HeldFunctionKeys, AFunctionHeldAfterAReleaseIsTheOneCalledAndTheReleasedOneIsCollected) {
    for (const Release& first : kReleases) {
        for (const Release& next : kReleases) {
            SCOPED_TRACE(std::string(first.what) + ", then " + next.what);
            Run("log = '' collected = false");
            Run("do local p = newproxy(true) getmetatable(p).__gc = function() collected = true end "
                "__first = function() log = log .. 'first' .. tostring(p ~= nil) .. ';' return true end end");
            const size_t a = Take(first.kind, "__first");
            Run("__first = nil");
            Run(WithIndex(first.end, a));
            Run("collectgarbage() collectgarbage()");
            EXPECT_EQ(Eval("collected"), "true") << "the released function is no longer held";
            const std::string logAfterFirst = Eval("log");
            // The next function takes the released key: calling it, and the first adapter again, must
            // reach only the next function.
            const size_t b = Take(next.kind, "function() log = log .. 'next;' return true end");
            Run("log = ''");
            Run(WithIndex(first.end, a));
            Run(std::string("fire('") + next.kind + "', " + std::to_string(b) + ")");
            EXPECT_EQ(Eval("log"), "next;");
            Run(WithIndex(next.end, b));
            EXPECT_EQ(HeldNow(), 0) << "after " << logAfterFirst;
            adapters = Adapters{};
        }
    }
}

TEST_F(HeldFunctionKeys, ManyFunctionsHeldAtOnceEachReachTheirOwnAndTheRegistryDoesNotGrow) {
    auto registrySize = [this] {
        Run("__n = 0 for _ in pairs(debug.getregistry()) do __n = __n + 1 end");
        return std::stoi(Eval("__n"));
    };
    int sizeAfterFirstRound = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        constexpr size_t kCount = 600;
        Run("seen = {}");
        for (size_t i = 0; i < kCount; ++i) {
            const Release& r = kReleases[i % std::size(kReleases)];
            Take(r.kind, "function() seen[#seen + 1] = " + std::to_string(i) + " return true end");
        }
        EXPECT_EQ(HeldNow(), static_cast<int>(kCount));
        // Each adapter reaches its own function: run, then ended (a second run does nothing), or
        // ended first (nothing runs; a tick ended is let go without a run).
        size_t next[3] = {0, 0, 0};
        std::string expected;
        Run("seen = {}");
        for (size_t i = 0; i < kCount; ++i) {
            const size_t k = i % std::size(kReleases);
            const Release& r = kReleases[k];
            const size_t at = next[k == 3 ? 2 : (k == 2 ? 1 : 0)]++;
            const std::string fire = std::string("fire('") + r.kind + "', " + std::to_string(at) + ")";
            if ((i / std::size(kReleases)) % 2 == 0) {
                Run(fire + " " + WithIndex(r.end, at) + " " + fire);
                expected += std::to_string(i) + " ";
            } else {
                Run(WithIndex(r.end, at) + " " + fire);
                if (std::string(r.end).find("fire") == 0) expected += std::to_string(i) + " ";
            }
        }
        EXPECT_EQ(Eval("table.concat(seen, ' ') .. ' '"), expected);
        EXPECT_EQ(HeldNow(), 0);
        adapters = Adapters{};
        if (round == 0)
            sizeAfterFirstRound = registrySize();
        else
            EXPECT_EQ(registrySize(), sizeAfterFirstRound) << "released keys are taken again";
    }
}

// Two VMs made one after the other in the same storage, so the second has the first one's address.
class SameAddressVms : public HeldFunctionKeys {
protected:
    LuaState* Make() {
        auto* vm = new (m_storage) LuaState();
        wLua::L = vm;
        return vm;
    }
    void End(LuaState* vm) {
        wLua::L = nullptr;
        vm->~LuaState();
    }
    void TearDown() override {
        wLua::L = state.get();
        HeldFunctionKeys::TearDown();
    }
    // Holds the function on top of vm's stack in a finish adapter, popping it.
    OnBehaviorFinsh HoldTop(LuaState& vm) {
        lua_State* s = vm.L();
        OnBehaviorFinsh held = GameLuaInterface::SetBehaviorOnFinishCallback(s, LuaDLL::lua_gettop(s));
        LuaDLL::lua_pop(s, 1);
        return held;
    }

    alignas(LuaState) unsigned char m_storage[sizeof(LuaState)];
};

TEST_F(SameAddressVms, AKeyOrAHeldFunctionOfAnEarlierVmIsNeverUsedInALaterOne) {
    struct Case {
        const char* what;
        bool releaseInFirst;  // the first VM's function is released there (its key kept), else left held
    };
    for (const Case c : {Case{"a key released in the first VM", true}, Case{"a function left held", false}}) {
        SCOPED_TRACE(c.what);
        LuaState* first = Make();
        ASSERT_TRUE(first->DoString("called = 0 function f() called = called + 1 end", true));
        LuaDLL::lua_getglobal(first->L(), "f");
        OnBehaviorFinsh left = HoldTop(*first);
        if (c.releaseInFirst) left(BehaviorFinishState::Clear);
        End(first);

        LuaState* second = Make();
        ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(m_storage));
        lua_State* s = second->L();
        // The second VM hands out its own keys, likely the very numbers the first one used.
        std::vector<int32_t> keys;
        for (int i = 0; i < 4; ++i) {
            LuaDLL::lua_pushnumber(s, 100 + i);
            keys.push_back(LuaDLL::luaL_ref(s, LuaInterface::LUA_REGISTRYINDEX));
        }
        ASSERT_TRUE(second->DoString("called = 0 function g() called = called + 1 end", true));
        // What is left of the first VM's adapter does nothing here.
        if (!c.releaseInFirst) left(BehaviorFinishState::Success);
        left = nullptr;
        // A function held and released in the second VM must not take one of the first VM's keys.
        LuaDLL::lua_getglobal(s, "g");
        OnBehaviorFinsh held = HoldTop(*second);
        held(BehaviorFinishState::Success);
        EXPECT_TRUE(second->DoString("assert(called == 1)", true));
        for (int i = 0; i < 4; ++i) {
            LuaDLL::lua_rawgeti(s, LuaInterface::LUA_REGISTRYINDEX, keys[static_cast<size_t>(i)]);
            EXPECT_EQ(LuaDLL::lua_tonumber(s, -1), 100 + i) << "key " << keys[static_cast<size_t>(i)];
            LuaDLL::lua_pop(s, 1);
        }
        // No key of the second VM was given back by a leftover of the first: a new one is another.
        LuaDLL::lua_pushnumber(s, 200);
        const int32_t fresh = LuaDLL::luaL_ref(s, LuaInterface::LUA_REGISTRYINDEX);
        for (int32_t k : keys) EXPECT_NE(fresh, k);
        End(second);
    }
}

TEST_F(HeldFunctionKeys, AReleaseWhileAScriptThreadRunsLeavesBothStacksAsTheyWere) {
    for (const Release& r : kReleases) {
        SCOPED_TRACE(r.what);
        Run("log = ''");
        const size_t at = Take(r.kind, "function() log = log .. 'ran;' return true end");
        // The thread releases the function between values it keeps on its own stack, then resumes
        // with them; the main thread's stack below the resume is checked after it.
        Run(std::string("local co = coroutine.wrap(function(a, b) local x, y = a, b ") + WithIndex(r.end, at) +
            " coroutine.yield(x .. y) return x + y end) "
            "local keep1, keep2 = 'k1', 'k2' "
            "local first = co(2, 3) local second = co() "
            "log = log .. first .. ';' .. second .. ';' .. keep1 .. keep2");
        const bool ran = std::string(r.end).find("fire") == 0;
        EXPECT_EQ(Eval("log"), std::string(ran ? "ran;" : "") + "23;5;k1k2");
        EXPECT_EQ(HeldNow(), 0);
        adapters = Adapters{};
    }
}

}  // namespace
}  // namespace ScriptApiTest
