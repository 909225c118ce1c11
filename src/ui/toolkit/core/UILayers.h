#pragma once
// The scene layers the toolkit and its users draw on by number.

#include <cstdint>

namespace UILayers {

// The "UI" layer: where widgets, their draw calls and the input camera live.
inline constexpr int32_t kUI = 5;
// Where a panel's later draw calls of a frame go once a hosted model kept a layer of its own (the
// layer barrier).
inline constexpr int32_t kPastBarrier = 20;
// The layer hidden objects are moved to, which no camera draws.
inline constexpr int32_t kHidden = 31;

}  // namespace UILayers
