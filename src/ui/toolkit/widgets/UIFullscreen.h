#pragma once
// UIFullscreen: an empty marker component.

#include "engine/core/MonoBehaviour.h"

class UIFullscreen : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIFullscreen, VornicEngine::MonoBehaviour, "UIFullscreen")
    COMPONENT_COPY(UIFullscreen)
};
