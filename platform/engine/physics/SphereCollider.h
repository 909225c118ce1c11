#pragma once
// VornicEngine::SphereCollider: a sphere of `radius` around `center` (local space); the radius
// grows with the largest scale axis of the transform, as in the engine.

#include "engine/physics/Collider.h"

namespace VornicEngine {

class SphereCollider : public Collider {
    SYSTEM_TYPE(SphereCollider, Collider, "VornicEngine.SphereCollider")
    COMPONENT_COPY(SphereCollider)
public:
    const Vector3& center() const { return m_center; }
    void Setcenter(const Vector3& center) { m_center = center; }
    float radius() const { return m_radius; }
    void Setradius(float radius);  // 0 or more

    // The world centre and radius.
    Vector3 WorldCenter() const;
    float WorldRadius() const;

    Bounds bounds() const override;
    bool Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
              RaycastHit& hit) const override;

private:
    Vector3 m_center;
    float m_radius = 0.5f;
};

}  // namespace VornicEngine
