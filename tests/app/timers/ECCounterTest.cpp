/*
 * Ticks a counter by hand and checks when it fires, both for counters that measure time and for
 * those that count ticks. A firing shows in two ways, the return value of the call and the
 * EventTrigger handler, and the table cases check that the two agree. Without loop a counter
 * pauses itself after firing and needs Restart before it can fire again.
 */
#include <gtest/gtest.h>

#include "support/TestNames.h"

#include <vector>

#include "app/timers/ECCounter.h"

namespace {

// Ticks the counter with the given deltas and returns the indices of the ticks that fired.
std::vector<int> FiringTicks(ECCounter& counter, const std::vector<float>& deltas, int* handlerCalls) {
    std::vector<int> fired;
    // The counter keeps this pointer in its handler, so the int must live for as long as the
    // counter may still fire.
    counter.EventTrigger = [handlerCalls] { ++*handlerCalls; };
    for (std::size_t i = 0; i < deltas.size(); ++i) {
        // Ticks are numbered from 1, so {3} means the third call.
        if (counter.Tick(deltas[i])) fired.push_back(static_cast<int>(i) + 1);
    }
    return fired;
}

// A case uses either the period or the tick total, depending on the periodic flag.
struct CounterCase {
    const char* name;
    bool periodic;
    float period;
    int32_t ticks;
    bool loop;
    std::vector<float> deltas;
    std::vector<int> expectedFirings;
};

class Counter : public ::testing::TestWithParam<CounterCase> {};

TEST_P(Counter, FiresAsConfigured) {
    const CounterCase& c = GetParam();
    ECCounter counter = c.periodic ? ECCounter::WithPeriod(c.period) : ECCounter::WithTicks(c.ticks);
    counter.SetLoop(c.loop);
    int calls = 0;
    EXPECT_EQ(FiringTicks(counter, c.deltas, &calls), c.expectedFirings) << c.name;
    EXPECT_EQ(calls, static_cast<int>(c.expectedFirings.size()));
}

// Steps of 0.7 reach 1.4 after two ticks and 2.1 after three, which passes the period of 2.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Counter,
    ::testing::Values(
        CounterCase{"period fires on the third step", true, 2.0f, 0, false, {0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f}, {3}},
        // With loop the remainder is dropped: 0.1 s over is not carried into the next round.
        CounterCase{"period loops from zero", true, 2.0f, 0, true, {0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f}, {3, 6}},
        CounterCase{"ticks fire on the third tick", false, 0.0f, 3, false, {1, 1, 1, 1, 1, 1}, {3}},
        CounterCase{"ticks loop", false, 0.0f, 3, true, {1, 1, 1, 1, 1, 1}, {3, 6}},
        CounterCase{"an empty counter never fires", false, 0.0f, 0, true, {5, 5}, {}}),
    CaseName());

TEST(CounterIncrement, ReachesTheTotalAtOnceAndPausesWithoutLoop) {
    ECCounter counter = ECCounter::WithTicks(3);
    int calls = 0;
    counter.EventTrigger = [&calls] { ++calls; };
    // Going past the total of 3 in one call gives one firing, not several.
    EXPECT_TRUE(counter.IncCounter(5));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(counter.IsPaused());
    EXPECT_FALSE(counter.IncCounter(5)) << "a fired counter stays paused";
    counter.Restart();
    // Restart clears both the pause and the count: 2 falls short of 3, and 1 more reaches it.
    EXPECT_FALSE(counter.IncCounter(2));
    EXPECT_TRUE(counter.IncCounter(1));
    EXPECT_FALSE(ECCounter::WithPeriod(1.0f).IncCounter(10)) << "a period counter has no ticks to count";
}

TEST(CounterReset, MakesTheCounterInert) {
    ECCounter counter = ECCounter::WithPeriod(1.0f);
    counter.Reset();
    EXPECT_FALSE(counter.Tick(10.0f));
    ECCounter paused = ECCounter::WithPeriod(1.0f);
    paused.SetPause(true);
    EXPECT_FALSE(paused.Tick(10.0f));
    paused.SetPause(false);
    // A zero delta would fire here if the paused 10 seconds had been kept.
    EXPECT_FALSE(paused.Tick(0.0f)) << "time ticked while paused is not counted";
    EXPECT_TRUE(paused.Tick(1.0f));
}

}  // namespace
