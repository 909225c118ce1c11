#pragma once
// VornicEngine::Rigidbody2D: a body of the 2D physics, as data (nothing is simulated): whether
// physics moves it (isKinematic).

#include "engine/core/Component.h"

namespace VornicEngine {

class Rigidbody2D : public Component {
    SYSTEM_TYPE(Rigidbody2D, Component, "VornicEngine.Rigidbody2D")
    COMPONENT_COPY(Rigidbody2D)
public:
    bool isKinematic() const { return m_isKinematic; }
    void SetisKinematic(bool kinematic) { m_isKinematic = kinematic; }

private:
    bool m_isKinematic = false;
};

}  // namespace VornicEngine
