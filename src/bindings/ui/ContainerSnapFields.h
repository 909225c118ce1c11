#pragma once
// The two fields the snaps share live in their unbound bases (the container snap and the
// screen-fit step): each snap's binding reaches them through the snap itself, so the self test is
// the snap's own class.

#include "engine/core/GameObject.h"

namespace LuaGenerated {

template <typename Snap>
struct ContainerSnapFields {
    static VornicEngine::GameObject* container(const Snap& s) { return s.container.Get(); }
    static void Setcontainer(Snap& s, VornicEngine::GameObject* go) { s.container = Ref<VornicEngine::GameObject>(go); }
    static bool runOnlyOnce(const Snap& s) { return s.runOnlyOnce; }
    static void SetrunOnlyOnce(Snap& s, bool value) { s.runOnlyOnce = value; }
};

}  // namespace LuaGenerated
