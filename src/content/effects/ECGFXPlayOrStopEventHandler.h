#pragma once
// An effect instance's play-or-stop handler: (instance, PLAY or STOP).
#include <functional>

#include "content/effects/FXEVENT_ENUM.h"

class FxOne;

using ECGFXPlayOrStopEventHandler = std::function<void(FxOne* sender, FXEVENT_ENUM fxevent)>;
