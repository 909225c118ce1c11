/*
 * Reduces the capsule to a world segment and a radius, from which both the bounds and the cast are
 * worked out. WorldSegment does the scaling, so the other two methods work wholly in world space.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsShapes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"

namespace VornicEngine {

void CapsuleCollider::Setradius(float radius) { m_radius = std::max(radius, 0.0f); }
void CapsuleCollider::Setheight(float height) { m_height = std::max(height, 0.0f); }

void CapsuleCollider::Setdirection(int32_t direction) {
    if (direction < 0 || direction > 2)
        throw System::ArgumentOutOfRangeException("direction: the capsule's axis is 0 (x), 1 (y) or 2 (z)");
    m_direction = direction;
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& radius) const {
    const Transform* tr = transform();
    const Vector3 s = tr->lossyScale();
    // The two axes across the capsule, by wrapping round: direction 1 gives 2 and 0.
    const int u = (m_direction + 1) % 3, v = (m_direction + 2) % 3;
    radius = m_radius * std::max(std::fabs(s[u]), std::fabs(s[v]));
    // Half the height is never less than the radius. The default height 2 and radius 0.5 at scale
    // 1 leave the ends 0.5 either side of the centre; a height of 0.6 makes both ends coincide,
    // which is a sphere.
    const float half = std::max(m_height * std::fabs(s[m_direction]) * 0.5f, radius);
    Vector3 axis;
    axis[m_direction] = 1.0f;
    const Vector3 worldAxis = tr->TransformDirection(axis);
    const Vector3 c = tr->TransformPoint(m_center);
    a = c - worldAxis * (half - radius);
    b = c + worldAxis * (half - radius);
}

Bounds CapsuleCollider::bounds() const {
    Vector3 a, b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    Bounds box;
    box.SetMinMax(Vector3::Min(a, b) - Vector3(r, r, r), Vector3::Max(a, b) + Vector3(r, r, r));
    return box;
}

bool CapsuleCollider::Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
                           RaycastHit& hit) const {
    Vector3 a, b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    float t = 0.0f;
    // Sweeping a sphere equals casting a ray at a capsule thickened by the sphere's radius, so t
    // is where the sphere's centre stops.
    if (!PhysicsShapes::RayCapsule(origin, direction, a, b, r + radius, t) || t > maxDistance) return false;
    const Vector3 centre = origin + direction * t;
    const Vector3 q = PhysicsShapes::ClosestOnSegment(a, b, centre);
    const Vector3 n = (centre - q).normalized();
    // The surface point lies at r from the segment, without the swept radius.
    return FillHit(origin, direction, radius, t, q + n * r, n, hit);
}

}  // namespace VornicEngine
