#pragma once
// What an effect instance reports to its play-or-stop handler.
#include <cstdint>

enum class FXEVENT_ENUM : int32_t { PLAY = 0, STOP = 1 };
