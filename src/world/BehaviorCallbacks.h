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

// A finish callback that will never be called (its behaviour was refused, or set up again with another
// one) is let go of through ReleaseUnreported: whoever made it may hold something for it, as the
// script functions' adapters hold a registry reference. Such a maker installs a releaser, which lets
// go of the callbacks it knows without calling them; any other callback is just dropped.
using UnreportedFinishReleaser = void (*)(OnBehaviorFinsh& callback);
inline UnreportedFinishReleaser g_unreportedFinishReleaser = nullptr;
inline void ReleaseUnreported(OnBehaviorFinsh& callback) {
    if (!callback) return;
    if (g_unreportedFinishReleaser != nullptr) g_unreportedFinishReleaser(callback);
    callback = nullptr;
}
