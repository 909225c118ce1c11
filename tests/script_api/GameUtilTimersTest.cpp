// The timer functions from a real VM: entity timers through the entity component's list (with the
// lookup errors that name their fault), the two global lists through the start-up interface, the
// delay rule's results and the ids shared by every list.
#include <gtest/gtest.h>

#include "GameUtilFixture.h"

namespace ScriptApiTest {
namespace {

// Drives timers by stepping the fixture's time and reading what their callbacks wrote. The
// recorder script appends each callback's parameter to the global `fired`, so one string shows how
// often, in what order and with which values timers ran. The step counts below fit a quarter of a
// second per step: a one second timer is silent for three steps and fires on the fourth.
// TimersAdded() is the closing check that refused, finished or removed timers leave nothing
// behind.
constexpr const char* kRecorder = R"(
fired = ''
function f(p) fired = fired .. tostring(p) .. ';' end
)";

class GameUtilTimers : public GameUtilFixture {
protected:
    void SetUp() override {
        GameUtilFixture::SetUp();
        // The recorder needs the VM that the base SetUp prepares, so it runs after it.
        Run(kRecorder);
    }
};

struct LookupCase {
    const char* name;
    const char* call;           // on `h`, a handle that names no live object or no entity
    bool destroyed;             // h's object is destroyed and forgotten (else: no entity component)
    const char* expectedStart;  // the error value begins with this
};

// Runs one failing call per case against a handle whose object is either gone or lacks the entity
// component.
class TimerLookup : public GameUtilTimers, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(TimerLookup, NamesTheFaultInTheTracebackHeader) {
    VornicEngine::GameObject* go = Object("h");
    go->Setname("plain");
    // The address must be read before Forget, while the handle still leads to its object; the
    // expected error text contains it.
    const std::string address = std::to_string(Address("h"));
    if (GetParam().destroyed) Forget("h", go);
    const std::string error = ErrorOf(GetParam().call);
    std::string expected = GetParam().expectedStart;
    // The bare "objptr " prefix is completed with the address, known only at run time.
    // ResetTimerOnAForgottenObject expects the general traceback header instead, so its text stays
    // as it is.
    if (GetParam().destroyed && expected == "objptr ") expected += address + "\nstack traceback:";
    // rfind with position 0 tests a prefix: the stack lines that follow the header are left open.
    EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    EXPECT_EQ(TimersAdded(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Timers, TimerLookup,
    ::testing::Values(LookupCase{"AddTimerOnAForgottenObject", "GameUtil.AddTimer(h, 1, true, f, 5)", true, "objptr "},
                      LookupCase{"DelayTimerOnAForgottenObject", "GameUtil.DelayTimer(h, 1, 1)", true, "objptr "},
                      LookupCase{"AddTimerWithoutAnEntity", "GameUtil.AddTimer(h, 1, true, f)", false,
                                 "plainhas no ECObjectComponent\nstack traceback:"},
                      LookupCase{"RemoveTimerWithoutAnEntity", "GameUtil.RemoveTimer(h, 1)", false,
                                 "Lua traceback:\nstack traceback:"},
                      LookupCase{"ResetTimerOnAForgottenObject", "GameUtil.ResetTimer(h, 1)", true,
                                 "Lua traceback:\nstack traceback:"},
                      LookupCase{"PrintTimerWithoutAnEntity", "GameUtil.PrintTimer(h, 1)", false,
                                 "Lua traceback:\nstack traceback:"}),
    [](const auto& info) { return info.param.name; });

// The one-shot timer is given no parameter and records "nil"; the late one repeats with 5. Eight
// more steps are two seconds, hence two more "5;". The one-shot timer removes itself, so dropping
// the repeating one must bring the count to zero.
TEST_F(GameUtilTimers, GlobalTimersFireOnceOrEverySecondWithTheirParameter) {
    Run("once = GameUtil.AddGlobalTimer(1, true, f)");
    Run("every = GameUtil.AddGlobalLateTimer(1, false, f, 5)");
    Step(3);
    EXPECT_EQ(Eval("fired"), "");
    Step(1);
    EXPECT_EQ(Eval("fired"), "nil;5;");
    Step(8);
    EXPECT_EQ(Eval("fired"), "nil;5;5;5;");
    Run("GameUtil.RemoveGlobalTimer(every)");
    Step(8);
    EXPECT_EQ(Eval("fired"), "nil;5;5;5;");
    EXPECT_EQ(TimersAdded(), 0);
}

TEST_F(GameUtilTimers, GlobalResetAndSetMoveTheNextFiring) {
    Run("t = GameUtil.AddGlobalTimer(1, false, f, 't')");
    // Three steps put the timer at 0.75 s. After the reset it is due at 1.75 s, so the next three
    // steps, up to 1.5 s, must stay silent although the first due time of 1 s has passed.
    Step(3);
    Run("GameUtil.ResetGlobalTimer(t)");  // one second from now again
    Step(3);
    EXPECT_EQ(Eval("fired"), "");
    Step(1);
    EXPECT_EQ(Eval("fired"), "t;");
    Run("GameUtil.SetGlobalTimer(t, 0.25)");
    // The new delay of 0.25 s is one step, so the timer fires at once on the next one.
    Step(1);
    EXPECT_EQ(Eval("fired"), "t;t;");
}

TEST_F(GameUtilTimers, ANilCallbackIsRefusedAndHoldsNoReference) {
    // The parameter is a proxy that reports its collection: a refused timer must not keep it.
    Run("collected = 0; function proxy() local p = newproxy(true) getmetatable(p).__gc = function() "
        "collected = collected + 1 end return p end");
    const std::string error = ErrorOf("GameUtil.AddGlobalTimer(1, true, nil, proxy())");
    EXPECT_NE(error.find("AddTimer, cb is wrong"), std::string::npos) << error;
    Entity("e");
    EXPECT_NE(ErrorOf("GameUtil.AddTimer(e, 1, true, nil, proxy())").find("AddTimer, cb is wrong"), std::string::npos);
    EXPECT_EQ(TimersAdded(), 0);
    Run("collectgarbage() collectgarbage()");
    // One proxy came from the global call and one from the entity call. A reference left behind by
    // either refusal would keep its proxy alive and the count below 2.
    EXPECT_EQ(Eval("collected"), "2");
}

// A timer of 0.25 s that has fired four times has played one second.
TEST_F(GameUtilTimers, DelayCutsToTheMaximumOrRemovesThePlayedTimer) {
    Entity("e");
    Run("id = GameUtil.AddTimer(e, 0.25, false, f, 'e')");
    Step(4);
    EXPECT_EQ(Eval("fired"), "e;e;e;e;");
    EXPECT_EQ(Eval("GameUtil.DelayTimer(e, id, 10, 3) == id"), "true");  // cut to 3 - 1 = 2 s
    // Two seconds are eight steps: seven pass in silence and the eighth fires.
    Step(7);
    EXPECT_EQ(Eval("fired"), "e;e;e;e;");
    Step(1);
    EXPECT_EQ(Eval("fired"), "e;e;e;e;e;");
    // From here it fires every 0.25 s again (the stored period is kept) until it has played 4 s.
    Step(11);
    // Play is counted in firings of the stored period: 5 so far and 11 more make 16 times 0.25 s,
    // or 4 s. That is past the maximum of 3 s, so the call returns -2 and removes the timer.
    EXPECT_EQ(Eval("GameUtil.DelayTimer(e, id, 10, 3)"), "-2");
    EXPECT_EQ(Eval("GameUtil.PrintTimer(e, id)"), "");
    // The id no longer names a timer, and that is reported as 0 rather than raised as an error.
    EXPECT_EQ(Eval("GameUtil.DelayTimer(e, id, 1)"), "0");
    EXPECT_EQ(TimersAdded(), 0);
}

TEST_F(GameUtilTimers, DelayInsideTheListsOwnTickReportsMinusOne) {
    Entity("e");
    // The callback reads the global `id` when it fires, which is after AddTimer has returned and
    // the assignment is done.
    Run("function g() got = GameUtil.DelayTimer(e, id, 5) end id = GameUtil.AddTimer(e, 0.25, true, g)");
    Step(1);
    EXPECT_EQ(Eval("got"), "-1");
}

TEST_F(GameUtilTimers, ResetAndPrintOfEntityTimers) {
    Entity("e");
    Run("id = GameUtil.AddTimer(e, 1, false, f, 'x')");
    Step(3);
    Run("GameUtil.ResetTimer(e, id)");
    Step(3);
    EXPECT_EQ(Eval("fired"), "");
    Step(1);
    EXPECT_EQ(Eval("fired"), "x;");
    // A third argument replaces the period as well: two steps are now enough, and the printed ttl
    // below is 0.5.
    Run("GameUtil.ResetTimer(e, id, 0.5)");
    Step(2);
    EXPECT_EQ(Eval("fired"), "x;x;");
    // The refused call must leave the timer alone; the ttl printed afterwards is still 0.5.
    EXPECT_EQ(ErrorOf("GameUtil.ResetTimer(e, id, 'x')"), "ResetTimer: param 3 must be float(ttl_new)");
    EXPECT_EQ(Eval("GameUtil.PrintTimer(e, id + 100)"), "");
    const std::string printed = Eval("GameUtil.PrintTimer(e, id)");
    // The end time depends on the clock, so the text is checked up to that value and again after
    // it.
    EXPECT_EQ(printed.rfind("--- TimerID: " + Eval("id") + ", ttl 0.5, end_time ", 0), 0u) << printed;
    EXPECT_NE(printed.find(", once False, cb: "), std::string::npos) << printed;
    Run("GameUtil.RemoveTimer(e, id)");
    EXPECT_EQ(Eval("GameUtil.PrintTimer(e, id)"), "");
}

TEST_F(GameUtilTimers, IdsOfEveryListNeverCollide) {
    Entity("a");
    Entity("b");
    // The ids come from two entity lists and both global lists, with one entity used twice. A
    // counter kept per list would hand out the same number again and clear `distinct`.
    Run(R"(ids = {GameUtil.AddTimer(a, 1, true, f), GameUtil.AddGlobalTimer(1, true, f),
        GameUtil.AddTimer(b, 1, true, f), GameUtil.AddGlobalLateTimer(1, true, f), GameUtil.AddTimer(a, 1, true, f)}
        seen, distinct = {}, true
        for _, id in ipairs(ids) do if seen[id] then distinct = false end seen[id] = true end)");
    EXPECT_EQ(Eval("#ids"), "5");
    EXPECT_EQ(Eval("distinct"), "true");
    const std::string info = Eval("GameUtil.GetAllTimerDebugInfo()");
    EXPECT_NE(info.find("-- duplicated callbacks: "), std::string::npos) << info;
}

TEST_F(GameUtilTimers, WithoutTheStartUpInterfaceAGlobalTimerIsAScriptError) {
    // The table passed as the parameter must not leave a timer behind when the host is absent.
    GameUtilHost::Install(nullptr);
    const std::string error = ErrorOf("GameUtil.AddGlobalTimer(1, true, f, {})");
    EXPECT_NE(error.find("start-up services are not installed"), std::string::npos) << error;
    EXPECT_EQ(TimersAdded(), 0);
}

}  // namespace
}  // namespace ScriptApiTest
