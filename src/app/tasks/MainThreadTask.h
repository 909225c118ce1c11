#pragma once
// The process-wide way for other threads to hand work to the main thread: they post a routine (or
// an action, made into a one-step routine) and the MainThreadTask component starts every posted
// routine in its per-frame update. A worker may block until its work has run, with a cancel flag.

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "system/Object.h"
#include "system/Ref.h"

class MainThreadTask : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(MainThreadTask, VornicEngine::MonoBehaviour, "MainThreadTask")
    COMPONENT_COPY(MainThreadTask)
public:
    using Action = std::function<void()>;

    // Set once, never cleared; read and written across threads.
    class Flag : public System::Object {
        SYSTEM_TYPE(Flag, System::Object, "MainThreadTask+Flag")
    public:
        void Set() { m_isFinished.store(1); }
        bool IsSet() const { return m_isFinished.load() != 0; }

    private:
        std::atomic<int32_t> m_isFinished{0};
    };

    // Records the calling thread as the main thread and creates the "MainThreadTask" object.
    static void Init();
    static void RunAsync(Action action);
    static void RunAsync(VornicEngine::Routine routine);
    static VornicEngine::Routine MakeCoroutineFromAction(Action action);
    // A routine that runs `routine` (waiting exactly as it asks) and sets the flag when it ends,
    // fails or is dropped.
    static VornicEngine::Routine WrapCoroutineAndSetFinishFlag(VornicEngine::Routine routine, Ref<Flag> finishFlag);
    // Worker threads only: posts and waits until the work has finished, the cancel flag (may be
    // null) is set, or the component stops. The posted work stays queued in the last two cases.
    // Throws System::InvalidOperationException on the main thread, where the wait could never end.
    static void RunUntilFinish(Action action, const Ref<Flag>& cancelFlag);
    static void RunUntilFinish(VornicEngine::Routine routine, const Ref<Flag>& cancelFlag);
    static bool IsMainThread();

    // Routines posted and not yet started.
    static std::size_t QueuedCount();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    static void Post(VornicEngine::Routine routine);

    static inline std::atomic<std::thread::id> m_mainThreadID{};
    static inline std::mutex s_queueLock;
    static inline std::deque<VornicEngine::Routine> m_taskQueue;
    static inline std::atomic<bool> m_stopped{false};
};
