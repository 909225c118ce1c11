#pragma once
// VornicEngine::PlaneCollider: an endless, one-sided plane through its object's position, facing
// the object's up axis. Casts from above it hit it; casts that start below or on it pass through (what
// lies under it counts as inside it, and overlaps it).
// (The engine builds a plane from a mesh; an endless plane is what ground and water tests need.)

#include "engine/physics/Collider.h"

namespace VornicEngine {

class PlaneCollider : public Collider {
    SYSTEM_TYPE(PlaneCollider, Collider, "VornicEngine.PlaneCollider")
    COMPONENT_COPY(PlaneCollider)
public:
    // An empty box at the object's position (queries and trigger contacts meet the endless plane).
    Bounds bounds() const override;
    bool EndlessPlane(Vector3& point, Vector3& normal) const override;
};

}  // namespace VornicEngine
