// The thread pool, the observer/timer pair and the watchdog.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "NetTestSupport.h"
#include "engine/core/Clock.h"
#include "net/threads/Observable.h"
#include "net/threads/ThreadPool.h"
#include "net/threads/TimerTask.h"
#include "net/threads/WatchDog.h"
#include "system/Exception.h"

using namespace NetTest;
using VASK::Common::Runnable;
using VASK::Common::ThreadPool;

namespace {

// Workers add values while the test thread reads them, so both methods take the same lock.
// Values() hands out a copy, so a test compares a fixed snapshot even while a worker is still
// adding.
class Recorder {
public:
    void Add(int v) {
        std::lock_guard guard(m_lock);
        m_values.push_back(v);
    }
    std::vector<int> Values() {
        std::lock_guard guard(m_lock);
        return m_values;
    }

private:
    std::mutex m_lock;
    std::vector<int> m_values;
};

class FnTask : public Runnable {
public:
    explicit FnTask(std::function<void()> fn) : m_fn(std::move(fn)) {}
    void run() override { m_fn(); }

private:
    std::function<void()> m_fn;
};

Ref<Runnable> Task(std::function<void()> fn) { return MakeRef<FnTask>(std::move(fn)); }

class ThreadPoolTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPoll(); }
    void TearDown() override {
        // The pool is static, so its workers would outlive the test. Waiting for the count to
        // reach zero keeps a leftover worker from taking the next test's tasks or touching locals
        // that are gone.
        ThreadPool::ShutDown();
        ASSERT_TRUE(WaitFor([] { return ThreadPool::ThreadCount() == 0; }));
    }
};

TEST_F(ThreadPoolTest, TasksRunInTheOrderAdded) {
    Recorder order;
    // All twenty tasks are queued before any worker exists, and then a single one starts. With two
    // workers the Add calls could interleave, and the recorded order would say nothing about the
    // queue.
    for (int i = 0; i < 20; ++i) ThreadPool::AddTask(Task([&order, i] { order.Add(i); }));
    ThreadPool::AddThread();
    ASSERT_TRUE(WaitFor([&] { return order.Values().size() == 20; }));
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i) expected[i] = i;
    EXPECT_EQ(order.Values(), expected);
}

TEST_F(ThreadPoolTest, AFailingTaskDoesNotEndItsWorker) {
    Recorder ran;
    ThreadPool::AddThread();
    ThreadPool::AddTask(Task([] { throw System::InvalidOperationException("task failed"); }));
    // The pool has one worker, so this second task can run only if that worker outlived the
    // exception.
    ThreadPool::AddTask(Task([&] { ran.Add(1); }));
    ASSERT_TRUE(WaitFor([&] { return ran.Values().size() == 1; }));
    EXPECT_EQ(ThreadPool::ThreadCount(), 1);
}

TEST_F(ThreadPoolTest, ShutDownRetiresEveryWorkerAfterItsCurrentTask) {
    std::atomic<bool> release{false};
    std::atomic<int> started{0}, finished{0};
    ThreadPool::AddThread();
    ThreadPool::AddThread();
    for (int i = 0; i < 2; ++i) {
        ThreadPool::AddTask(Task([&] {
            ++started;
            WaitFor([&] { return release.load(); });
            ++finished;
        }));
    }
    // Both tasks must have begun before the shutdown; otherwise a worker could retire with its
    // task still in the queue and finished would not reach 2.
    ASSERT_TRUE(WaitFor([&] { return started.load() == 2; }));
    ThreadPool::ShutDown();
    EXPECT_EQ(ThreadPool::ThreadCount(), 2);  // both still busy
    release = true;
    // The tasks hold references to the locals above, so the workers have to be gone before this
    // function returns.
    ASSERT_TRUE(WaitFor([] { return ThreadPool::ThreadCount() == 0; }));
    EXPECT_EQ(finished.load(), 2);
}

TEST_F(ThreadPoolTest, RemovalsNeverExceedTheWorkers) {
    ThreadPool::AddThread();
    ThreadPool::RemoveThread();
    ThreadPool::RemoveThread();
    ASSERT_TRUE(WaitFor([] { return ThreadPool::ThreadCount() == 0; }));
    // The second removal found no worker to retire: a new worker stays.
    Recorder ran;
    ThreadPool::AddThread();
    ThreadPool::AddTask(Task([&] { ran.Add(1); }));
    ASSERT_TRUE(WaitFor([&] { return ran.Values().size() == 1; }));
    EXPECT_EQ(ThreadPool::ThreadCount(), 1);
}

