#pragma once
// An effect instance's end handler: (instance, isDestroy). isDestroy is true when the instance's
// object is being destroyed while it plays, false at an ordinary life end.
#include <functional>

class FxOne;

using ECGFXEventHandler = std::function<void(FxOne* sender, bool isDestroy)>;
