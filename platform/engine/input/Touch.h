#pragma once
// VornicEngine::Touch: one finger on the screen during one frame.

#include <cstdint>

#include "engine/math/Vector2.h"
#include "system/Boxed.h"

namespace VornicEngine {

enum class TouchPhase : int32_t {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

// How the finger touches: directly, through a remote pad, or with a stylus.
enum class TouchType : int32_t { Direct = 0, Indirect = 1, Stylus = 2 };

struct Touch {
    int32_t fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;
    // Movement since the finger's previous frame.
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    int32_t tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    // No pressure sensing here: a touch presses with the full pressure of 1.
    float pressure = 1.0f;
    float maximumPossiblePressure = 1.0f;
    float radius = 0.0f;
    float radiusVariance = 0.0f;
    // A stylus's angles (radians); a finger's altitude is straight up.
    float altitudeAngle = 1.5707964f;
    float azimuthAngle = 0.0f;
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::Touch, "VornicEngine.Touch");
