#pragma once
// SoundEventHandler: the end handler of a sound instance, called with the instance and whether it
// ends because it is being destroyed (then it must not go back to the pool).

#include <functional>

class SoundOne;

using SoundEventHandler = std::function<void(SoundOne* sender, bool isDestroy)>;
