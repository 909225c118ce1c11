#pragma once
// VornicEngine::BoxCollider2D: a rectangle of `size` around `offset`, both in the object's local x-y
// plane, so it turns and scales with its transform. A point is tested exactly in local space (the
// point is taken at the object's own depth), edges included.

#include "engine/physics/Collider2D.h"

namespace VornicEngine {

class BoxCollider2D : public Collider2D {
    SYSTEM_TYPE(BoxCollider2D, Collider2D, "VornicEngine.BoxCollider2D")
    COMPONENT_COPY(BoxCollider2D)
public:
    const Vector2& offset() const { return m_offset; }
    void Setoffset(const Vector2& offset) { m_offset = offset; }
    const Vector2& size() const { return m_size; }
    void Setsize(const Vector2& size);  // each axis as its absolute value

    bool OverlapPoint(const Vector2& point) const override;

private:
    Vector2 m_offset;
    Vector2 m_size{1.0f, 1.0f};
};

}  // namespace VornicEngine
