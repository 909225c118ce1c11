#pragma once
// VornicEngine::FrameOperation: an asynchronous operation that completes in a later frame than the
// one it started in. The work runs once, on the main thread, at the first look at isDone() from the
// next frame on (the routine runner looks once per frame), so results arrive over frames and the
// same fixed steps give the same result every run.
#include <cstdint>
#include <functional>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Time.h"

namespace VornicEngine {

class FrameOperation : public AsyncOperation {
    SYSTEM_TYPE(FrameOperation, AsyncOperation, "VornicEngine.FrameOperation")
public:
    explicit FrameOperation(std::function<void()> work = {})
        : m_work(std::move(work)), m_startFrame(Time::frameCount()) {}
    bool isDone() const override {
        if (!AsyncOperation::isDone() && Time::frameCount() > m_startFrame)
            const_cast<FrameOperation*>(this)->Complete();
        return AsyncOperation::isDone();
    }

protected:
    void SetWork(std::function<void()> work) { m_work = std::move(work); }

private:
    void Complete() {
        auto work = std::move(m_work);
        m_work = nullptr;
        if (work) work();
        SetDone();
    }
    std::function<void()> m_work;
    int32_t m_startFrame;
};

}  // namespace VornicEngine
