/*
 * Tests a world point against the rectangle by bringing the point into local space and comparing
 * its distance from the offset with half the size on each axis.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/core/Transform.h"

// A bundle template may name these components by type alone.
SYSTEM_TYPE_CREATABLE(VornicEngine::BoxCollider2D);
SYSTEM_TYPE_CREATABLE(VornicEngine::Rigidbody2D);

namespace VornicEngine {

// A negative size would make the half extents negative and OverlapPoint false everywhere.
void BoxCollider2D::Setsize(const Vector2& size) { m_size = {std::fabs(size.x), std::fabs(size.y)}; }

bool BoxCollider2D::OverlapPoint(const Vector2& point) const {
    const Transform* t = transform();
    if (t == nullptr) return false;
    const Vector3 local = t->InverseTransformPoint({point.x, point.y, t->position().z});
    return std::fabs(local.x - m_offset.x) <= m_size.x * 0.5f && std::fabs(local.y - m_offset.y) <= m_size.y * 0.5f;
}

}  // namespace VornicEngine
