#pragma once

#include <cstdint>

namespace VornicEngine {

// Whether a message that no component handles is an error.
enum class SendMessageOptions : int32_t {
    RequireReceiver = 0,
    DontRequireReceiver = 1,
};

}  // namespace VornicEngine
