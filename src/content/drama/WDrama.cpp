#include "content/drama/WDrama.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace RQK {

using VornicEngine::Transform;

// A bundle template may name the bare player by type alone (the camera's path mover adds one too).
SYSTEM_TYPE_CREATABLE(WDrama);

void WDrama::RegisterEvent(WEvent* event) { mAllEvents.get().emplace_back(event); }

void WDrama::UnRegisterEvent(WEvent* event) {
    auto& all = mAllEvents.get();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const Ref<WEvent>& e) { return e.Get() == event; }),
              all.end());
}

void WDrama::RegisterObject(const std::string& id, VornicEngine::Object* object) {
    objs.get()[id] = Ref<VornicEngine::Object>(object);
}

void WDrama::UnRegisterObject(const std::string& id) { objs.get().erase(id); }

VornicEngine::Object* WDrama::GetVornicObject(const std::string& name) const {
    auto it = objs.get().find(name);
    return it != objs.get().end() && VornicEngine::IsAlive(it->second) ? it->second.Get() : nullptr;
}

bool WDrama::IsCreationEventsFinish() {
    if (createEventsFinished) return true;
    for (const Ref<WEvent>& event : mPreEvents.get()) {
        if (!event->IsFinish()) return false;
    }
    createEventsFinished = true;
    return true;
}

bool WDrama::IsFinish() const {
    for (const Ref<WEvent>& event : mChildEvents.get()) {
        if (!event->IsAllFinish()) return false;
    }
    return true;
}

int32_t WDrama::GetAllChildCount() const {
    int32_t count = 0;
    for (const Ref<WEvent>& event : mChildEvents.get()) count += 1 + event->GetAllChildCount();
    return count;
}

void WDrama::ReleaseResource() {
    // Taken out first: a release that reaches the scripts may start or release events again.
    std::vector<Ref<WEvent>> started = std::move(mAllEvents.get());
    mAllEvents.get().clear();
    for (auto it = started.rbegin(); it != started.rend(); ++it) {
        if (VornicEngine::IsAlive(*it)) (*it)->ReleaseResource();
    }
    objs.get().clear();
}

void WDrama::RestartDrama() {
    isFinished = false;
    const auto isManaged = [&](const WEvent* event) {
        const auto& managed = mChildEvents.get();
        return std::any_of(managed.begin(), managed.end(), [&](const Ref<WEvent>& m) { return m.Get() == event; });
    };
    const std::vector<Ref<WEvent>> started = mAllEvents.get();
    for (const Ref<WEvent>& event : started) {
        if (event->m_isPreEvent) continue;
        event->mTotalTime = 0.0f;
        event->mStatus = isManaged(event.Get()) ? WEvent::STATUS::NOSTART : WEvent::STATUS::FREEZE;
    }
    // The actors are not created again: the pre-events finish at once and release their children.
    const std::vector<Ref<WEvent>> pre = mPreEvents.get();
    for (const Ref<WEvent>& event : pre) {
        event->mTotalTime = 0.0f;
        event->mStatus = WEvent::STATUS::NOSTART;
        event->OnFinish();
    }
}

bool WDrama::IsCreationEventType(const System::Type& type) {
    const std::string_view name = type.FullName();
    return name == "CGLuaEventCreateHostPlayer" || name == "CGLuaEventCreatePlayer" ||
           name == "CGLuaEventCreateNPCByTID" || name == "CGLuaEventCreateGamePlayer";
}

// Depth first: each active child's subtree before the child itself.
void WDrama::GatherCreationEvents(const Transform* node) {
    for (int32_t i = 0; i < node->childCount(); ++i) {
        const Transform* child = node->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        GatherCreationEvents(child);
        WEvent* event = child->gameObject()->GetComponent<WEvent>();
        if (event != nullptr && event->enabled() && IsCreationEventType(event->GetType())) {
            event->SetIsPreEvent(true);
            mPreEvents.get().emplace_back(event);
        }
    }
}

// The drama's own walk, unlike an event's: a child's first event component decides; enabled, it is
// added; disabled, the child and everything below it are left out; none, the child is walked into.
void WDrama::GatherDramaEvents(const Transform* node, std::vector<Ref<WEvent>>& out) {
    for (int32_t i = 0; i < node->childCount(); ++i) {
        const Transform* child = node->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        WEvent* event = child->gameObject()->GetComponent<WEvent>();
        if (event == nullptr)
            GatherDramaEvents(child, out);
        else if (event->enabled())
            out.emplace_back(event);
    }
}

void WDrama::Awake() { m_identity = gameObject()->name(); }

void WDrama::Start() {
    mAllEvents.get().clear();
    mChildEvents.get().clear();
    GatherCreationEvents(transform());
    for (int32_t i = 0; i < transform()->childCount(); ++i) {
        const Transform* child = transform()->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        if (WEvent* event = child->gameObject()->GetComponent<WEvent>()) {
            event->SetIsPreEvent(true);
            mPreEvents.get().emplace_back(event);
        }
    }
    createEventsFinished = mPreEvents.get().empty();
    GatherDramaEvents(transform(), mChildEvents.get());
}

void WDrama::Update() { OnUpdate(); }

// Drops the links to the events, which hold this drama in turn.
void WDrama::InternalDestroy() {
    MonoBehaviour::InternalDestroy();
    mPreEvents.get().clear();
    mAllEvents.get().clear();
    mChildEvents.get().clear();
    objs.get().clear();
}

}  // namespace RQK
