/*
 * Passes this event's drama to a collected block of events and finishes when each of them has.
 */
#include "content/drama/WEventPlayOther.h"

#include <algorithm>

#include "engine/core/InstantiateMap.h"

namespace RQK {

SYSTEM_TYPE_CREATABLE(WEventPlayOther);

void WEventPlayOther::OnStart() {
    mEvents = CollectEvents(eventObj.Get());
    for (const Ref<WEvent>& event : mEvents.get()) event->SetDrama(drama());
}

void WEventPlayOther::OnUpdate() {
    const auto& events = mEvents.get();
    // An empty list passes the test, so a block without events ends this event on its first
    // update.
    if (std::all_of(events.begin(), events.end(), [](const Ref<WEvent>& e) { return e->IsFinish(); })) OnFinish();
}

void WEventPlayOther::RemapReferences(const VornicEngine::InstantiateMap& map) {
    WEvent::RemapReferences(map);
    eventObj = map.Map(eventObj);
}

}  // namespace RQK
