#pragma once
// UIDelayNotify: runs its callbacks a set number of frames after each trigger (BeginInvoke). A
// trigger fires in the (waitFrames + 1)-th late step after it was given, counting the step of the
// frame in which it was given; queued triggers fire one after another with the same spacing. A
// negative waitFrames counts as 0.

#include <cstdint>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "ui/toolkit/events/EventDelegate.h"

class UIDelayNotify : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIDelayNotify, VornicEngine::MonoBehaviour, "UIDelayNotify")
    COMPONENT_COPY(UIDelayNotify)
public:
    int32_t waitFrames = 0;
    VornicEngine::NotCopied<EventDelegate::List> onFinished;

    void BeginInvoke() { ++m_invokeCount; }
    int32_t pending() const { return m_invokeCount; }

protected:
    void LateUpdate() override;

private:
    VornicEngine::NotCopied<int32_t> m_invokeCount = 0;
    VornicEngine::NotCopied<int32_t> m_waitedFrames = 0;
};
