#pragma once
// FxDuration: sits on an effect template and gives the effect's default life length in seconds; the
// effect pool's cache applies it to instances played without a duration of their own.
#include "engine/core/MonoBehaviour.h"

class FxDuration : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(FxDuration, VornicEngine::MonoBehaviour, "FxDuration")
    COMPONENT_COPY(FxDuration)
public:
    float duration = 1.0f;
};
