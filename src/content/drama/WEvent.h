#pragma once
// RQK::WEvent: a drama event. It waits `mDelayTime` seconds after it becomes eligible, then runs
// (OnStart, then OnUpdate every frame) until it finishes. Its child events (the enabled events found
// below its scene object, looking through objects without events) stay frozen, their objects
// inactive, until it finishes; then their own delays start. A non-pre-event waits until its drama's
// pre-events have all finished.
//
// States: FREEZE 0, NOSTART 1, RUNNING 2, FINISH 3 (the constructor sets NOSTART).
#include <string>
#include <vector>

#include "content/drama/WEventBase.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"

namespace RQK {

class WDrama;

class WEvent : public WEventBase {
    SYSTEM_TYPE(WEvent, WEventBase, "RQK.WEvent")
public:
    enum class STATUS : int32_t { FREEZE = 0, NOSTART = 1, RUNNING = 2, FINISH = 3 };

    // ---- settings ----
    float mDelayTime = 0.0f;
    bool m_isPreEvent = false;

    // ---- state ----
    // The child events gathered at start (empty when it has none).
    VornicEngine::NotCopied<std::vector<Ref<WEvent>>> childrenEvent;
    // The owning drama (a WDrama): set by SetDrama or found at start on this object or an ancestor.
    Ref<VornicEngine::MonoBehaviour> mDrama;
    VornicEngine::NotCopied<float> mTotalTime{0.0f};
    VornicEngine::NotCopied<STATUS> mStatus{STATUS::NOSTART};

    void SetIsPreEvent(bool isPreEvent) { m_isPreEvent = isPreEvent; }
    void SetDrama(WDrama* drama);
    WDrama* drama() const;
    // Replays the event: time 0, NOSTART.
    void Reset();
    void ResetToFreezeStatus();
    // Script-facing: finishes the event (OnFinish).
    void Finish() { OnFinish(); }
    // This event and every descendant event finished.
    bool IsAllFinish() const;
    int32_t GetAllChildCount() const;
    STATUS status() const { return mStatus; }

    // ---- the event's operations ----
    virtual void OnStartImmediate() {}
    virtual void OnStart();
    virtual void OnUpdate() {}
    // FINISH, and releases the frozen children (NOSTART, their objects active again). Once only.
    virtual void OnFinish();
    virtual bool IsFinish() const { return mStatus == STATUS::FINISH; }
    // FINISH; touches no child event.
    virtual void ReleaseResource() { mStatus = STATUS::FINISH; }
    virtual std::string GetEventType() const = 0;

    // The enabled events that `node`'s subtree holds for the event or drama on `node`: each active
    // child's enabled events, or, for a child without any, what lies below it.
    static void GatherManagedEvents(const VornicEngine::Transform* node, std::vector<Ref<WEvent>>& out);
    // Every event on `go` and on its active descendants (a block that a play-other event waits for).
    static std::vector<Ref<WEvent>> CollectEvents(const VornicEngine::GameObject* go);

protected:
    void Start() override;
    void Update() override;
    void InternalDestroy() override;
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
};

}  // namespace RQK
