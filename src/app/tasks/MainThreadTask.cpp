#include "app/tasks/MainThreadTask.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/core/GameObject.h"
#include "system/Exception.h"

using VornicEngine::Routine;

namespace {

constexpr auto kWaitStep = std::chrono::milliseconds(20);

// Wakes the workers waiting in RunUntilFinish when posted work finishes, so a wait ends as the work does;
// a cancel flag or a stop is still noticed within a wait step. Never destroyed: a worker may still wait
// while the process exits.
struct FinishSignal {
    std::mutex lock;
    std::condition_variable finished;
};
FinishSignal& TheFinishSignal() {
    static FinishSignal* const signal = new FinishSignal;
    return *signal;
}

// Sets the flag when the wrapper's frame goes away: the inner routine finished or failed, or the
// wrapper was dropped while suspended (also before its first step). Moving hands the duty on.
class FlagOnExit {
public:
    explicit FlagOnExit(Ref<MainThreadTask::Flag> flag) : m_flag(std::move(flag)) {}
    FlagOnExit(FlagOnExit&& other) noexcept : m_flag(std::move(other.m_flag)) {}
    FlagOnExit& operator=(FlagOnExit&&) = delete;
    ~FlagOnExit() {
        if (!m_flag) return;
        m_flag->Set();
        // Taken before the wake-up, so a worker between its check and its wait cannot miss it.
        FinishSignal& signal = TheFinishSignal();
        std::lock_guard<std::mutex> guard(signal.lock);
        signal.finished.notify_all();
    }

private:
    Ref<MainThreadTask::Flag> m_flag;
};

// The wrapper's body. The guard is a parameter, so the frame owns it from the start.
Routine RunAndFlag(Routine routine, FlagOnExit /*onExit*/) { co_await std::move(routine); }

}  // namespace

void MainThreadTask::Init() {
    m_mainThreadID.store(std::this_thread::get_id());
    auto go = MakeRef<VornicEngine::GameObject>("MainThreadTask");
    go->AddComponent<MainThreadTask>();
}

bool MainThreadTask::IsMainThread() { return std::this_thread::get_id() == m_mainThreadID.load(); }

void MainThreadTask::Post(Routine routine) {
    std::lock_guard guard(s_queueLock);
    m_taskQueue.push_back(std::move(routine));
}

void MainThreadTask::RunAsync(Action action) { Post(MakeCoroutineFromAction(std::move(action))); }

void MainThreadTask::RunAsync(Routine routine) { Post(std::move(routine)); }

Routine MainThreadTask::MakeCoroutineFromAction(Action action) {
    if (action) action();
    co_return;
}

Routine MainThreadTask::WrapCoroutineAndSetFinishFlag(Routine routine, Ref<Flag> finishFlag) {
    return RunAndFlag(std::move(routine), FlagOnExit(std::move(finishFlag)));
}

void MainThreadTask::RunUntilFinish(Action action, const Ref<Flag>& cancelFlag) {
    RunUntilFinish(MakeCoroutineFromAction(std::move(action)), cancelFlag);
}

void MainThreadTask::RunUntilFinish(Routine routine, const Ref<Flag>& cancelFlag) {
    if (IsMainThread()) {
        throw System::InvalidOperationException(
            "MainThreadTask.RunUntilFinish called on the main thread: the work could never run");
    }
    const auto finished = MakeRef<Flag>();
    Post(WrapCoroutineAndSetFinishFlag(std::move(routine), finished));
    FinishSignal& signal = TheFinishSignal();
    std::unique_lock<std::mutex> guard(signal.lock);
    for (;;) {
        if (cancelFlag && cancelFlag->IsSet()) return;
        if (finished->IsSet()) return;
        if (m_stopped.load(std::memory_order_seq_cst)) return;
        signal.finished.wait_for(guard, kWaitStep);
    }
}

std::size_t MainThreadTask::QueuedCount() {
    std::lock_guard guard(s_queueLock);
    return m_taskQueue.size();
}

void MainThreadTask::OnEnable() { m_stopped.store(false, std::memory_order_seq_cst); }
void MainThreadTask::OnDisable() { m_stopped.store(true, std::memory_order_seq_cst); }
void MainThreadTask::OnDestroy() { m_stopped.store(true, std::memory_order_seq_cst); }

void MainThreadTask::Update() {
    for (;;) {
        Routine routine;
        {
            std::lock_guard guard(s_queueLock);
            if (m_taskQueue.empty()) return;
            routine = std::move(m_taskQueue.front());
            m_taskQueue.pop_front();
        }
        // The lock is never held while a routine runs: its first step may post more.
        StartCoroutine(std::move(routine));
    }
}
