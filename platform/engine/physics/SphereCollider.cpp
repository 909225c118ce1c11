/*
 * Places a local sphere in the world and casts rays or moving spheres against it. Bounds and casts
 * share the same world centre and radius, so they agree under scaling.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsShapes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/core/Transform.h"

namespace VornicEngine {

void SphereCollider::Setradius(float radius) { m_radius = std::max(radius, 0.0f); }

Vector3 SphereCollider::WorldCenter() const { return transform()->TransformPoint(m_center); }

float SphereCollider::WorldRadius() const {
    const Vector3 s = transform()->lossyScale();
    // Absolute values let mirrored scales work: radius 0.5 with scale (1,-3,2) gives 1.5.
    return m_radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Bounds SphereCollider::bounds() const {
    const float r = WorldRadius();
    return Bounds(WorldCenter(), Vector3(r, r, r) * 2.0f);
}

bool SphereCollider::Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
                          RaycastHit& hit) const {
    const Vector3 c = WorldCenter();
    const float r = WorldRadius();
    float t = 0.0f;
    // Adding the cast radius reduces the moving sphere to a ray.
    if (!PhysicsShapes::RaySphere(origin, direction, c, r + radius, t) || t > maxDistance) return false;
    const Vector3 n = (origin + direction * t - c).normalized();
    // The contact lies on this collider's own surface, not on the enlarged sphere.
    return FillHit(origin, direction, radius, t, c + n * r, n, hit);
}

}  // namespace VornicEngine
