#pragma once
// The record of one cool-down: seconds still to run and the full length. The time manager makes
// one per cool-down index and counts it down every frame; the cool-down widget reads it.

#include "system/Object.h"

class CoolDownItem : public System::Object {
    SYSTEM_TYPE(CoolDownItem, System::Object, "CoolDownItem")
public:
    float CurTime = 0.0f;
    float MaxTime = 0.0f;
};
