#pragma once
// VornicEngine::RaycastHit: what a physics cast met: the contact point and the surface normal there
// (world space), the distance travelled along the cast to the contact, and the collider.

#include "engine/Collider.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "system/Ref.h"

namespace VornicEngine {

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> m_collider;
    Vector2 textureCoord;
    int32_t triangleIndex = -1;

    // Null when nothing was hit or the collider has been destroyed since.
    Collider* collider() const { return IsAlive(m_collider) ? m_collider.Get() : nullptr; }
    Transform* transform() const { return collider() != nullptr ? collider()->transform() : nullptr; }
};

}  // namespace VornicEngine
