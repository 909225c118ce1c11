#pragma once

#include <cstdint>

namespace VornicEngine {

// The frame a transform operation works in: the world's axes or the transform's own.
enum class Space : int32_t {
    World = 0,
    Self = 1,
};

}  // namespace VornicEngine
