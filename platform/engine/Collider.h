#pragma once
// VornicEngine::Collider: the base of the collider shapes, as data (no collisions are computed):
// a collider can be switched off with its enabled flag.

#include "engine/Component.h"

namespace VornicEngine {

class Collider : public Component {
    SYSTEM_TYPE(Collider, Component, "VornicEngine.Collider")
    COMPONENT_COPY(Collider)
public:
    bool enabled() const { return m_enabled; }
    void Setenabled(bool enabled) { m_enabled = enabled; }

private:
    bool m_enabled = true;
};

}  // namespace VornicEngine
