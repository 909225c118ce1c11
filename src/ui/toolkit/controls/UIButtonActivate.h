/*
 * The constructor registers OnClick under its message name, so a click sent by name reaches the
 * component without a direct call.
 */
#pragma once
// UIButtonActivate: on click, activates (`state` true) or deactivates its `target`.

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class UIButtonActivate : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIButtonActivate, VornicEngine::MonoBehaviour, "UIButtonActivate")
    COMPONENT_COPY(UIButtonActivate)
public:
    UIButtonActivate() { RegisterMessage<&UIButtonActivate::OnClick>("OnClick"); }

    Ref<VornicEngine::GameObject> target;
    bool state = true;

    void OnClick() {
        // A null or destroyed target makes the click do nothing.
        if (VornicEngine::IsAlive(target)) target->SetActive(state);
    }
};
