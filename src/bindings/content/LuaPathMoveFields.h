#pragma once
// The driver and target of the two path-move events (RQK.WEventMove, CGLuaEventMove). Both keep
// them in their path-move base, which is no script object, so the accessors take the event; a
// destroyed transform reads as nil.

#include "content/drama/PathMove.h"
#include "engine/core/Transform.h"

namespace LuaGenerated {

template <typename Event>
VornicEngine::Transform* PathTarget(Event& event) {
    return VornicEngine::IsAlive(event.mTarget) ? event.mTarget.Get() : nullptr;
}
template <typename Event>
void SetPathTarget(Event& event, const Ref<VornicEngine::Transform>& target) {
    event.mTarget = target;
}
template <typename Event>
VornicEngine::Transform* PathDriver(Event& event) {
    return event.driver();
}
template <typename Event>
void SetPathDriver(Event& event, const Ref<VornicEngine::Transform>& driver) {
    event.mDriver = driver;
}

}  // namespace LuaGenerated
