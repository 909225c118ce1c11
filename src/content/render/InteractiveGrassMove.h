#pragma once
// InteractiveGrassMove: on a moving object (a character). Every third frame it adds up the distance
// travelled and, once more than `threshold`, shakes the grass under it (a square of
// `influencedSize`) with `shakeAmount`, keeping the remainder.

#include <cstdint>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

class InteractiveGrassMove : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(InteractiveGrassMove, VornicEngine::MonoBehaviour, "InteractiveGrassMove")
    COMPONENT_COPY(InteractiveGrassMove)
public:
    float threshold = 0.5f;
    float influencedSize = 0.5f;
    float shakeAmount = 3.5f;
    int32_t updateDelay = 3;
    float distance = 0.0f;
    VornicEngine::Vector3 lastPosition;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};
