#pragma once
// CGLuaEventTrigger: the base of the cutscene events that call the scripts every frame while they
// run ("DramaEvent_Update" with the data table, the type name, the identity and the event, from the
// frame they start, after "DramaEvent_Start"). A trigger finishes only when the scripts finish it or
// the drama releases it. CGLuaEventTrapTrigger is its one kind: a trap of a radius around an object.
#include <string>

#include "content/drama/CGLuaEvent.h"
#include "content/drama/CutsceneDataKeys.h"

class CGLuaEventTrigger : public CGLuaEvent {
    SYSTEM_TYPE(CGLuaEventTrigger, CGLuaEvent, "CGLuaEventTrigger")
public:
    void OnUpdate() override;
};

class CGLuaEventTrapTrigger : public CGLuaEventTrigger {
    CUTSCENE_KIND(CGLuaEventTrapTrigger, CGLuaEventTrigger)
public:
    std::string id;
    float radius = 2.0f;
    bool isHostPlayer = false;
};
