#pragma once
// VornicEngine::Gradient: a colour ramp a line renderer can be given. Its keys are the game's assets
// and are not kept here: the scripts only hand a gradient from one renderer to another.

#include "system/Object.h"

namespace VornicEngine {

class Gradient final : public System::Object {
    SYSTEM_TYPE(Gradient, System::Object, "VornicEngine.Gradient")
};

}  // namespace VornicEngine
