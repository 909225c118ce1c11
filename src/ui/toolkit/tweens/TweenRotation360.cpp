/*
 * Replaces only the interpolation step; look-up and writing come from the base class.
 */
#include "ui/toolkit/tweens/TweenRotation360.h"

SYSTEM_TYPE_CREATABLE(TweenRotation360);

using namespace VornicEngine;

void TweenRotation360::OnUpdate(float factor, bool /*isFinished*/) {
    Setvalue(Quaternion::Euler(Vector3::Slerp(from, to, factor)));
}
