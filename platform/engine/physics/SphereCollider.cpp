#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsGeometry.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"

namespace VornicEngine {

void SphereCollider::Setcenter(const Vector3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z))
        throw System::ArgumentException("SphereCollider.center must be finite");
    m_center = center;
    ShapeChanged();
}

void SphereCollider::Setradius(float radius) {
    if (!std::isfinite(radius)) throw System::ArgumentException("SphereCollider.radius must be finite");
    m_radius = std::max(radius, 0.0f);
    ShapeChanged();
}

Vector3 SphereCollider::WorldCenter() const { return transform()->TransformPoint(m_center); }

float SphereCollider::WorldRadius() const {
    const Vector3 s = transform()->lossyScale();
    return m_radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Bounds SphereCollider::bounds() const {
    const float r = WorldRadius();
    return Bounds(WorldCenter(), Vector3(r, r, r) * 2.0f);
}

void SphereCollider::Pieces(const Vector3&, const Vector3&, std::vector<PhysicsGeometry::Convex>& out) const {
    const auto sphere = PhysicsGeometry::Convex::Sphere(PhysicsGeometry::Vec(WorldCenter()), WorldRadius());
    if (sphere.Finite()) out.push_back(sphere);
}

}  // namespace VornicEngine
