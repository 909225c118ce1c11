#pragma once
// CGLuaEventPlayOther: waits for a block of events that the scripts hand it through SetEvent (every
// event on the object and its active descendants, each given this event's drama). It finishes once
// all of them have; until SetEvent it waits.
#include <string>
#include <vector>

#include "content/drama/CGLuaEvent.h"
#include "content/drama/CutsceneDataKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"

class CGLuaEventPlayOther : public CGLuaEvent {
    CUTSCENE_KIND(CGLuaEventPlayOther, CGLuaEvent)
public:
    enum class EVENTTYPE : int32_t { GUI = 0, OTHER = 1 };
    std::string mEventName;
    EVENTTYPE mEventType = EVENTTYPE::GUI;
    int32_t DynGUIFxPath = 0;
    int32_t DynGUIStringID = 0;
    Ref<VornicEngine::GameObject> mGo;
    VornicEngine::NotCopied<std::vector<Ref<RQK::WEvent>>> mEvents;

    // Script-facing.
    void SetEvent(VornicEngine::GameObject* object);

    void OnUpdate() override;

private:
    VornicEngine::NotCopied<bool> m_eventsSet{false};
};
