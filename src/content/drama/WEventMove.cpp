/*
 * Drives the shared PathMove mechanics from a drama event's start and frame, and finishes the
 * event when StepMove reports the end.
 */
#include "content/drama/WEventMove.h"

#include "content/drama/WDrama.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstantiateMap.h"
#include "engine/core/Time.h"

namespace RQK {

SYSTEM_TYPE_CREATABLE(WEventMove);

void WEventMove::OnStart() {
    WEvent::OnStart();
    StartMove(gameObject()->name());
}

void WEventMove::OnUpdate() {
    WDrama* d = drama();
    // Once the drama is marked finished, the driver stays where it is and the event does not
    // finish itself.
    if (d == nullptr || d->isFinished || mStatus == STATUS::FINISH) return;
    if (StepMove(VornicEngine::Time::deltaTime(), gameObject()->name())) OnFinish();
}

void WEventMove::RemapReferences(const VornicEngine::InstantiateMap& map) {
    WEvent::RemapReferences(map);
    mPath = map.Map(mPath);
    mDriver = map.Map(mDriver);
    mTarget = map.Map(mTarget);
}

}  // namespace RQK
