/*
 * Waits for a set of events chosen at run time. SetEvent collects them and ties them to this
 * event's drama; from then on OnUpdate asks each frame whether all of them have finished.
 */
#include "content/drama/CGLuaEventPlayOther.h"

#include <algorithm>

using namespace CutsceneData;

SYSTEM_TYPE_CREATABLE(CGLuaEventPlayOther);

namespace {

using Other = CGLuaEventPlayOther;
constexpr Key<Other> kOtherKeys[] = {
    {"event", &String<&Other::mEventName>},
    {"type", &Number<&Other::mEventType>},
    {"fxPath", &Number<&Other::DynGUIFxPath>},
    {"stringID", &Number<&Other::DynGUIStringID>},
};

}  // namespace

void CGLuaEventPlayOther::PushDataToLua(lua_State* L) { PushKeys(L, *this, kOtherKeys); }

// A second call replaces the list, so the earlier block is no longer waited for.
void CGLuaEventPlayOther::SetEvent(VornicEngine::GameObject* object) {
    mGo = Ref<VornicEngine::GameObject>(object);
    mEvents = CollectEvents(object);
    for (const Ref<RQK::WEvent>& event : mEvents.get()) event->SetDrama(drama());
    m_eventsSet = true;
}

void CGLuaEventPlayOther::OnUpdate() {
    CGLuaEvent::OnUpdate();
    // The flag tells "not handed over yet" from "handed over but empty": all_of is true for an
    // empty list, so without it the event would finish on its first update, while an object
    // without events rightly finishes at once.
    if (!m_eventsSet) return;
    const auto& events = mEvents.get();
    if (std::all_of(events.begin(), events.end(), [](const Ref<RQK::WEvent>& e) { return e->IsFinish(); })) OnFinish();
}
