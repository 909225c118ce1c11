#pragma once
// The transform a component keeps for its per-frame work, read again whenever the kept one is no
// longer alive: a RectTransform added to the object takes the place of its plain Transform and
// destroys the old one, which stays in memory with no object, parent or children until its object
// goes. A component that kept the old one would move it and read it for nothing; through this it
// moves its object's transform as it is now. Null for a component with no object.

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "system/Ref.h"

inline VornicEngine::Transform* OwnTransform(VornicEngine::NotCopied<VornicEngine::Transform*>& kept,
                                             const VornicEngine::Component& owner) {
    if (!VornicEngine::IsAlive(kept.get())) kept = owner.transform();
    return kept;
}

inline VornicEngine::Transform* OwnTransform(VornicEngine::NotCopied<Ref<VornicEngine::Transform>>& kept,
                                             const VornicEngine::Component& owner) {
    if (!VornicEngine::IsAlive(kept.get().Get())) kept = Ref<VornicEngine::Transform>(owner.transform());
    return kept.get().Get();
}
