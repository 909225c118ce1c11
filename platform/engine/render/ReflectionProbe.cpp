/*
 * Places the probe's box in the world and numbers render requests without drawing anything.
 */
#include "engine/render/ReflectionProbe.h"

#include <limits>

#include "engine/core/Transform.h"

namespace VornicEngine {

Bounds ReflectionProbe::bounds() const {
    const Transform* t = transform();
    const Vector3 at = t != nullptr ? t->position() : Vector3();
    return Bounds(at + m_center, m_size);
}

int32_t ReflectionProbe::RenderProbe(RenderTexture*) {
    // Stops at the maximum: signed overflow is undefined, and IsFinishedRendering accepts only
    // positive ids.
    if (m_lastRenderId < std::numeric_limits<int32_t>::max()) ++m_lastRenderId;
    return m_lastRenderId;
}

bool ReflectionProbe::BlendCubemap(Texture*, Texture*, float, RenderTexture*) { return false; }

}  // namespace VornicEngine
