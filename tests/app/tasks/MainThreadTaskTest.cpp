/*
 * Posts work from worker threads, steps frames on the main thread and checks when a worker blocked
 * on its work is let go. The test body itself is the main thread, so queued work stands still
 * until it steps frames. Tests either wait for a post to show in the queue count before stepping,
 * or step in a loop until the worker reports back through an atomic. A blocked worker can be
 * joined only once something is bound to release it, since no frame runs during the join.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"
#include "support/WaitFor.h"
#include "app/tasks/MainThreadTask.h"
#include "engine/core/GameObject.h"
#include "system/Exception.h"

using VornicEngine::Routine;

namespace {

class MainThreadTaskTest : public EngineFixture {
protected:
    void SetUp() override {
        // Init has to come before the lookup by name, which expects the object to exist. A failed
        // assertion in SetUp makes gtest skip the test body, so tests can use m_component
        // unchecked.
        MainThreadTask::Init();
        m_component = VornicEngine::GameObject::Find("MainThreadTask");
        ASSERT_NE(m_component, nullptr);
    }

    // Steps frames on this (the main) thread until `done` holds.
    template <typename Condition>
    bool FramesUntil(Condition done, float delta = 0.25f) {
        // Each poll steps a frame first, since a worker's release may depend on progress that this
        // thread alone can make.
        return WaitFor([&] {
            Frames(1, delta);
            return done();
        });
    }

    VornicEngine::GameObject* m_component = nullptr;
    std::mutex m_lock;
    std::vector<std::string> m_log;
};

TEST_F(MainThreadTaskTest, RoutinesPostedByAWorkerStartInTheNextDrainInOrder) {
    std::thread worker([this] {
        for (int i = 0; i < 10; ++i) {
            // i is captured by value because the routine runs after the loop has ended.
            MainThreadTask::RunAsync([this, i] {
                EXPECT_TRUE(MainThreadTask::IsMainThread());
                m_log.push_back(std::to_string(i));
            });
        }
        EXPECT_FALSE(MainThreadTask::IsMainThread());
    });
    worker.join();
    EXPECT_EQ(MainThreadTask::QueuedCount(), 10u);
    Frames(1);
    ASSERT_EQ(m_log.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(m_log[i], std::to_string(i));
    EXPECT_EQ(MainThreadTask::QueuedCount(), 0u);
}

Routine TwoSeconds(std::atomic<int>& steps) {
    ++steps;
    co_yield VornicEngine::WaitForSeconds{2.0f};
    ++steps;
}

TEST_F(MainThreadTaskTest, RunUntilFinishBlocksTheWorkerUntilTheRoutineEnds) {
    std::atomic<int> steps{0};
    std::atomic<bool> released{false};
    std::atomic<int> stepsWhenReleased{-1};
    std::thread worker([&] {
        MainThreadTask::RunUntilFinish(TwoSeconds(steps), nullptr);
        // Read on the worker right after the call returns, so it shows how far the routine had got
        // at the moment of release.
        stepsWhenReleased = steps.load();
        released = true;
    });
    ASSERT_TRUE(WaitFor([] { return MainThreadTask::QueuedCount() == 1; }));
    Frames(1, 0.25f);
    EXPECT_EQ(steps.load(), 1);
    // One second of game time later the routine still waits, and so does the worker.
    Frames(4, 0.25f);
    EXPECT_FALSE(released.load());
    ASSERT_TRUE(FramesUntil([&] { return released.load(); }));
    worker.join();
    EXPECT_EQ(stepsWhenReleased.load(), 2) << "released only after the routine's last step";
}

Routine Forever() {
    for (;;) co_yield nullptr;
}

TEST_F(MainThreadTaskTest, CancelFlagReleasesTheWaiterWhileTheRoutineRuns) {
    const auto cancel = MakeRef<MainThreadTask::Flag>();
    std::atomic<bool> released{false};
    std::thread worker([&] {
        MainThreadTask::RunUntilFinish(Forever(), cancel);
        released = true;
    });
    ASSERT_TRUE(WaitFor([] { return MainThreadTask::QueuedCount() == 1; }));
    Frames(2);
    EXPECT_FALSE(released.load());
    // No frame is stepped after this, so the flag alone has to let the worker return.
    cancel->Set();
    worker.join();
    EXPECT_TRUE(released.load());
}

TEST_F(MainThreadTaskTest, DisablingTheComponentReleasesEveryWaiterAndKeepsTheWork) {
    m_component->SetActive(false);
    std::atomic<int> ran{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i) {
        workers.emplace_back([&] { MainThreadTask::RunUntilFinish([&] { ++ran; }, nullptr); });
    }
    for (auto& w : workers) w.join();  // returns because the component is stopped
    EXPECT_EQ(ran.load(), 0);
    EXPECT_EQ(MainThreadTask::QueuedCount(), 3u);
    m_component->SetActive(true);
    Frames(1);
    EXPECT_EQ(ran.load(), 3) << "the posted work runs when the drain next runs";
}

// The yield puts the throw in a later step than the routine's start.
Routine Throws() {
    co_yield nullptr;
    throw System::InvalidOperationException("routine failed");
}

TEST_F(MainThreadTaskTest, FailingRoutineStillSetsItsFinishFlag) {
    std::atomic<bool> released{false};
    std::thread worker([&] {
        MainThreadTask::RunUntilFinish(Throws(), nullptr);
        released = true;
    });
    ASSERT_TRUE(FramesUntil([&] { return released.load(); }));
    worker.join();
}

TEST_F(MainThreadTaskTest, DroppedWrapperSetsItsFlag) {
    const auto flag = MakeRef<MainThreadTask::Flag>();
    {
        // The wrapper is destroyed without having been stepped, so it is the destruction that sets
        // the flag, not the end of the routine.
        Routine wrapper = MainThreadTask::WrapCoroutineAndSetFinishFlag(Forever(), flag);
        EXPECT_FALSE(flag->IsSet());
    }
    EXPECT_TRUE(flag->IsSet());
}

TEST_F(MainThreadTaskTest, RunUntilFinishOnTheMainThreadIsRefused) {
    // Blocking here would wait for frames that this same thread has to step. The refusal comes
    // before anything is queued.
    EXPECT_THROW(MainThreadTask::RunUntilFinish([] {}, nullptr), System::InvalidOperationException);
    EXPECT_EQ(MainThreadTask::QueuedCount(), 0u);
}

}  // namespace
