#pragma once
// VornicEngine::Touch: one finger on the screen during one frame.

#include <cstdint>

#include "engine/Vector2.h"
#include "system/Boxed.h"

namespace VornicEngine {

enum class TouchPhase : int32_t {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

struct Touch {
    int32_t fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;
    // Movement since the finger's previous frame.
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    int32_t tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::Touch, "VornicEngine.Touch");
