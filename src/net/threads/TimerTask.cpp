/*
 * Turns timer ticks into delayed work: tasks wait in a map keyed by due tick, and each update
 * moves the ones that have come due to the thread pool, which runs them.
 */
#include "net/threads/TimerTask.h"

#include "net/threads/ThreadPool.h"
#include "net/threads/TimerObserver.h"

namespace VASK::Common {

TimerTask& TimerTask::Instance() {
    static TimerTask* s_instance = [] {
        auto* task = new TimerTask;
        TimerObserver::GetInstance().addObserver(task);
        return task;
    }();
    return *s_instance;
}

void TimerTask::AddTask(Ref<Runnable> runnable, int64_t waitsecds) {
    std::lock_guard guard(ilock);
    // A wait of 0 or less is due at the next tick, like a wait of 1.
    const int64_t due = elapse + (waitsecds < 1 ? 1 : waitsecds);
    // At elapse 5, a wait of 3 files the task under 8, reached on the third tick.
    tasks[due].push_back(std::move(runnable));
}

void TimerTask::update(Observable*, System::Object*) {
    std::lock_guard guard(ilock);
    ++elapse;
    // Keys are sorted, so the scan stops at the first future one.
    for (auto it = tasks.begin(); it != tasks.end() && it->first <= elapse;) {
        for (auto& task : it->second) ThreadPool::AddTask(task);
        it = tasks.erase(it);
    }
}

int64_t TimerTask::Elapse() const {
    std::lock_guard guard(ilock);
    return elapse;
}

}  // namespace VASK::Common
