/*
 * Runs a drama event through its states and chains parents to children. Start gathers the events
 * below and freezes them; Update counts the delay, calls OnStart and then OnUpdate each frame;
 * OnFinish moves the frozen children to NOSTART, and only then do their delays begin to count. A
 * parent's Start and the drama's restart write mStatus as well, so a changed transition must still
 * fit them.
 */
#include "content/drama/WEvent.h"

#include "content/drama/WDrama.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstantiateMap.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace RQK {

using VornicEngine::Transform;

void WEvent::SetDrama(WDrama* drama) { mDrama = Ref<VornicEngine::MonoBehaviour>(drama); }

WDrama* WEvent::drama() const { return VornicEngine::IsAlive(mDrama) ? static_cast<WDrama*>(mDrama.Get()) : nullptr; }

void WEvent::Reset() {
    mTotalTime = 0.0f;
    mStatus = STATUS::NOSTART;
}

void WEvent::ResetToFreezeStatus() {
    mTotalTime = 0.0f;
    mStatus = STATUS::FREEZE;
}

bool WEvent::IsAllFinish() const {
    if (!IsFinish()) return false;
    for (const Ref<WEvent>& child : childrenEvent.get()) {
        if (child && !child->IsAllFinish()) return false;
    }
    return true;
}

int32_t WEvent::GetAllChildCount() const {
    int32_t count = 0;
    for (const Ref<WEvent>& child : childrenEvent.get()) {
        if (child) count += 1 + child->GetAllChildCount();
    }
    return count;
}

void WEvent::OnStart() {
    if (WDrama* d = drama()) d->RegisterEvent(this);
}

void WEvent::OnFinish() {
    if (mStatus == STATUS::FINISH) return;
    // Set before the children wake, so that a nested OnFinish call returns at the test above.
    mStatus = STATUS::FINISH;
    // A copy of the list: activating a child runs its object's wake, which may touch this event.
    const std::vector<Ref<WEvent>> children = childrenEvent.get();
    for (const Ref<WEvent>& child : children) {
        if (!VornicEngine::IsAlive(child) || child->mStatus != STATUS::FREEZE) continue;
        // Thawed before activation, since an Update that still sees FREEZE switches the object off
        // again.
        child->mStatus = STATUS::NOSTART;
        child->gameObject()->SetActive(true);
    }
}

void WEvent::GatherManagedEvents(const Transform* node, std::vector<Ref<WEvent>>& out) {
    for (int32_t i = 0; i < node->childCount(); ++i) {
        const Transform* child = node->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        bool added = false;
        for (WEvent* event : child->gameObject()->GetComponents<WEvent>()) {
            if (!event->enabled()) continue;
            out.emplace_back(event);
            added = true;
        }
        // Only enabled events stop the descent: a child whose events are all disabled is looked
        // through like one without events.
        if (!added) GatherManagedEvents(child, out);
    }
}

namespace {

void CollectBelow(const Transform* node, std::vector<Ref<WEvent>>& out) {
    for (int32_t i = 0; i < node->childCount(); ++i) {
        const Transform* child = node->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        // Disabled events are taken too, and the walk goes on below a child that has events,
        // unlike GatherManagedEvents.
        for (WEvent* event : child->gameObject()->GetComponents<WEvent>()) out.emplace_back(event);
        CollectBelow(child, out);
    }
}

}  // namespace

std::vector<Ref<WEvent>> WEvent::CollectEvents(const VornicEngine::GameObject* go) {
    std::vector<Ref<WEvent>> out;
    if (!VornicEngine::IsAlive(go)) return out;
    for (WEvent* event : go->GetComponents<WEvent>()) out.emplace_back(event);
    CollectBelow(go->transform(), out);
    return out;
}

void WEvent::Start() {
    if (!VornicEngine::Application::isPlaying()) return;
    if (!drama()) SetDrama(gameObject()->GetComponentInParent<WDrama>());
    std::vector<Ref<WEvent>> children;
    GatherManagedEvents(transform(), children);
    childrenEvent = std::move(children);
    mTotalTime = 0.0f;
    for (const Ref<WEvent>& child : childrenEvent.get()) child->mStatus = STATUS::FREEZE;
    OnStartImmediate();
    // Parent and child may start in either order: a FREEZE set by a parent that started first is
    // kept here, and a parent that starts later sets it then.
    if (mStatus != STATUS::FREEZE) mStatus = STATUS::NOSTART;
}

void WEvent::Update() {
    if (!m_isPreEvent) {
        // A non-pre-event waits for its drama's pre-events; without any drama it has nothing to wait
        // for and never runs.
        WDrama* d = drama();
        if (d == nullptr || !d->IsCreationEventsFinish()) return;
    }
    if (!VornicEngine::Application::isPlaying() || mStatus == STATUS::FINISH) return;
    if (mStatus == STATUS::FREEZE) {
        if (!m_isPreEvent) {
            gameObject()->SetActive(false);
            return;
        }
        // A pre-event does not wait for the parent that froze it: a parent that is no pre-event
        // itself waits for all pre-events, so neither would ever run.
        mStatus = STATUS::NOSTART;
    }
    mTotalTime += VornicEngine::Time::deltaTime();
    // With a delay of 0.05 and frames of 0.02 the totals are 0.02, 0.04 and 0.06, so the event
    // starts on the third frame.
    if (mDelayTime <= mTotalTime) {
        if (mStatus == STATUS::NOSTART) {
            mStatus = STATUS::RUNNING;
            OnStart();
        }
        // Follows OnStart in the same frame, even when OnStart has already finished the event.
        OnUpdate();
    }
}

// Drops the links to other events and to the drama, which would otherwise hold one another.
void WEvent::InternalDestroy() {
    WEventBase::InternalDestroy();
    childrenEvent.get().clear();
    mDrama = nullptr;
}

void WEvent::RemapReferences(const VornicEngine::InstantiateMap& map) { mDrama = map.Map(mDrama); }

}  // namespace RQK
