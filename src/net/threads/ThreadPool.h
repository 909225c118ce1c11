#pragma once
// The network library's thread pool: worker threads that take tasks from one shared list. New
// tasks go to the front, workers take from the back, so tasks run in the order they were added.
// The network poll thread is one of these workers, running the poll task that queues itself
// again after every cycle. All state is class-wide: one pool per process.

#include <cstdint>

#include "net/threads/Runnable.h"
#include "system/Ref.h"

namespace VASK::Common {

class ThreadPool {
public:
    // Prints "Start thread{n}" (n = workers + 1) and starts a worker.
    static void AddThread();
    // Queues a task and wakes one waiting worker. Any thread. A null task is ignored.
    static void AddTask(Ref<Runnable> runnable);
    // Asks one more worker to retire, never more than there are workers.
    static void RemoveThread();
    // Asks every worker to retire once it has finished its current task. Idle workers retire at
    // once instead of waiting for a task that may never come.
    static void ShutDown();
    // Workers running.
    static int32_t ThreadCount();
    // Tasks queued and not yet taken by a worker.
    static int32_t QueuedTaskCount();

private:
    static void WorkerLoop();
    // Retires the calling worker when a removal is pending; true when it did.
    static bool TryRetire();
};

}  // namespace VASK::Common
