#pragma once
// VornicEngine::AccelerationEvent: one accelerometer reading and the time span it covers.

#include "engine/math/Vector3.h"
#include "system/Boxed.h"

namespace VornicEngine {

struct AccelerationEvent {
    Vector3 acceleration;
    // Seconds this reading covers.
    float deltaTime = 0.0f;
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::AccelerationEvent, "VornicEngine.AccelerationEvent");
