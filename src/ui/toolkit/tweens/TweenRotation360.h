#pragma once
// TweenRotation360: a rotation tween that interpolates the Euler-angle triple itself as a vector
// (spherical interpolation of vectors, factor clamped), so that turns of a full circle or more
// play out; quaternionLerp plays no part.

#include "ui/toolkit/tweens/TweenRotation.h"

class TweenRotation360 : public TweenRotation {
    SYSTEM_TYPE(TweenRotation360, TweenRotation, "TweenRotation360")
    COMPONENT_COPY(TweenRotation360)

protected:
    void OnUpdate(float factor, bool isFinished) override;
};
