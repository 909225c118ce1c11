#pragma once
// The kinds and states shared by every entity behaviour, and the finish callback: the generic
// movers and the host player's moves use them alike.

#include <cstdint>

#include "world/BehaviorCallbacks.h"

enum class BehaviorType : int32_t {
    Invalid = -1,
    Move = 0,
    HPMove = 1,
    Turn = 2,
    Jump = 3,
    Charge = 4,
    HPJoystickMove = 5,
    HPArcMove = 6,
    HPAutoMove = 7,
    NumType = 8,
};

// The state of a motion in the air.
enum class BehaviorSubType : int32_t { None = 0, StartFly = 1, Flying = 2, FreeFall = 3, SpecJump = 4 };

enum class FlyUpDown : int32_t { None = 0, Up = 1, Down = 2 };

// Why a behaviour ended (replaced or removed, ended by itself, or all of the entity's were cleared)
// and the finish callback, which the script API makes around a script function: the callback
// shapes the world shares with the script API.
