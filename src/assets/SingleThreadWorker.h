#pragma once
// AssetUtility::SingleThreadWorker: one thread that runs queued tasks one after another, in queue
// order. Errors of a task are logged and the loop goes on. Stop() only sets the flag: a worker that
// is waiting ends at the next enqueue without running that task. The destructor stops, wakes and
// joins the thread.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "system/Exception.h"

namespace AssetUtility {

class SingleThreadWorker {
public:
    using Task = std::function<void()>;

    SingleThreadWorker();
    ~SingleThreadWorker();
    SingleThreadWorker(const SingleThreadWorker&) = delete;
    SingleThreadWorker& operator=(const SingleThreadWorker&) = delete;

    // Throws System::ArgumentNullException "param 1 can not be null" for an empty task.
    void StartTask(Task task);

    // Runs `task` on the worker, then onFinish(result) there. When the task throws: onException(error)
    // when given, else the error reaches the worker loop, which logs it.
    template <typename T>
    void StartTaskWithCallback(std::function<T()> task, std::function<void(T)> onFinish,
                               std::function<void(std::exception_ptr)> onException = {}) {
        if (!task) throw System::ArgumentNullException("param 1 can not be null");
        StartTask([task = std::move(task), onFinish = std::move(onFinish), onException = std::move(onException)] {
            T result{};
            try {
                result = task();
            } catch (...) {
                if (!onException) throw;
                onException(std::current_exception());
                return;
            }
            if (onFinish) onFinish(std::move(result));
        });
    }

    // Scheduling priority: below normal (true) lowers the thread's nice value by raising it.
    void SetThreadPriority(bool belowNormal);
    void Stop();
    bool IsRunning() const { return m_running.load(); }

private:
    void Loop();

    std::atomic<bool> m_stopFlag{false};
    std::atomic<bool> m_running{true};
    std::mutex m_taskQueueLock;
    std::deque<Task> m_taskQueue;
    // Auto-reset event.
    std::mutex m_eventLock;
    std::condition_variable m_newTaskEvent;
    bool m_signalled = false;
    std::atomic<int> m_tid{0};
    std::thread m_thread;
};

}  // namespace AssetUtility
