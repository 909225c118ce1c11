#pragma once
// VornicEngine::Resolution: one screen mode, a value the scripts hold as their own copy.

#include <cstdint>

#include "system/Boxed.h"

namespace VornicEngine {

struct Resolution {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::Resolution, "VornicEngine.Resolution");
