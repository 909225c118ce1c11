#pragma once
// VornicEngine::Collider2D: the base of the flat collider shapes of the 2D physics, which lives in
// the x-y plane. A 2D collider that is enabled on an active object takes part in the point queries
// (Physics2D::OverlapPoint, OverlapPointAll); the shape kinds say whether they hold a point. Nothing
// is simulated.

#include "engine/core/NotCopied.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace VornicEngine {

class Collider2D : public Component {
    SYSTEM_TYPE(Collider2D, Component, "VornicEngine.Collider2D")
    COMPONENT_BASE_COPY(Collider2D)
public:
    ~Collider2D() override;

    bool enabled() const { return m_enabled; }
    void Setenabled(bool enabled) { m_enabled = enabled; }
    bool isTrigger() const { return m_isTrigger; }
    void SetisTrigger(bool isTrigger) { m_isTrigger = isTrigger; }

    // True when the world point (x, y) lies inside the shape or on its edge; a shapeless collider
    // holds no point.
    virtual bool OverlapPoint(const Vector2& point) const;
    // Enabled, on an active object, not destroyed.
    bool Participates() const;

protected:
    void InternalActivate() override;
    void InternalDeactivate() override;
    void InternalDestroy() override;

private:
    bool m_enabled = true;
    bool m_isTrigger = false;
    // Whether the physics list holds this collider: a copy starts unregistered.
    NotCopied<bool> m_registered{false};
};

}  // namespace VornicEngine
