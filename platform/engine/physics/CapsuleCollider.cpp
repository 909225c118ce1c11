#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsGeometry.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"

namespace VornicEngine {

void CapsuleCollider::Setcenter(const Vector3& center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z))
        throw System::ArgumentException("CapsuleCollider.center must be finite");
    m_center = center;
    ShapeChanged();
}

void CapsuleCollider::Setradius(float radius) {
    if (!std::isfinite(radius)) throw System::ArgumentException("CapsuleCollider.radius must be finite");
    m_radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::Setheight(float height) {
    if (!std::isfinite(height)) throw System::ArgumentException("CapsuleCollider.height must be finite");
    m_height = std::max(height, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::Setdirection(int32_t direction) {
    if (direction < 0 || direction > 2)
        throw System::ArgumentOutOfRangeException("direction: the capsule's axis is 0 (x), 1 (y) or 2 (z)");
    m_direction = direction;
    ShapeChanged();
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& radius) const {
    const Transform* tr = transform();
    const Vector3 s = tr->lossyScale();
    const int u = (m_direction + 1) % 3, v = (m_direction + 2) % 3;
    radius = m_radius * std::max(std::fabs(s[u]), std::fabs(s[v]));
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

void CapsuleCollider::Pieces(const Vector3&, const Vector3&, std::vector<PhysicsGeometry::Convex>& out) const {
    Vector3 a, b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    const auto capsule = PhysicsGeometry::Convex::Capsule(PhysicsGeometry::Vec(a), PhysicsGeometry::Vec(b), r);
    if (capsule.Finite()) out.push_back(capsule);
}

}  // namespace VornicEngine
