#pragma once
// RQK::WDrama: the player of a drama, on the root of the drama's tree. At start it gathers the
// pre-events (the creation events anywhere below, by exact class, and every event directly below
// it) and the managed events (the top-level events); the other events wait until every pre-event
// has finished, and the drama is finished when every managed event and its descendants are.
// It keeps the events that started, in start order, for ReleaseResource (last started first) and
// for RestartDrama, and a table of named objects the events register for one another.
#include <map>
#include <string>
#include <vector>

#include "content/drama/WEvent.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "system/Ref.h"

namespace RQK {

class WDrama : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(WDrama, VornicEngine::MonoBehaviour, "RQK.WDrama")
    COMPONENT_COPY(WDrama)
public:
    VornicEngine::NotCopied<std::vector<Ref<WEvent>>> mPreEvents;
    VornicEngine::NotCopied<std::vector<Ref<WEvent>>> mAllEvents;
    VornicEngine::NotCopied<std::vector<Ref<WEvent>>> mChildEvents;
    VornicEngine::NotCopied<std::map<std::string, Ref<VornicEngine::Object>>> objs;
    std::string m_identity;
    VornicEngine::NotCopied<bool> isFinished{false};
    VornicEngine::NotCopied<bool> createEventsFinished{false};

    // Script-facing.
    const std::string& identity() const { return m_identity; }
    void Setidentity(std::string identity) { m_identity = std::move(identity); }

    void RegisterEvent(WEvent* event);
    void UnRegisterEvent(WEvent* event);
    // Stores the object under the id, replacing an earlier entry.
    void RegisterObject(const std::string& id, VornicEngine::Object* object);
    void UnRegisterObject(const std::string& id);
    // The object stored under the name, or null (also once it is destroyed).
    VornicEngine::Object* GetVornicObject(const std::string& name) const;

    // Every pre-event finished (remembered once true).
    bool IsCreationEventsFinish();
    // Every managed event IsAllFinish; true without managed events.
    bool IsFinish() const;
    int32_t GetAllChildCount() const;
    // Script-facing: releases the started events, last started first, then forgets them and the objects.
    void ReleaseResource();
    void RestartDrama();

    virtual void OnUpdate() {}

    // The class names whose events anywhere below the drama are pre-events.
    static bool IsCreationEventType(const System::Type& type);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void InternalDestroy() override;

private:
    void GatherCreationEvents(const VornicEngine::Transform* node);
    // The managed events below node: each active child's first event component when it is enabled;
    // a child without one is walked into, one whose component is disabled is left out whole.
    static void GatherDramaEvents(const VornicEngine::Transform* node, std::vector<Ref<WEvent>>& out);
};

}  // namespace RQK
