#pragma once
// DynamicObj: an empty marker component; the scripts find objects by it. No behaviour of its own.

#include "engine/core/MonoBehaviour.h"

class DynamicObj : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(DynamicObj, VornicEngine::MonoBehaviour, "DynamicObj")
    COMPONENT_COPY(DynamicObj)
};
