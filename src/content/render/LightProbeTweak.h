#pragma once
// LightProbeTweak: two authored light-probe values a scene carries; it has no behaviour.

#include "engine/core/MonoBehaviour.h"

class LightProbeTweak : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(LightProbeTweak, VornicEngine::MonoBehaviour, "LightProbeTweak")
    COMPONENT_COPY(LightProbeTweak)
public:
    float fLightProbeScale = 0.6f;
    float fLerpLightProbeWithChar = 0.6f;
};
