/*
 * Turns one slot's successive touch readings into the begin point, end point and moved flag of a
 * gesture. Switch keeps the previous reading in LastTouch, so it has to come before a new one is
 * put in ThisTouch and Update is run; Update and IsPhaseChanged both compare that pair.
 */
#include "world/input/TouchState.h"

#include <utility>

using VornicEngine::TouchPhase;

void TouchState::Switch() { std::swap(ThisTouch, LastTouch); }

bool TouchState::IsInScope(const VornicEngine::Vector2& ptOrigin, const VornicEngine::Vector2& ptPos) {
    return (ptPos - ptOrigin).magnitude() <= kMoveRadius;
}

bool TouchState::Update() {
    const TouchPhase raw = ThisTouch.rawPhase();
    if (ThisTouch.ForceEndState || raw == TouchPhase::Ended) {
        EndTouch = ThisTouch;
    } else if (raw == TouchPhase::Moved) {
        // The edge of the circle counts as inside: from (100, 100), a touch at (106, 108) is
        // exactly 10 away and has not moved. Once set, the flag survives a return into the circle.
        if (!HasMoved && !IsInScope(BeginTouch.position(), ThisTouch.position())) HasMoved = true;
    } else if (raw == TouchPhase::Began) {
        BeginTouch = ThisTouch;
        HasMoved = false;
    }
    // A slot whose last touch ended and that now holds another one (reported without Began) begins afresh.
    const bool thisNotBegan = ThisTouch.ForceEndState || raw != TouchPhase::Began;
    const bool lastEnded = LastTouch.ForceEndState || LastTouch.rawPhase() == TouchPhase::Ended;
    if (thisNotBegan && lastEnded) {
        BeginTouch = ThisTouch;
        HasMoved = false;
    }
    return true;
}

void TouchState::SetForceEndState(bool value) {
    // Tested before the flag is overwritten below, so clearing a forced end also reaches the copy
    // in EndTouch.
    if (ThisTouch.ForceEndState) {
        EndTouch.ForceEndState = value;
    } else if (ThisTouch.rawPhase() == TouchPhase::Began) {
        BeginTouch.ForceEndState = value;
    } else if (ThisTouch.rawPhase() == TouchPhase::Ended) {
        EndTouch.ForceEndState = value;
    }
    ThisTouch.ForceEndState = value;
}

bool TouchState::IsPhaseChanged() const {
    // Began counts as a change even after another Began.
    if (!ThisTouch.ForceEndState && ThisTouch.rawPhase() == TouchPhase::Began) return true;
    return ThisTouch.phase() != LastTouch.phase();
}
