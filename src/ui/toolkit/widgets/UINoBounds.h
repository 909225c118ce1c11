#pragma once
// UINoBounds: a marker whose presence on a scene object removes that object and everything below
// it from widget bounds.

#include "engine/core/MonoBehaviour.h"

class UINoBounds : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UINoBounds, VornicEngine::MonoBehaviour, "UINoBounds")
    COMPONENT_COPY(UINoBounds)
};
