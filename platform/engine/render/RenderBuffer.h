#pragma once
// VornicEngine::RenderBuffer: the handle of one of a render texture's buffers (colour or depth), a
// value the scripts can only hold and hand back. It names the texture by instance id, so a
// handle outliving its texture names nothing.

#include <cstdint>

#include "system/Boxed.h"

namespace VornicEngine {

struct RenderBuffer {
    enum class Kind : int32_t { Color = 0, Depth = 1 };
    int32_t textureInstanceId = 0;
    Kind kind = Kind::Color;
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::RenderBuffer, "VornicEngine.RenderBuffer");
