/*
 * Counts late steps while triggers are pending and runs the callbacks for at most one trigger a
 * step.
 */
#include "ui/UIDelayNotify.h"

SYSTEM_TYPE_CREATABLE(UIDelayNotify);

void UIDelayNotify::LateUpdate() {
    if (m_invokeCount <= 0) return;
    if (m_waitedFrames < waitFrames) {
        ++m_waitedFrames;
        return;
    }
    // The callbacks may destroy this component.
    const Ref<UIDelayNotify> self(this);
    // Both counters are settled before the callbacks run, so a BeginInvoke made inside one queues
    // a full new wait.
    --m_invokeCount;
    m_waitedFrames = 0;
    EventDelegate::Execute(&onFinished.get());
}
