#pragma once
// Tasks held by due second. Each timer tick counts one second (`elapse`) and hands every task
// whose second has come to the thread pool, in the order added.

#include <cstdint>
#include <list>
#include <map>
#include <mutex>

#include "net/threads/Observer.h"
#include "net/threads/Runnable.h"
#include "system/Ref.h"

namespace VASK::Common {

class TimerTask : public Observer {
public:
    // The process-wide instance, registered with the one-second timer (which this first use starts).
    static TimerTask& Instance();
    static void AddTimerTask(Ref<Runnable> runnable, int64_t waitsecds) {
        Instance().AddTask(std::move(runnable), waitsecds);
    }

    // An instance of its own, not registered with any timer (ticks come from `update`).
    TimerTask() = default;

    // Due at the `waitsecds`-th tick from now; 0 or less means the next tick.
    void AddTask(Ref<Runnable> runnable, int64_t waitsecds);
    void update(Observable* observable, System::Object* arg) override;

    int64_t Elapse() const;

private:
    std::map<int64_t, std::list<Ref<Runnable>>> tasks;
    int64_t elapse = 0;
    mutable std::mutex ilock;
};

}  // namespace VASK::Common
