/*
 * Answers two questions about a box kept in local space. For its bounds the corners are carried
 * out to world space; for a cast the ray is carried into local space, where the box is axis
 * aligned, and the contact is carried back. Both rely on the size never being negative, which the
 * setter ensures.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/physics/PhysicsShapes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/core/Transform.h"

SYSTEM_TYPE_CREATABLE(VornicEngine::BoxCollider);

namespace VornicEngine {

namespace {
float MaxAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
}  // namespace

void BoxCollider::Setsize(const Vector3& size) { m_size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}; }

Bounds BoxCollider::bounds() const {
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const Vector3 lo = m_center - m_size * 0.5f;
    Bounds b(m.MultiplyPoint3x4(lo), Vector3::zero());
    // The bits of k choose the corner: 5 is binary 101 and adds the x and z sizes to lo. Corner 0
    // is lo itself, which already started the bounds.
    for (int k = 1; k < 8; ++k) {
        Vector3 corner = lo;
        if (k & 1) corner.x += m_size.x;
        if (k & 2) corner.y += m_size.y;
        if (k & 4) corner.z += m_size.z;
        b.Encapsulate(m.MultiplyPoint3x4(corner));
    }
    return b;
}

bool BoxCollider::Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
                       RaycastHit& hit) const {
    const Transform* tr = transform();
    const Matrix4x4& m = tr->localToWorldMatrix();
    const Matrix4x4 inv = m.inverse();
    const float scale = MaxAbs(tr->lossyScale());
    // All axes have collapsed to zero; this must come before the division by scale.
    if (scale <= 0.0f) return false;
    const Vector3 o = inv.MultiplyPoint3x4(origin);
    // The direction is not normalised again: at scale 2 a world (1, 0, 0) becomes (0.5, 0, 0), so
    // t = 4 still means 4 world units.
    const Vector3 d = inv.MultiplyVector(direction);  // t stays in world units
    const float r = radius / scale;
    const Vector3 lo = m_center - m_size * 0.5f;
    const Vector3 hi = m_center + m_size * 0.5f;
    float t = 0.0f;
    if (!PhysicsShapes::RayRoundedBox(o, d, lo, hi, r, t) || t > maxDistance) return false;
    const Vector3 centre = o + d * t;
    const Vector3 closest = Vector3::Max(lo, Vector3::Min(hi, centre));
    Vector3 n;
    if (r > 0.0f) {
        // For a sphere the normal runs from the contact to the sphere's centre, which also covers
        // edges and corners.
        n = centre - closest;
    } else {
        // The face the contact lies on: the nearest of the six planes.
        float best = -1.0f;
        for (int i = 0; i < 3; ++i) {
            const float toLo = std::fabs(closest[i] - lo[i]);
            const float toHi = std::fabs(hi[i] - closest[i]);
            const float dist = std::min(toLo, toHi);
            // On a unit box at the origin, contact (0.5, 0.2, 0) is 0 from the high x face and 0.3
            // from the high y face, so n is +x. On an edge the first axis wins.
            if (best < 0.0f || dist < best) {
                best = dist;
                n = Vector3::zero();
                n[i] = toLo <= toHi ? -1.0f : 1.0f;
            }
        }
    }
    // The inverse transpose keeps the normal perpendicular to its face under uneven scale;
    // normalising removes the length it picks up.
    const Vector3 worldNormal = inv.transpose().MultiplyVector(n).normalized();
    return FillHit(origin, direction, radius, t, m.MultiplyPoint3x4(closest), worldNormal, hit);
}

}  // namespace VornicEngine
