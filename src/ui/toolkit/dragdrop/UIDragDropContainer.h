#pragma once
// UIDragDropContainer: marks a drop target. An item dropped on it (or on anything below it) moves
// under its reparent target, its own transform unless another is set.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "system/Ref.h"

class UIDragDropContainer : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIDragDropContainer, VornicEngine::MonoBehaviour, "UIDragDropContainer")
    COMPONENT_COPY(UIDragDropContainer)
public:
    Ref<VornicEngine::Transform> reparentTarget;

protected:
    void Start() override {
        if (!VornicEngine::IsAlive(reparentTarget)) reparentTarget = Ref<VornicEngine::Transform>(transform());
    }
};
