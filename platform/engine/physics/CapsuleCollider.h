#pragma once
// VornicEngine::CapsuleCollider: a capsule around `center` (local space), `height` long end to end
// along the local axis `direction` (0 x, 1 y, 2 z) with `radius`; the radius scales with the
// larger of the two other axes, the height with its own axis, as in the engine.

#include <cstdint>

#include "engine/physics/Collider.h"

namespace VornicEngine {

class CapsuleCollider : public Collider {
    SYSTEM_TYPE(CapsuleCollider, Collider, "VornicEngine.CapsuleCollider")
    COMPONENT_COPY(CapsuleCollider)
public:
    const Vector3& center() const { return m_center; }
    void Setcenter(const Vector3& center) { m_center = center; }
    float radius() const { return m_radius; }
    void Setradius(float radius);  // 0 or more
    float height() const { return m_height; }
    void Setheight(float height);  // 0 or more
    int32_t direction() const { return m_direction; }
    void Setdirection(int32_t direction);  // 0..2; others are refused with ArgumentOutOfRangeException

    // The world segment between the centres of the two end spheres, and the world radius.
    void WorldSegment(Vector3& a, Vector3& b, float& radius) const;

    Bounds bounds() const override;
    bool Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
              RaycastHit& hit) const override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int32_t m_direction = 1;
};

}  // namespace VornicEngine
