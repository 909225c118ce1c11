#include "net/threads/ThreadPool.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "net/NetLog.h"
#include "net/common/NetErrors.h"

namespace VASK::Common {

namespace {

// Never destroyed: workers may still be running while the process exits.
struct PoolState {
    std::mutex tasksLock;
    std::condition_variable tasksCond;
    std::deque<Ref<Runnable>> tasks;  // front: newest, back: oldest

    std::mutex thread_count_locker;
    int32_t thread_count = 0;
    int32_t remove_count = 0;
    // remove_count > 0, readable under the list lock, so idle workers see a removal request.
    std::atomic<bool> removalPending{false};

    // Called with thread_count_locker held.
    void PublishRemoval() { removalPending.store(remove_count > 0); }
    // Wakes every idle worker so one of them can retire.
    void WakeAll() {
        { std::lock_guard guard(tasksLock); }
        tasksCond.notify_all();
    }
};

PoolState& State() {
    static PoolState* s_state = new PoolState;
    return *s_state;
}

}  // namespace

void ThreadPool::AddThread() {
    PoolState& s = State();
    {
        std::lock_guard guard(s.thread_count_locker);
        VASK::NetLog::Console("Start thread" + std::to_string(s.thread_count + 1));
        // Counted before the thread starts, so a ShutDown right after AddThread retires it too.
        ++s.thread_count;
    }
    std::thread(&ThreadPool::WorkerLoop).detach();
}

void ThreadPool::AddTask(Ref<Runnable> runnable) {
    if (!runnable) return;
    PoolState& s = State();
    {
        std::lock_guard guard(s.tasksLock);
        s.tasks.push_front(std::move(runnable));
    }
    s.tasksCond.notify_one();
}

void ThreadPool::RemoveThread() {
    PoolState& s = State();
    {
        std::lock_guard guard(s.thread_count_locker);
        if (s.remove_count < s.thread_count) ++s.remove_count;
        s.PublishRemoval();
    }
    s.WakeAll();
}

void ThreadPool::ShutDown() {
    PoolState& s = State();
    {
        std::lock_guard guard(s.thread_count_locker);
        s.remove_count = s.thread_count;
        s.PublishRemoval();
    }
    s.WakeAll();
}

int32_t ThreadPool::ThreadCount() {
    PoolState& s = State();
    std::lock_guard guard(s.thread_count_locker);
    return s.thread_count;
}

int32_t ThreadPool::QueuedTaskCount() {
    PoolState& s = State();
    std::lock_guard guard(s.tasksLock);
    return static_cast<int32_t>(s.tasks.size());
}

bool ThreadPool::TryRetire() {
    PoolState& s = State();
    std::lock_guard guard(s.thread_count_locker);
    if (s.remove_count <= 0) return false;
    --s.remove_count;
    --s.thread_count;
    s.PublishRemoval();
    return true;
}

void ThreadPool::WorkerLoop() {
    PoolState& s = State();
    for (;;) {
        try {
            Ref<Runnable> task;
            {
                std::unique_lock lock(s.tasksLock);
                for (;;) {
                    s.tasksCond.wait(lock, [&] { return !s.tasks.empty() || s.removalPending.load(); });
                    if (!s.tasks.empty()) break;
                    // Idle with a removal pending. The two locks are never held together.
                    lock.unlock();
                    if (TryRetire()) return;
                    std::this_thread::yield();
                    lock.lock();
                }
                task = std::move(s.tasks.back());
                s.tasks.pop_back();
            }
            task->run();
            task.Reset();
            if (TryRetire()) return;
        } catch (const std::exception& e) {
            PrintCaught(e);
        }
    }
}

}  // namespace VASK::Common
