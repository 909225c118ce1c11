#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <string>

#include "engine/math/Matrix4x4.h"
#include "engine/physics/PhysicsGeometry.h"
#include "engine/core/Transform.h"
#include "system/Exception.h"

SYSTEM_TYPE_CREATABLE(VornicEngine::BoxCollider);

namespace VornicEngine {

namespace {
void RequireFinite(const Vector3& v, const char* what) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        throw System::ArgumentException(std::string(what) + " must be finite");
}
}  // namespace

void BoxCollider::Setcenter(const Vector3& center) {
    RequireFinite(center, "BoxCollider.center");
    m_center = center;
    ShapeChanged();
}

void BoxCollider::Setsize(const Vector3& size) {
    RequireFinite(size, "BoxCollider.size");
    m_size = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    ShapeChanged();
}

Bounds BoxCollider::bounds() const {
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const Vector3 lo = m_center - m_size * 0.5f;
    Bounds b(m.MultiplyPoint3x4(lo), Vector3::zero());
    for (int k = 1; k < 8; ++k) {
        Vector3 corner = lo;
        if (k & 1) corner.x += m_size.x;
        if (k & 2) corner.y += m_size.y;
        if (k & 4) corner.z += m_size.z;
        b.Encapsulate(m.MultiplyPoint3x4(corner));
    }
    return b;
}

void BoxCollider::Pieces(const Vector3&, const Vector3&, std::vector<PhysicsGeometry::Convex>& out) const {
    namespace G = PhysicsGeometry;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const G::Vec c(m.MultiplyPoint3x4(m_center));
    const G::Vec x(m.m00, m.m10, m.m20), y(m.m01, m.m11, m.m21), z(m.m02, m.m12, m.m22);
    const G::Convex box = G::Convex::Box(c, x * (m_size.x * 0.5), y * (m_size.y * 0.5), z * (m_size.z * 0.5));
    if (box.Finite()) out.push_back(box);
}

}  // namespace VornicEngine
