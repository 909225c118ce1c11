#pragma once
// TouchState: one tracked touch slot of the input controller: this frame's and last frame's
// readings, the reading at which the gesture began and the one at which it ended, and whether the
// touch has left the 10-pixel circle around its begin point.

#include "engine/math/Vector2.h"
#include "world/input/Touch3.h"

class TouchState {
public:
    // A touch within this many pixels of its begin point has not moved.
    static constexpr float kMoveRadius = 10.0f;

    void Switch();
    bool Update();
    static bool IsInScope(const VornicEngine::Vector2& ptOrigin, const VornicEngine::Vector2& ptPos);
    void SetForceEndState(bool value);
    bool IsPhaseChanged() const;

    Touch3 ThisTouch;
    Touch3 LastTouch;
    Touch3 BeginTouch;
    Touch3 EndTouch;
    bool HasMoved = false;
};
