#include "engine/physics/PlaneCollider.h"

#include "engine/core/Transform.h"

namespace VornicEngine {

Bounds PlaneCollider::bounds() const { return Bounds(transform()->position(), Vector3::zero()); }

bool PlaneCollider::EndlessPlane(Vector3& point, Vector3& normal) const {
    const Transform* tr = transform();
    point = tr->position();
    normal = tr->up();
    return true;
}

}  // namespace VornicEngine
