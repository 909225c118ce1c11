#pragma once
// VornicEngine::AsyncOperation: the base of work that finishes over several frames (scene loads,
// resource and bundle requests, web requests). A routine waits for one with `co_await op`. The
// class that does the work reports progress and calls SetDone once, on the main thread.

#include "engine/core/Event.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace VornicEngine {

class AsyncOperation : public System::Object {
    SYSTEM_TYPE(AsyncOperation, System::Object, "VornicEngine.AsyncOperation")
public:
    virtual bool isDone() const { return m_done; }
    // 0 to 1.
    virtual float progress() const { return m_done ? 1.0f : m_progress; }
    int32_t priority() const { return m_priority; }
    void Setpriority(int32_t priority) { m_priority = priority; }
    bool allowSceneActivation() const { return m_allowSceneActivation; }
    void SetallowSceneActivation(bool allow) { m_allowSceneActivation = allow; }

    // Called once when the operation is done (at once for handlers added after that).
    Event<AsyncOperation*>& completed() { return m_completed; }
    void AddCompleted(std::function<void(AsyncOperation*)> handler);

protected:
    void SetProgress(float progress) { m_progress = progress; }
    void SetDone();

private:
    bool m_done = false;
    float m_progress = 0.0f;
    int32_t m_priority = 0;
    bool m_allowSceneActivation = true;
    Event<AsyncOperation*> m_completed;
};

}  // namespace VornicEngine
