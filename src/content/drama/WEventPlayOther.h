#pragma once
// RQK::WEventPlayOther: starts a block of events elsewhere in the scene and waits for them. At start
// it collects every event on `eventObj` and its active descendants and gives them this event's
// drama (it does not register itself with the drama); it finishes once all of them have.
#include <string>
#include <vector>

#include "content/drama/WEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"

namespace RQK {

class WEventPlayOther : public WEvent {
    SYSTEM_TYPE(WEventPlayOther, WEvent, "RQK.WEventPlayOther")
    COMPONENT_COPY(WEventPlayOther)
public:
    Ref<VornicEngine::GameObject> eventObj;
    VornicEngine::NotCopied<std::vector<Ref<WEvent>>> mEvents;

    void OnStart() override;
    void OnUpdate() override;
    std::string GetEventType() const override { return "WEventPlayOther"; }

protected:
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
};

}  // namespace RQK
