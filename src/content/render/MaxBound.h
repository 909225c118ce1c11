#pragma once
// MaxBound: gives the object's own mesh bounds so large that it is never culled (centre at the
// object's position, the largest finite float on every axis), when it starts.

#include "engine/core/MonoBehaviour.h"

class MaxBound : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(MaxBound, VornicEngine::MonoBehaviour, "MaxBound")
    COMPONENT_COPY(MaxBound)
protected:
    void Start() override;
};
