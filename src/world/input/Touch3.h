#pragma once
// The touch readings the input controller tracks: an emulated touch made from the mouse
// (`MouseTouch`), an engine touch as it came (`Touch2`), and one tracked reading of either
// (`Touch3`), which reads as ended while it is force-ended.

#include <cstdint>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

struct MouseTouch {
    int32_t fingerId = 0;
    VornicEngine::Vector2 position;
    VornicEngine::Vector2 deltaPosition;
    float deltaTime = 0.0f;
    int32_t tapCount = 0;
    VornicEngine::TouchPhase phase = VornicEngine::TouchPhase::Began;
};

struct Touch2 {
    VornicEngine::Touch touch;

    int32_t fingerId() const { return touch.fingerId; }
    VornicEngine::Vector2 position() const { return touch.position; }
    VornicEngine::Vector2 deltaPosition() const { return touch.deltaPosition; }
    float deltaTime() const { return touch.deltaTime; }
    int32_t tapCount() const { return touch.tapCount; }
    VornicEngine::TouchPhase phase() const { return touch.phase; }
};

struct Touch3 {
    MouseTouch mouseTouch;
    Touch2 touch2;
    bool isMoushTouch = false;
    bool ForceEndState = false;

    int32_t fingerId() const { return isMoushTouch ? mouseTouch.fingerId : touch2.fingerId(); }
    VornicEngine::Vector2 position() const { return isMoushTouch ? mouseTouch.position : touch2.position(); }
    VornicEngine::Vector2 deltaPosition() const {
        return isMoushTouch ? mouseTouch.deltaPosition : touch2.deltaPosition();
    }
    float deltaTime() const { return isMoushTouch ? mouseTouch.deltaTime : touch2.deltaTime(); }
    int32_t tapCount() const { return isMoushTouch ? mouseTouch.tapCount : touch2.tapCount(); }
    // The reading's own phase, whatever the force-end flag says.
    VornicEngine::TouchPhase rawPhase() const { return isMoushTouch ? mouseTouch.phase : touch2.phase(); }
    VornicEngine::TouchPhase phase() const { return ForceEndState ? VornicEngine::TouchPhase::Ended : rawPhase(); }
};
