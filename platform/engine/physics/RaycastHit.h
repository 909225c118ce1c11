#pragma once
// VornicEngine::RaycastHit: what a physics cast met: the contact point and the surface normal there
// (world space), the distance travelled along the cast to the contact, the collider, and for a mesh
// collider the triangle with the contact's barycentric coordinate and texture coordinates there
// (other shapes leave those zero, with triangle -1). A default hit is all zero: nothing was met.

#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "system/Boxed.h"
#include "system/Ref.h"

namespace VornicEngine {

class Rigidbody;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    Vector3 barycentricCoordinate;
    float distance = 0.0f;
    Ref<Collider> m_collider;
    int32_t triangleIndex = 0;
    // Texture coordinates in the engine's declaration order: the first channel, the second, and the
    // second under its older name; then the light-map channel.
    Vector2 textureCoord;
    Vector2 textureCoord2;
    Vector2 textureCoord1;
    Vector2 lightmapCoord;

    // Null when nothing was hit or the collider has been destroyed since.
    Collider* collider() const { return IsAlive(m_collider) ? m_collider.Get() : nullptr; }
    // The body the collider is attached to (null without one).
    Rigidbody* rigidbody() const { return collider() != nullptr ? collider()->attachedRigidbody() : nullptr; }
    Transform* transform() const { return collider() != nullptr ? collider()->transform() : nullptr; }
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::RaycastHit, "VornicEngine.RaycastHit");
