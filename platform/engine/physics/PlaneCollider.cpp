/*
 * Casts a ray or moving sphere against an endless plane by comparing height above it with closing
 * speed.
 */
#include "engine/physics/PlaneCollider.h"

#include "engine/physics/RaycastHit.h"
#include "engine/core/Transform.h"

namespace VornicEngine {

Bounds PlaneCollider::bounds() const { return Bounds(transform()->position(), Vector3::zero()); }

bool PlaneCollider::Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
                         RaycastHit& hit) const {
    const Transform* tr = transform();
    const Vector3 n = tr->up();
    // Contact comes when the centre is radius above the plane: height 5, radius 1 and closing
    // speed 1 give t = 4.
    const float dist = Vector3::Dot(n, origin - tr->position());
    const float approach = -Vector3::Dot(n, direction);
    if (dist <= radius || approach <= 0.0f) return false;
    const float t = (dist - radius) / approach;
    if (t > maxDistance) return false;
    return FillHit(origin, direction, radius, t, origin + direction * t - n * radius, n, hit);
}

}  // namespace VornicEngine
