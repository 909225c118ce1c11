#pragma once
// UICameraButton: a marker component with no settings and no behaviour.

#include "engine/core/MonoBehaviour.h"

class UICameraButton : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UICameraButton, VornicEngine::MonoBehaviour, "UICameraButton")
    COMPONENT_COPY(UICameraButton)
};
