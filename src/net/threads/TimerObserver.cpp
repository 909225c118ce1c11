/*
 * Runs a thread that ticks its observers against a steady clock until a stop flag, guarded by the
 * mutex, is set and signalled.
 */
#include "net/threads/TimerObserver.h"

#include <chrono>

namespace VASK::Common {

TimerObserver& TimerObserver::GetInstance() {
    // Never destroyed: observers may be notified while the process exits.
    static TimerObserver* s_instance = new TimerObserver;
    return *s_instance;
}

// The thread is the last member declared, so the lock, condition and flag exist before the loop
// uses them.
TimerObserver::TimerObserver() : timer(&TimerObserver::TimerLoop, this) {}

TimerObserver::~TimerObserver() { StopTimer(); }

void TimerObserver::Tick() {
    setChanged();
    notifyObservers(nullptr);
}

void TimerObserver::TimerLoop() {
    std::unique_lock lock(m_lock);
    auto due = std::chrono::steady_clock::now();
    while (!m_stop) {
        lock.unlock();
        Tick();
        lock.lock();
        // Advancing the deadline itself prevents drift: after a 300 ms tick the wait is 700 ms.
        due += std::chrono::milliseconds(1000);
        m_cond.wait_until(lock, due, [this] { return m_stop; });
    }
}

void TimerObserver::StopTimer() {
    {
        std::lock_guard guard(m_lock);
        m_stop = true;
    }
    m_cond.notify_all();
    if (timer.joinable()) {
        // A thread cannot join itself.
        if (timer.get_id() == std::this_thread::get_id())
            timer.detach();
        else
            timer.join();
    }
}

}  // namespace VASK::Common
