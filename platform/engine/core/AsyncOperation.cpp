#include "engine/core/AsyncOperation.h"

namespace VornicEngine {

void AsyncOperation::AddCompleted(std::function<void(AsyncOperation*)> handler) {
    if (isDone()) {
        handler(this);
        return;
    }
    m_completed.Add(std::move(handler));
}

void AsyncOperation::SetDone() {
    if (m_done) return;
    m_done = true;
    m_progress = 1.0f;
    Ref<AsyncOperation> keep(this);  // a handler may drop the last outside reference
    m_completed.Invoke(this);
    m_completed.Clear();
}

}  // namespace VornicEngine
