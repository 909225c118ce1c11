#pragma once
// LinearMotor: a motor that flies in a straight line at its speed, facing its target, and counts as
// arrived once the remaining distance after a step is below its tolerance.

#include "world/motion/Motor.h"

class LinearMotor : public Motor {
    SYSTEM_TYPE(LinearMotor, Motor, "LinearMotor")
    COMPONENT_COPY(LinearMotor)
protected:
    bool OnMove(float dt) override;
    // Turns towards the target without moving.
    void OnParamReady() override { OnMove(0.0f); }
};
