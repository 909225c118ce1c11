#pragma once
// VornicEngine::BoxCollider: a box of `size` around `center`, both in the object's local space (so
// the box turns and scales with its transform). Casts against it are exact; a sphere cast assumes
// a uniform scale (the largest scale axis is taken).

#include "engine/physics/Collider.h"

namespace VornicEngine {

class BoxCollider : public Collider {
    SYSTEM_TYPE(BoxCollider, Collider, "VornicEngine.BoxCollider")
    COMPONENT_COPY(BoxCollider)
public:
    const Vector3& center() const { return m_center; }
    void Setcenter(const Vector3& center) { m_center = center; }
    const Vector3& size() const { return m_size; }
    void Setsize(const Vector3& size);  // each axis as its absolute value

    Bounds bounds() const override;
    bool Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
              RaycastHit& hit) const override;

private:
    Vector3 m_center;
    Vector3 m_size = Vector3::one();
};

}  // namespace VornicEngine
