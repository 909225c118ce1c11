/*
 * Feeds actions and routines to a queue and checks how many of them run in each frame under its
 * time and count limits. Actions made by Work log a name and push the fixture's clock forward by
 * hand, so the time charged to a frame is exact and does not depend on the machine. Most tests
 * start the drain before posting, so that the next stepped frame is a full drain. The order and
 * size of the shared log then show what ran and when.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"
#include "support/TestNames.h"
#include "app/tasks/TaskQueue.h"
#include "engine/core/GameObject.h"

using VornicEngine::Routine;

namespace {

class TaskQueueTest : public EngineFixture {
protected:
    // An action that records its name and takes `ms` of real time.
    TaskQueue::Action Work(const std::string& name, int ms) {
        // The name is copied into the action because it may run frames after the caller's string
        // is gone.
        return [this, name, ms] {
            m_ran.push_back(name);
            m_clock.AdvanceNanoseconds(static_cast<int64_t>(ms) * 1'000'000);
        };
    }
    // Steps frames until the queue's drain runs (its first frame only starts it).
    void StartDrain() { Frames(2); }

    std::vector<std::string> m_ran;
};

// Time limits are in seconds, so 0.01 is 10 ms. A limit of 0 switches that limit off, as the first
// case shows.
struct BudgetCase {
    const char* name;
    float timeLimit;
    int32_t countLimit;
    int actions;
    int actionMs;
    std::vector<int> perFrame;  // actions run in each drained frame
};

// WithParamInterface rather than TestWithParam, because the fixture already brings in gtest's Test
// base and a second one would clash.
class Budget : public TaskQueueTest, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(Budget, ActionsRunWithinTheFrameBudget) {
    const BudgetCase& c = GetParam();
    TaskQueue queue("Budgeted");
    queue.SetActionTimeLimit(c.timeLimit);
    queue.SetActionCountLimit(c.countLimit);
    queue.CheckInit();
    StartDrain();
    for (int i = 0; i < c.actions; ++i) queue.AddActionInSubThread(Work("a" + std::to_string(i), c.actionMs));
    std::vector<int> perFrame;
    // The growth of the log over one frame is the number of actions that frame ran. Trailing zeros
    // in the expected list check that nothing runs twice.
    for (std::size_t frame = 0; frame < c.perFrame.size(); ++frame) {
        const std::size_t before = m_ran.size();
        Frames(1);
        perFrame.push_back(static_cast<int>(m_ran.size() - before));
    }
    EXPECT_EQ(perFrame, c.perFrame);
    for (std::size_t i = 0; i < m_ran.size(); ++i) EXPECT_EQ(m_ran[i], "a" + std::to_string(i)) << "in order";
}

// The time limit decides whether the next action may start; it does not cut one that is running. A
// 25 ms action therefore still runs under a 10 ms limit, but alone in its frame. With 50 ms and a
// count of 1, three 6 ms actions would fit by time, yet the count lets one through.
INSTANTIATE_TEST_SUITE_P(Cases, Budget,
                         ::testing::Values(BudgetCase{"no limits", 0.0f, 0, 5, 6, {5, 0}},
                                           BudgetCase{"two by count", 0.0f, 2, 5, 1, {2, 2, 1, 0}},
                                           // The second starts at 6 ms used, the third is refused at 12 ms.
                                           BudgetCase{"two by time", 0.01f, 0, 5, 6, {2, 2, 1}},
                                           BudgetCase{"count tighter than time", 0.05f, 1, 3, 6, {1, 1, 1}},
                                           BudgetCase{"one slow action per frame", 0.01f, 0, 3, 25, {1, 1, 1}}),
                         CaseName());

TEST_F(TaskQueueTest, MainThreadPostRunsInlineWithinBudgetAndQueuesOtherwise) {
    TaskQueue queue;
    queue.SetActionCountLimit(2);
    // No CheckInit is needed: posting from the main thread creates the component. The first two
    // posts use up the count of 2, so the third is queued instead of run.
    queue.AddActionInMainThread(Work("first", 1));
    queue.AddActionInMainThread(Work("second", 1));
    queue.AddActionInMainThread(Work("third", 1));
    EXPECT_EQ(m_ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.WaitingActionCount(), 1u);
    ASSERT_NE(queue.Behaviour(), nullptr);
    EXPECT_EQ(queue.Behaviour()->gameObject()->name(), "TaskQueue");
    // The inline runs count against the next drain: it has no room left for the third.
    Frames(2);
    EXPECT_EQ(m_ran.size(), 2u);
    Frames(1);
    EXPECT_EQ(m_ran.back(), "third");
}

TEST_F(TaskQueueTest, NestedActionIsChargedOnceThroughItsOuterAction) {
    TaskQueue queue;
    queue.SetActionTimeLimit(0.01f);
    queue.CheckInit();
    StartDrain();
    // Posting from inside a running action runs inner at once, ahead of c, so outer's measured 4
    // ms already contain inner's 2 ms. With that time charged twice, c would start at 6 ms and end
    // at 11. As it is, d starts at 9, and at exactly 10 the limit counts as reached.
    queue.AddActionInSubThread([&] {
        Work("outer", 2)();
        queue.AddActionInMainThread(Work("inner", 2));
    });
    queue.AddActionInSubThread(Work("c", 5));
    queue.AddActionInSubThread(Work("d", 1));
    queue.AddActionInSubThread(Work("e", 1));
    Frames(1);
    // 4 ms for outer+inner, 5 for c, 1 for d: 10 ms, so e waits. Charging inner twice would
    // have stopped the frame before d.
    EXPECT_EQ(m_ran, (std::vector<std::string>{"outer", "inner", "c", "d"}));
    Frames(1);
    EXPECT_EQ(m_ran.back(), "e");
}

TEST_F(TaskQueueTest, ThrowingActionKeepsDepthAndTimeRightAndTheDrainGoesOn) {
    TaskQueue queue;
    queue.SetActionTimeLimit(0.01f);
    queue.CheckInit();
    StartDrain();
    queue.AddActionInSubThread([&] {
        // The action is built and called on the spot, so its 6 ms are spent before the throw.
        Work("thrower", 6)();
        throw std::runtime_error("action failed");
    });
    queue.AddActionInSubThread(Work("after", 1));
    for (int i = 0; i < 4; ++i) queue.AddActionInSubThread(Work("w" + std::to_string(i), 6));
    Frames(1);
    // The thrower was charged its 6 ms: "after" fits (7 ms), w0 starts at 7 and runs, w1 is refused.
    EXPECT_EQ(m_ran, (std::vector<std::string>{"thrower", "after", "w0"}));
    Frames(1);
    // In this frame w1 starts at 0 ms and w2 at 6, and w3 is refused at 12: three earlier entries
    // plus two make five.
    EXPECT_EQ(m_ran.size(), 5u) << "a fresh frame has the whole budget: the depth went back to 0";
    // A main-thread post after the failure runs inline as an outermost action.
    Frames(1);
    EXPECT_EQ(m_ran.size(), 6u);
    queue.AddActionInMainThread(Work("inline", 1));
    EXPECT_EQ(m_ran.back(), "inline");
}

TEST_F(TaskQueueTest, ThrowingInlineActionReachesThePosterAndLeavesTheQueueUsable) {
    TaskQueue queue;
    queue.SetActionCountLimit(3);
    // An action run inline throws straight to its poster, whereas one run by the drain must not
    // stop the drain.
    EXPECT_THROW(queue.AddActionInMainThread([] { throw std::runtime_error("boom"); }), std::runtime_error);
    queue.AddActionInMainThread(Work("next", 0));
    EXPECT_EQ(m_ran, std::vector<std::string>{"next"});
}

// The name is taken by value so that the coroutine keeps its own copy, since the caller's
// temporary is gone before later steps. The log is a reference and must outlive the routine.
Routine Steps(std::vector<std::string>& log, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        log.push_back(name + std::to_string(i));
        co_yield VornicEngine::WaitForSeconds{100.0f};  // not honoured: one step per frame
    }
}

TEST_F(TaskQueueTest, RoutinesAdvanceOneStepPerFrameWithinTheCountLimit) {
    TaskQueue queue;
    queue.SetCoroutineCountLimit(2);  // set before the component exists
    queue.AddCoroutineInMainThread(Steps(m_ran, "a", 2));
    queue.AddCoroutineInMainThread(Steps(m_ran, "b", 1));
    queue.AddCoroutineInSubThread(Steps(m_ran, "c", 1));
    EXPECT_EQ(queue.CoroutineCountLimit(), 2);
    StartDrain();
    EXPECT_EQ(m_ran, (std::vector<std::string>{"a0", "b0"}));
    // A routine takes one step more than it logs, because its last step only leaves the loop. b
    // holds its slot until that step, so c cannot start before the third drain.
    Frames(1);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"a0", "b0", "a1"})) << "b ended on its second step";
    Frames(1);
    EXPECT_EQ(m_ran.back(), "c0");
    Frames(2);
    EXPECT_EQ(queue.RunningCoroutineCount(), 0u);
}

Routine Failing(std::vector<std::string>& log) {
    log.push_back("fail0");
    co_yield nullptr;
    throw std::runtime_error("routine failed");
}

Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer");
    // The nested routine's first step runs in the same frame as the outer's, and its final step
    // continues straight into "outer-end". Two nested entries thus take three frames in all.
    co_await Steps(log, "nested", 2);
    log.push_back("outer-end");
}

TEST_F(TaskQueueTest, FailingRoutineEndsAndNestedRoutinesStepThrough) {
    TaskQueue queue;
    queue.AddCoroutineInMainThread(Failing(m_ran));
    queue.AddCoroutineInMainThread(Outer(m_ran));
    StartDrain();
    EXPECT_EQ(m_ran, (std::vector<std::string>{"fail0", "outer", "nested0"}));
    Frames(1);
    EXPECT_EQ(m_ran, (std::vector<std::string>{"fail0", "outer", "nested0", "nested1"}));
    Frames(1);
    EXPECT_EQ(m_ran.back(), "outer-end");
    EXPECT_EQ(queue.RunningCoroutineCount(), 0u);
}

TEST_F(TaskQueueTest, WorkerThreadsHandOverThroughTheLockedLists) {
    TaskQueue queue;
    queue.CheckInit();
    StartDrain();
    std::vector<std::thread> workers;
    std::atomic<int> ran{0};
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < 50; ++i) queue.AddActionInSubThread([&ran] { ++ran; });
        });
    }
    for (auto& t : workers) t.join();
    // All 4 × 50 posts are in before this frame, and with no limits set one drain has to run the
    // lot, so a lost post would show in the total.
    Frames(1);
    EXPECT_EQ(ran.load(), 200);
}

TEST_F(TaskQueueTest, LimitsFallBackToPendingValuesOnceTheComponentIsDestroyed) {
    TaskQueue queue;
    queue.SetActionCountLimit(4);
    queue.CheckInit();
    EXPECT_EQ(queue.Behaviour()->ActionCountLimit, 4);
    queue.SetActionCountLimit(7);
    EXPECT_EQ(queue.Behaviour()->ActionCountLimit, 7);
    VornicEngine::Object::DestroyImmediate(queue.Behaviour()->gameObject());
    // While the component exists, the setter changes only the component, so the 7 disappears with
    // it and the value from before its creation, 4, is read again.
    EXPECT_EQ(queue.ActionCountLimit(), 4);
    queue.SetActionCountLimit(9);
    EXPECT_EQ(queue.ActionCountLimit(), 9);
    queue.AddActionInSubThread(Work("never", 0));  // no new component is made
    Frames(3);
    EXPECT_TRUE(m_ran.empty());
}

}  // namespace
