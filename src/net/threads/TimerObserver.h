#pragma once
// The one-second timer: once a second (first at once) it marks itself changed and notifies its
// observers. Made on first use; runs until StopTimer.

#include <condition_variable>
#include <mutex>
#include <thread>

#include "net/threads/Observable.h"

namespace VASK::Common {

class TimerObserver : public Observable {
public:
    static TimerObserver& GetInstance();

    // One tick: mark changed and notify with a null argument. The timer thread calls it; tests may too.
    void Tick();
    // Stops the timer thread; no further ticks. Waits for a tick in progress to end, unless called
    // from the timer thread itself.
    void StopTimer();

    ~TimerObserver() override;

private:
    TimerObserver();
    void TimerLoop();

    std::mutex m_lock;
    std::condition_variable m_cond;
    bool m_stop = false;
    std::thread timer;
};

}  // namespace VASK::Common
