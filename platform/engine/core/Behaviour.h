#pragma once
// VornicEngine::Behaviour: a component that can be switched on and off.

#include "engine/core/Component.h"

namespace VornicEngine {

class Behaviour : public Component {
    SYSTEM_TYPE(Behaviour, Component, "VornicEngine.Behaviour")
public:
    Behaviour() { SetKindFlag(kEnabled, true); }
    // A copy keeps the enabled flag; it is switched on and off only once it is on an object.
    Behaviour(const Behaviour& other) : Component(other) { SetKindFlag(kEnabled, other.enabled()); }

    bool enabled() const { return KindFlag(kEnabled); }
    void Setenabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed. (Inline: the UI's passes
    // ask it of every widget; the object's state is read from the flag it keeps on the behaviour.)
    bool isActiveAndEnabled() const {
        constexpr uint8_t both = kEnabled | kOnActiveObject;
        return (m_kindFlags & both) == both && IsAlive(this);
    }

protected:
    // The enabled flag is the first of Component's kind flags.
    static constexpr uint8_t kEnabled = 1 << 0;
};

}  // namespace VornicEngine
