#pragma once
// UIInputOnGUI: an empty marker component.

#include "engine/MonoBehaviour.h"

class UIInputOnGUI : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIInputOnGUI, VornicEngine::MonoBehaviour, "UIInputOnGUI")
    COMPONENT_COPY(UIInputOnGUI)
};
