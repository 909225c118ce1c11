#pragma once
// VornicEngine::PlaneCollider: an endless, one-sided plane through its object's position, facing
// the object's up axis. Casts from above it hit it; casts from below or along it pass through.
// (The engine builds a plane from a mesh; an endless plane is what ground and water tests need.)

#include "engine/physics/Collider.h"

namespace VornicEngine {

class PlaneCollider : public Collider {
    SYSTEM_TYPE(PlaneCollider, Collider, "VornicEngine.PlaneCollider")
    COMPONENT_COPY(PlaneCollider)
public:
    // A very large, flat box around the plane (trigger contacts with a plane are not reported).
    Bounds bounds() const override;
    bool Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
              RaycastHit& hit) const override;
};

}  // namespace VornicEngine
