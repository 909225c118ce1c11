/*
 * Ticks a list of timers whose callbacks are Lua functions, and checks when they fire and who
 * frees their references. A test turns Lua source into registry references, hands these to the
 * list and sets the game time for each tick; the callbacks write to a Lua table that the test
 * reads back. Some callbacks call registered C functions that change the list while it is being
 * walked, which is where most of the ordering rules apply. Timers depend on the VM they were added
 * in, so the fixture also replaces the VM under a living list.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "FakeBootstrap.h"
#include "LuaTexts.h"
#include "support/TestNames.h"
#include "app/timers/ECTimerList.h"
#include "bridge/LuaDLL.h"
#include "bridge/LuaException.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

using LuaInterface::LUA_REGISTRYINDEX;
using LuaInterface::LuaDLL;
using LuaInterface::LuaState;
using LuaInterface::wLua;

namespace {

// The list the script-side helpers below act on.
ECTimerList* s_list = nullptr;
// Keeps the id from the latest add_timer call, since an addition made by a callback happens inside
// Tick and gives its id to Lua, not to the test.
int s_lastAdded = 0;

class TimerFixture : public EngineFixture {
protected:
    void SetUp() override {
        m_state = std::make_unique<LuaState>();
        // The list is handed no VM of its own in these tests, so the current one has to be
        // published here before timers are added.
        wLua::L = m_state.get();
        L = m_state->L();
        s_list = &m_list;
        // A Lua C function is a plain function pointer, so the lambda cannot capture the fixture
        // and reaches the list through s_list.
        Register("remove_timer", [](lua_State* l) {
            s_list->RemoveTimer(LuaDLL::lua_tointeger(l, 1));
            return 0;
        });
        Register("clear_timers", [](lua_State*) {
            s_list->Clear();
            return 0;
        });
        Register("reset_timer", [](lua_State* l) {
            s_list->ResetTimer(LuaDLL::lua_tointeger(l, 1), static_cast<float>(LuaDLL::lua_tonumber(l, 2)));
            return 0;
        });
        // add_timer(ttl, once, globalName): a timer calling the named global.
        Register("add_timer", [](lua_State* l) {
            LuaDLL::lua_getglobal(l, LuaDLL::lua_tostring(l, 3).value_or("").c_str());
            // luaL_ref pops the function and returns its number. For a global that does not exist
            // it returns -1, which AddTimer refuses.
            const int ref = LuaDLL::luaL_ref(l, LUA_REGISTRYINDEX);
            s_lastAdded = s_list->AddTimer(static_cast<float>(LuaDLL::lua_tonumber(l, 1)), LuaDLL::lua_toboolean(l, 2),
                                           ref, ECTimerList::NoRef);
            LuaDLL::lua_pushinteger(l, s_lastAdded);
            return 1;
        });
        Run("log = {} function note(x) log[#log + 1] = tostring(x) end");
        // The handler captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        VornicEngine::Application::logMessageReceived().Add(
            [this](const std::string& condition, const std::string&, VornicEngine::LogType) {
                m_logged.push_back(condition);
            });
    }
    void TearDown() override {
        // The list is cleared while its VM is still open and published, because its references
        // live in that VM's registry.
        m_list.Clear();
        wLua::L = nullptr;
        m_state.reset();
        VornicEngine::Application::logMessageReceived().Clear();
    }

    // Closes the VM and makes another (as a re-login does); the list is kept.
    void RestartVm() {
        m_state->Close();
        m_state = std::make_unique<LuaState>();
        // The assignment above destroys the old state object, so both the published pointer and L
        // have to be moved to the new one. Of the script helpers only log and note are made again;
        // add_timer and the other registered functions are missing after a restart.
        wLua::L = m_state.get();
        L = m_state->L();
        Run("log = {} function note(x) log[#log + 1] = tostring(x) end");
    }
    void Register(const char* name, lua_CFunction fn) {
        LuaDLL::lua_pushcfunction(L, fn);
        LuaDLL::lua_setglobal(L, name);
    }
    // A failed assertion returns from this helper only, so the calling test goes on.
    void Run(const std::string& chunk) { ASSERT_TRUE(m_state->DoString(chunk, "=test", true)) << chunk; }
    // A registry reference to a new function with this body.
    int Function(const std::string& body) {
        // Later calls overwrite __made, but an earlier function stays alive through its registry
        // reference. The parameter p receives the timer's param value.
        Run("__made = function(p) " + body + " end");
        LuaDLL::lua_getglobal(L, "__made");
        return LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    }
    int Value(const std::string& expression) {
        Run("__made = " + expression);
        LuaDLL::lua_getglobal(L, "__made");
        return LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    }
    std::vector<std::string> Log() { return GlobalTexts(L, "log"); }
    // One tick at game time `t` with delta `dt`.
    void TickAt(float t, float dt = 0.1f) {
        // The time decides which timers are due; the delta only adds to the played time of those
        // that fire.
        m_bootstrap.curTime = t;
        m_bootstrap.deltaTime = dt;
        m_list.Tick();
    }
    bool IsReleased(int ref) {
        LuaDLL::lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        // luaL_unref puts its own bookkeeping value in a freed slot, not a function or table, so
        // anything else counts as released. The check therefore suits references to functions and
        // tables only, and a slot that has been given out again reads as not released.
        const bool released = !LuaDLL::lua_isfunction(L, -1) && !LuaDLL::lua_istable(L, -1);
        LuaDLL::lua_pop(L, 1);
        return released;
    }

    FakeBootstrap m_bootstrap;
    std::unique_ptr<LuaState> m_state;
    lua_State* L = nullptr;
    ECTimerList m_list;
    std::vector<std::string> m_logged;
};

TEST_F(TimerFixture, OneShotFiresOnceRepeatingFiresEachDueTickWithoutCatchingUp) {
    const int once = m_list.AddTimer(1.0f, true, Function("note('once')"), ECTimerList::NoRef);
    m_list.AddTimer(1.0f, false, Function("note('again:' .. tostring(p))"), Value("'param'"));
    TickAt(0.5f);
    EXPECT_TRUE(Log().empty());
    TickAt(5.0f);  // long overdue: fires once, next end counted from now
    EXPECT_EQ(Log(), (std::vector<std::string>{"once", "again:param"}));
    EXPECT_EQ(m_list.PrintTimer(once), "") << "the one-shot is gone";
    TickAt(5.5f);
    EXPECT_EQ(Log().size(), 2u);
    // The firing at 5.0 set the end to 5.0 + 1.0 = 6.0, and a tick exactly at the end fires.
    TickAt(6.0f);
    EXPECT_EQ(Log().back(), "again:param");
    ASSERT_EQ(m_list.Timers().size(), 1u);
    EXPECT_FLOAT_EQ(m_list.Timers()[0].end_time, 7.0f);
    EXPECT_FLOAT_EQ(m_list.Timers()[0].total_played, 0.2f) << "two firings of 0.1 s deltas";
}

TEST_F(TimerFixture, IdsAreUniqueAcrossListsAndPendingAdditions) {
    ECTimerList other;
    const int a = m_list.AddTimer(1.0f, true, Function(""), ECTimerList::NoRef);
    const int b = other.AddTimer(1.0f, true, Function(""), ECTimerList::NoRef);
    // A ttl of 0 makes the callback run in the very next tick, where it adds a timer in the middle
    // of the walk. That timer gets its id at the call, not when it joins the list, so the order a,
    // b, c, d holds over both lists.
    m_list.AddTimer(0.0f, true, Function("add_timer(1, true, 'note')"), ECTimerList::NoRef);
    TickAt(0.0f);
    const int c = s_lastAdded;
    const int d = other.AddTimer(1.0f, true, Function(""), ECTimerList::NoRef);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(c, d);
    // TearDown clears only the fixture's own list.
    other.Clear();
}

TEST_F(TimerFixture, AddedDuringATickJoinsAfterItAndCountsOnlyThen) {
    m_list.AddTimer(0.0f, false, Function("add_timer(0, true, 'note')"), ECTimerList::NoRef);
    // The total covers all lists, so tests compare it with an earlier reading instead of a fixed
    // number.
    const int before = ECTimerList::TotalCount();
    TickAt(1.0f);
    EXPECT_EQ(m_list.Timers().size(), 2u) << "appended at the end after the walk";
    EXPECT_EQ(ECTimerList::TotalCount(), before + 1);
    EXPECT_EQ(m_list.Timers().back().id, s_lastAdded);
    // The added timer has a ttl of 0 and would be due at once if the walk reached it.
    EXPECT_TRUE(Log().empty()) << "a timer added during a tick cannot fire in it";
}

TEST_F(TimerFixture, RemovedDuringATickStillRunsLaterInTheListAndGoesAfter) {
    // The remover runs before the timer it removes: the removal waits until the walk is over.
    m_list.AddTimer(0.0f, false, Function("note('first')"), ECTimerList::NoRef);
    const int remover = m_list.AddTimer(0.0f, false, Function("remove_timer(__later)"), ECTimerList::NoRef);
    const int removed = m_list.AddTimer(0.0f, false, Function("note('later')"), ECTimerList::NoRef);
    // The id is known only after AddTimer returns. The callback looks the global up when it runs,
    // so setting it now is early enough.
    Run("__later = " + std::to_string(removed));
    TickAt(1.0f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"first", "later"}));
    EXPECT_EQ(m_list.PrintTimer(removed), "");
    EXPECT_NE(m_list.PrintTimer(remover), "");
}

TEST_F(TimerFixture, RepeatingTimerThatRemovesItselfIsReArmedThenRemoved) {
    const int id = m_list.AddTimer(0.0f, false, Function("note('self') remove_timer(__id)"), ECTimerList::NoRef);
    Run("__id = " + std::to_string(id));
    TickAt(1.0f);
    EXPECT_EQ(Log(), std::vector<std::string>{"self"});
    // The removal waits for the end of the walk, so re-arming still finds the timer's entry, and
    // the new end time does not save it.
    EXPECT_TRUE(m_list.Timers().empty());
}

TEST_F(TimerFixture, ClearDuringATickDoesNotReadPastTheList) {
    m_list.AddTimer(0.0f, true, Function("note('a') clear_timers()"), ECTimerList::NoRef);
    m_list.AddTimer(0.0f, false, Function("note('b')"), ECTimerList::NoRef);
    m_list.AddTimer(0.0f, true, Function("note('c')"), ECTimerList::NoRef);
    const int before = ECTimerList::TotalCount();
    TickAt(1.0f);
    // A clear takes effect at once, unlike a removal: b and c were due as well, but are not
    // called.
    EXPECT_EQ(Log(), std::vector<std::string>{"a"});
    EXPECT_TRUE(m_list.Timers().empty());
    EXPECT_EQ(ECTimerList::TotalCount(), before - 3);
}

TEST_F(TimerFixture, FailingCallbackIsLoggedAndAOneShotStillGoes) {
    m_list.AddTimer(0.0f, true, Function("error('timer broke')"), ECTimerList::NoRef);
    m_list.AddTimer(0.0f, false, Function("note('next')"), ECTimerList::NoRef);
    TickAt(1.0f);
    EXPECT_EQ(Log(), std::vector<std::string>{"next"}) << "an error never stops the tick";
    // Only the repeating timer is left; the failed one-shot is dropped as if it had succeeded.
    EXPECT_EQ(m_list.Timers().size(), 1u);
    bool found = false;
    for (const auto& line : m_logged) {
        // rfind from position 0 tests whether the line starts with the tag. The Lua error text has
        // to be in the same message.
        if (line.rfind("@TimerFunc:", 0) == 0 && line.find("@@@@@@@@@") != std::string::npos &&
            line.find("timer broke") != std::string::npos) {
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(TimerFixture, ResetKeepsOrChangesThePeriodAndWorksInsideItsOwnCallback) {
    const int id = m_list.AddTimer(4.0f, false, Function("note('r')"), ECTimerList::NoRef);
    // A negative ttl means "keep the period", so it stays 4; 0 is a real value and replaces it.
    m_list.ResetTimer(id, -1.0f);
    EXPECT_FLOAT_EQ(m_list.Timers()[0].ttl, 4.0f);
    m_list.ResetTimer(id, 0.0f);
    TickAt(0.0f);
    TickAt(0.0f);
    EXPECT_EQ(Log().size(), 2u) << "a period of 0 fires once every tick";
    const int grow =
        m_list.AddTimer(0.0f, false, Function("if __reset then reset_timer(__g, 3) end"), ECTimerList::NoRef);
    Run("__g = " + std::to_string(grow));
    TickAt(10.0f);
    EXPECT_FLOAT_EQ(m_list.Timers()[1].total_played, 0.1f);
    Run("__reset = true");
    TickAt(20.0f);
    // The walk re-arms after the callback and reads the period then: 20 + 3 = 23. The 0 in the
    // played time survives too, so the firing's delta is not added after the callback.
    EXPECT_FLOAT_EQ(m_list.Timers()[1].end_time, 23.0f) << "the new period is used when re-arming";
    EXPECT_FLOAT_EQ(m_list.Timers()[1].total_played, 0.0f) << "a reset inside the callback keeps its 0";
}

// A timer moved to an earlier end by any of the changes fires at the next tick after that end,
// though the ticks before skipped the list; one whose end is no number fires at every tick.
TEST_F(TimerFixture, EarlierEndTimesAreSeenByTheNextTick) {
    // The changes are captureless lambdas held as function pointers, so one loop can run them all
    // on the same list.
    const struct {
        const char* name;
        void (*change)(ECTimerList&, int id);
    } cases[] = {
        {"delay", [](ECTimerList& list, int id) { list.DelayTimer(id, 0.5f, -1.0f); }},
        {"reset", [](ECTimerList& list, int id) { list.ResetTimer(id, 0.5f); }},
        {"set", [](ECTimerList& list, int id) { list.SetTimer(id, 0.5f); }},
        {"another added",
         [](ECTimerList& list, int) {
             LuaDLL::lua_getglobal(wLua::L->L(), "note");
             list.AddTimer(0.5f, true, LuaDLL::luaL_ref(wLua::L->L(), LUA_REGISTRYINDEX), ECTimerList::NoRef);
         }},
    };
    for (const auto& c : cases) {
        // The list and the log are emptied for each case, so the size of 1 below belongs to that
        // case alone.
        m_list.Clear();
        Run("log = {}");
        const int id = m_list.AddTimer(10.0f, true, Function("note('due')"), ECTimerList::NoRef);
        TickAt(1.0f);
        EXPECT_TRUE(Log().empty()) << c.name;
        c.change(m_list, id);
        // The same game time as the tick before, so only the change can have made a timer due.
        TickAt(1.0f);
        EXPECT_EQ(Log().size(), 1u) << c.name;
    }
    m_list.Clear();
    Run("log = {}");
    // A NaN ttl gives a NaN end, and less-than or greater-than tests with NaN are false. A check
    // that skips a timer or the whole list has to let such an end through.
    m_list.AddTimer(std::numeric_limits<float>::quiet_NaN(), false, Function("note('nan')"), ECTimerList::NoRef);
    TickAt(1.0f);
    TickAt(2.0f);
    EXPECT_EQ(Log().size(), 2u);
}

// The cap limits played time plus the new delay, and a negative cap means none. Results are the
// timer's id on success and -2 when the timer was dropped.
struct DelayCase {
    const char* name;
    int playedTicks;  // ticks of 1 s before the delay
    float ttl, max;
    int expectedResult;  // 1 means "the id"
    float expectedEnd;   // after game time 0
};

class Delay : public TimerFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(Delay, CapsOrDropsByPlayedTime) {
    const DelayCase& c = GetParam();
    const int id = m_list.AddTimer(0.0f, false, Function(""), ECTimerList::NoRef);
    // Period 0 makes the timer fire in each of these ticks, so n ticks give n seconds played. Game
    // time stays at 0, so an expected end equals the delay that was granted.
    for (int i = 0; i < c.playedTicks; ++i) TickAt(0.0f, 1.0f);
    const int result = m_list.DelayTimer(id, c.ttl, c.max);
    EXPECT_EQ(result, c.expectedResult == 1 ? id : c.expectedResult);
    if (result == id) {
        EXPECT_FLOAT_EQ(m_list.Timers()[0].end_time, c.expectedEnd);
    }
    if (result == -2) {
        EXPECT_TRUE(m_list.Timers().empty());
    }
}

// In the first case 4 played + 2 asked is 6, over the cap of 5, so 1 second is granted. With 5
// played nothing is left and the timer goes. A timer that has not played is kept even with a cap
// of 0, but its delay is cut to 0.
INSTANTIATE_TEST_SUITE_P(Cases, Delay,
                         ::testing::Values(DelayCase{"cut to the cap", 4, 2.0f, 5.0f, 1, 1.0f},
                                           DelayCase{"cap reached drops", 5, 2.0f, 5.0f, -2, 0.0f},
                                           DelayCase{"past the cap drops", 6, 2.0f, 5.0f, -2, 0.0f},
                                           DelayCase{"never played never drops", 0, 2.0f, 0.0f, 1, 0.0f},
                                           DelayCase{"no cap", 9, 2.0f, -1.0f, 1, 2.0f},
                                           DelayCase{"within the cap", 1, 2.0f, 5.0f, 1, 2.0f}),
                         CaseName());

TEST_F(TimerFixture, DelayIsRefusedDuringTheTickAndUnknownIdsDoNothing) {
    // 0 stands for an unknown id and -1 for a call made during a tick, which sets both apart from
    // the -2 of a dropped timer.
    EXPECT_EQ(m_list.DelayTimer(999999, 1.0f, -1.0f), 0);
    Register("delay_timer", [](lua_State* l) {
        LuaDLL::lua_pushinteger(l, s_list->DelayTimer(LuaDLL::lua_tointeger(l, 1), 1.0f, -1.0f));
        return 1;
    });
    const int id = m_list.AddTimer(0.0f, true, Function("note(delay_timer(__self))"), ECTimerList::NoRef);
    Run("__self = " + std::to_string(id));
    TickAt(1.0f);
    EXPECT_EQ(Log(), std::vector<std::string>{"-1"});
    m_list.RemoveTimer(123456789);
    m_list.SetTimer(123456789, 1.0f);
    m_list.ResetTimer(123456789, 1.0f);
}

TEST_F(TimerFixture, NegativeCallbackIsRefusedAndReferencesAreReleased) {
    EXPECT_THROW(m_list.AddTimer(1.0f, true, -1, ECTimerList::NoRef), LuaInterface::LuaException);
    try {
        m_list.AddTimer(1.0f, true, -3, ECTimerList::NoRef);
    } catch (const LuaInterface::LuaException& e) {
        EXPECT_STREQ(e.what(), "AddTimer, cb is wrong");
    }
    // The check comes before the timer is stored, so a refused call leaves no entry behind.
    EXPECT_TRUE(m_list.Timers().empty());
    const int cb = Function("");
    const int param = Value("{}");
    const int id = m_list.AddTimer(1.0f, false, cb, param);
    // AddTimer hands both references over to the list, which frees them when the timer goes. A
    // caller that freed them as well would release a slot that may already belong to something
    // else.
    m_list.RemoveTimer(id);
    EXPECT_TRUE(IsReleased(cb));
    EXPECT_TRUE(IsReleased(param));
    const int cb2 = Function("");
    m_list.AddTimer(1.0f, false, cb2, ECTimerList::NoRef);
    m_list.Clear();
    EXPECT_TRUE(IsReleased(cb2));
}

// A timer's references belong to the VM it was added in. Once that VM is closed and another made, the
// new VM holds its own functions under the same reference numbers: no tick, removal or clear of the old
// timer calls or releases them, and the new VM's own timers run as usual.
TEST_F(TimerFixture, TimersOfAClosedVmNeitherCallNorReleaseTheNextVmsReferences) {
    // Each case names one way for an old timer to end or be read after its VM has been replaced.
    const struct {
        const char* name;
        bool once;
        void (*end)(ECTimerList&, int id);
    } cases[] = {
        {"a one-shot comes due", true, [](ECTimerList&, int) {}},
        {"a repeating one comes due", false, [](ECTimerList&, int) {}},
        {"removed", false, [](ECTimerList& list, int id) { list.RemoveTimer(id); }},
        {"cleared", false, [](ECTimerList& list, int) { list.Clear(); }},
        {"described", false,
         [](ECTimerList& list, int id) {
             const std::string text = list.PrintTimer(id);
             EXPECT_TRUE(text.ends_with("cb: ")) << "no callback of the new VM named: " << text;
         }},
    };
    for (const auto& c : cases) {
        // The first restart gives the old references a fresh registry, just as the second does for
        // the new ones. Made in the same order, they get the same numbers, which the assertions
        // below confirm; without equal numbers a wrong call or release could go unnoticed.
        RestartVm();
        const int oldCb = Function("note('old')");
        const int oldParam = Value("{}");
        const int id = m_list.AddTimer(0.0f, c.once, oldCb, oldParam);
        RestartVm();
        const int newCb = Function("note('new')");
        const int newParam = Value("{}");
        ASSERT_EQ(newCb, oldCb) << "the new VM reuses the numbers";
        ASSERT_EQ(newParam, oldParam);
        // Both ticks are past the old timer's end, so a callback looked up by number alone would
        // call the new function and show up in the log.
        TickAt(1.0f);
        TickAt(2.0f);
        c.end(m_list, id);
        EXPECT_TRUE(Log().empty()) << c.name;
        EXPECT_FALSE(IsReleased(newCb)) << c.name;
        EXPECT_FALSE(IsReleased(newParam)) << c.name;
        // A clear in every case also covers timers that the step before left in the list.
        m_list.Clear();
        EXPECT_FALSE(IsReleased(newCb)) << c.name;

        // The references are still whole after all that, so a timer of the new VM can use them,
        // and this time the list does free them.
        m_list.AddTimer(0.0f, true, newCb, newParam);
        TickAt(3.0f);
        EXPECT_EQ(Log(), std::vector<std::string>{"new"}) << c.name;
        EXPECT_TRUE(IsReleased(newCb)) << c.name << ": the new VM's one-shot releases its own references";
    }
}

TEST_F(TimerFixture, DebugTextsDescribeTimersAndDuplicatedCallbacks) {
    auto owner = MakeRef<VornicEngine::GameObject>("Owner");
    // The list is registered by pointer, so it has to be unregistered before it is destroyed; the
    // owner's name heads its section in the text.
    ECTimerList::RegisterTimerList(&m_list, owner.Get());
    Run("function shared() end");
    LuaDLL::lua_getglobal(L, "shared");
    const int a = LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    LuaDLL::lua_getglobal(L, "shared");
    // A second reference to the same function has a different number, so the count of 2 shows that
    // duplicates are found by function and not by reference.
    const int b = LuaDLL::luaL_ref(L, LUA_REGISTRYINDEX);
    const int id = m_list.AddTimer(1.5f, true, a, ECTimerList::NoRef);
    m_list.AddTimer(2.0f, false, b, ECTimerList::NoRef);
    const std::string printed = m_list.PrintTimer(id);
    // Only the start is compared, since the text after "cb: " describes the Lua function.
    EXPECT_EQ(printed.rfind(
                  "--- TimerID: " + std::to_string(id) + ", ttl 1.5, end_time 1.5, total_played 0, once True, cb: ", 0),
              0u)
        << printed;
    const std::string all = ECTimerList::GetAllDebugInfo();
    EXPECT_EQ(all.rfind("Owner: \n  id: ", 0), 0u) << all;
    EXPECT_NE(all.find("------------------------------\n-- duplicated callbacks: \n  "), std::string::npos) << all;
    EXPECT_NE(all.find(" = 2\n"), std::string::npos) << all;
    ECTimerList::UnregisterTimerList(&m_list);
    // With no list registered, the headings are still printed.
    EXPECT_EQ(ECTimerList::GetAllDebugInfo(), "------------------------------\n-- duplicated callbacks: \n");
}

}  // namespace
