#pragma once
// UIInputOnGUI: an empty marker component.

#include "engine/core/MonoBehaviour.h"

class UIInputOnGUI : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIInputOnGUI, VornicEngine::MonoBehaviour, "UIInputOnGUI")
    COMPONENT_COPY(UIInputOnGUI)
};
