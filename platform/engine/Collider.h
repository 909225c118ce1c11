#pragma once
// VornicEngine::Collider: the base of the collider shapes, as data (no collisions are computed):
// a collider can be switched off with its enabled flag.

#include "engine/Component.h"

namespace VornicEngine {

class Collider : public Component {
    SYSTEM_TYPE(Collider, Component, "VornicEngine.Collider")
public:
    bool enabled() const { return m_enabled; }
    void Setenabled(bool enabled) { m_enabled = enabled; }

protected:
    // A new collider of kind T with this one's settings (the copy of a shape kind).
    template <typename T>
    Ref<Component> CloneAs() const {
        auto copy = MakeRef<T>();
        copy->m_enabled = m_enabled;
        return copy;
    }

private:
    bool m_enabled = true;
};

}  // namespace VornicEngine
