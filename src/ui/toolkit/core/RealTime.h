#pragma once
// RealTime: the time since start-up and the last frame's duration, both unaffected by the game's
// time scale, so that UI timing (presses, double clicks, long presses, tooltips) runs on while the
// game is slowed or paused. Both come from the engine's unscaled frame clock.

#include "engine/core/Time.h"

class RealTime {
public:
    static float time() { return VornicEngine::Time::unscaledTime(); }
    static float deltaTime() { return VornicEngine::Time::unscaledDeltaTime(); }
};
