#pragma once
// VornicEngine::Behaviour: a component that can be switched on and off.

#include "engine/Component.h"

namespace VornicEngine {

class Behaviour : public Component {
    SYSTEM_TYPE(Behaviour, Component, "VornicEngine.Behaviour")
public:
    Behaviour() = default;
    // A copy keeps the enabled flag; it is switched on and off only once it is on an object.
    Behaviour(const Behaviour&) = default;

    bool enabled() const { return m_enabled; }
    void Setenabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

private:
    bool m_enabled = true;
};

}  // namespace VornicEngine
