#pragma once
// A marker: a scene object that carries it is left out of static batching.

#include "engine/core/MonoBehaviour.h"

class NoBatchingComponent : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(NoBatchingComponent, VornicEngine::MonoBehaviour, "NoBatchingComponent")
    COMPONENT_COPY(NoBatchingComponent)
};
