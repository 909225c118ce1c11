#pragma once
// ECInputServicesLink: the app's side of the world's input seam (ECInputServices): the UI input
// camera's held presses, the on-screen joystick and the bootstrap's debug-touch hook.

#include "world/input/ECInputServices.h"

class ECInputServicesLink final : public ECInputServices {
public:
    bool IsTouchHitUI(int32_t fingerId) const override;
    bool IsJoystickPressed() const override;
    void DebugTouch() const override;

    // The one link; the bootstrap component installs it when it wakes.
    static const ECInputServicesLink& Instance();
};
