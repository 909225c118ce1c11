#pragma once
// The shapes of the callbacks an entity's behaviours report through: the end of a behaviour with
// its state, a per-tick question (given whether the behaviour has ended, answers whether to go on),
// and the position where an entry disappeared.

#include <cstdint>
#include <functional>

enum class BehaviorFinishState : int32_t { Cancel = 0, Success = 1, Clear = 2 };

using OnBehaviorFinsh = std::function<void(BehaviorFinishState state)>;
using OnBehaviorTick = std::function<bool(bool ended)>;
using OnEntryDisappear = std::function<void(float x, float y, float z)>;
