#pragma once
// VornicEngine::BoxCollider: a box of `size` around `center`, both in the object's local space (so
// the box turns and scales with its transform, sheared too under a turned parent of uneven scale).
// Every query meets it exactly; a size or centre that is not finite is refused.

#include "engine/physics/Collider.h"

namespace VornicEngine {

class BoxCollider : public Collider {
    SYSTEM_TYPE(BoxCollider, Collider, "VornicEngine.BoxCollider")
    COMPONENT_COPY(BoxCollider)
public:
    const Vector3& center() const { return m_center; }
    // ArgumentException when not finite.
    void Setcenter(const Vector3& center);
    const Vector3& size() const { return m_size; }
    void Setsize(const Vector3& size);  // each axis as its absolute value; ArgumentException when not finite

    Bounds bounds() const override;
    void Pieces(const Vector3& lo, const Vector3& hi, std::vector<PhysicsGeometry::Convex>& out) const override;

private:
    Vector3 m_center;
    Vector3 m_size = Vector3::one();
};

}  // namespace VornicEngine
