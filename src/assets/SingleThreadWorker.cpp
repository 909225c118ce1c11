/*
 * Hands closures from calling threads to one worker thread through a locked queue and a wake-up
 * flag. StartTask queues first and signals second, each under its own lock; Loop empties the
 * queue, then sleeps until the flag is set. The stop flag is read only between these rounds, so a
 * round under way still runs what is queued.
 */
#include "assets/SingleThreadWorker.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "engine/core/Debug.h"

namespace AssetUtility {

SingleThreadWorker::SingleThreadWorker() : m_thread([this] { Loop(); }) {}

SingleThreadWorker::~SingleThreadWorker() {
    Stop();
    {
        std::lock_guard guard(m_eventLock);
        m_signalled = true;
    }
    m_newTaskEvent.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

void SingleThreadWorker::StartTask(Task task) {
    if (!task) throw System::ArgumentNullException("param 1 can not be null");
    {
        std::lock_guard guard(m_taskQueueLock);
        m_taskQueue.push_back(std::move(task));
    }
    {
        std::lock_guard guard(m_eventLock);
        m_signalled = true;
    }
    m_newTaskEvent.notify_one();
}

void SingleThreadWorker::SetThreadPriority(bool belowNormal) {
    // Linux schedules threads by their own nice value; 10 is the usual "below normal".
    const int tid = m_tid.load();
    if (tid != 0) ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), belowNormal ? 10 : 0);
}

void SingleThreadWorker::Stop() { m_stopFlag.store(true, std::memory_order_seq_cst); }

void SingleThreadWorker::Loop() {
    m_tid.store(static_cast<int>(::syscall(SYS_gettid)));
    while (!m_stopFlag.load(std::memory_order_seq_cst)) {
        for (;;) {
            Task task;
            {
                std::lock_guard guard(m_taskQueueLock);
                if (m_taskQueue.empty()) break;
                // The task is moved out and run after the lock is released, so it may itself call
                // StartTask.
                task = std::move(m_taskQueue.front());
                m_taskQueue.pop_front();
            }
            try {
                task();
            } catch (const std::exception& e) {
                VornicEngine::Debug::LogException(e);
            } catch (...) {
                VornicEngine::Debug::LogError("SingleThreadWorker: a task raised an unknown error");
            }
        }
        std::unique_lock lock(m_eventLock);
        // A signal given between the empty check and this wait is still set, so the wait returns
        // at once; several signals merge into one, as the next round takes the whole queue.
        m_newTaskEvent.wait(lock, [this] { return m_signalled; });
        m_signalled = false;
    }
    m_running.store(false);
}

}  // namespace AssetUtility