// ---- observers and timed tasks ----

class TestObservable : public VASK::Common::Observable {
public:
    // Makes the changed mark settable from the test; notifyObservers calls no one until it is set,
    // and clears it when it does.
    void Change() { setChanged(); }
};

class NamedObserver : public VASK::Common::Observer {
public:
    NamedObserver(int name, Recorder& r) : m_name(name), m_r(r) {}
    void update(VASK::Common::Observable*, System::Object*) override { m_r.Add(m_name); }

private:
    int m_name;
    Recorder& m_r;
};

TEST(ObservableTest, NotifiesNewestFirstOncePerChange) {
    Recorder calls;
    // One recorder is shared by the three observers, so the order of calls across them shows. They
    // are declared before the subject and so outlive it, which matters because it is given their
    // plain addresses.
    NamedObserver a(1, calls), b(2, calls), c(3, calls);
    TestObservable subject;
    subject.addObserver(&a);
    subject.addObserver(&b);
    subject.addObserver(&c);
    subject.addObserver(&a);  // already there
    EXPECT_EQ(subject.countObservers(), 3);

    subject.notifyObservers();  // no change yet
    EXPECT_TRUE(calls.Values().empty());

    subject.Change();
    subject.notifyObservers();
    subject.notifyObservers();  // the change was used up
    EXPECT_EQ(calls.Values(), (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(subject.hasChanged());
}

TEST(ObservableTest, NullObserverIsAnArgumentError) {
    TestObservable subject;
    EXPECT_THROW(subject.addObserver(nullptr), System::ArgumentException);
}

TEST_F(ThreadPoolTest, TimedTasksReachThePoolAtTheirTickInOrder) {
    struct Case {
        int64_t wait;
        int expectedTick;
    };
    // A wait of zero or less counts as one tick. Tasks 0, 1 and 2 run at tick 1, tasks 3 and 5 at
    // tick 2 in the order added, and task 4 at tick 3, which gives 0, 1, 2, 3, 5, 4 in all.
    const Case cases[] = {{0, 1}, {-3, 1}, {1, 1}, {2, 2}, {3, 3}, {2, 2}};
    Recorder ran;
    VASK::Common::TimerTask timer;  // ticks only when told
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        timer.AddTask(Task([&ran, i] { ran.Add(i); }), cases[i].wait);
    }
    ThreadPool::AddThread();
    // Grows from tick to tick, as the recorder does, so each round also checks that earlier tasks
    // did not run again.
    std::vector<int> expected;
    for (int tick = 1; tick <= 3; ++tick) {
        timer.update(nullptr, nullptr);
        for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
            if (cases[i].expectedTick == tick) expected.push_back(i);
        }
        ASSERT_TRUE(WaitFor([&] { return ran.Values().size() == expected.size(); })) << "tick " << tick;
        EXPECT_EQ(ran.Values(), expected) << "tick " << tick;
    }
    EXPECT_EQ(timer.Elapse(), 3);
}

TEST(WatchDogTest, CountsWholeSecondsOfTheClock) {
    // The clock starts half a second into a second. Adding 0.4 s gives .900, still the same
    // second; adding 0.2 s more gives 1.100, so Elapse() says 1 although only 0.6 s have passed.
    VornicEngine::ManualClock clock(1'700'000'000'500);
    VornicEngine::ClockService::Scope scope(clock);
    VASK::Common::WatchDog dog;
    EXPECT_EQ(VASK::Common::WatchDog::GetTime(), 1'700'000'000);
    EXPECT_EQ(dog.Elapse(), 0);
    clock.AdvanceSeconds(0.4);
    EXPECT_EQ(dog.Elapse(), 0);
    clock.AdvanceSeconds(0.2);  // crosses a whole second
    EXPECT_EQ(dog.Elapse(), 1);
    dog.Reset();
    EXPECT_EQ(dog.Elapse(), 0);
}

}  // namespace
