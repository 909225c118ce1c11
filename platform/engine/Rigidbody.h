#pragma once
// VornicEngine::Rigidbody: a body of the physics, as data (nothing is simulated): whether physics
// moves it (isKinematic) and whether it takes part in collisions (detectCollisions). A joint on the
// same object depends on it: removing the body alone while such a joint is there is refused, with
// an error, as the engine does; remove the joint first.

#include "engine/Component.h"

namespace VornicEngine {

class Rigidbody : public Component {
    SYSTEM_TYPE(Rigidbody, Component, "VornicEngine.Rigidbody")
    COMPONENT_COPY(Rigidbody)
public:
    bool isKinematic() const { return m_isKinematic; }
    void SetisKinematic(bool kinematic) { m_isKinematic = kinematic; }
    bool detectCollisions() const { return m_detectCollisions; }
    void SetdetectCollisions(bool detect) { m_detectCollisions = detect; }
    // Whether gravity would act on the body (kept as data).
    bool useGravity() const { return m_useGravity; }
    void SetuseGravity(bool use) { m_useGravity = use; }

protected:
    bool AllowDestroyAlone() const override;

private:
    bool m_isKinematic = false;
    bool m_detectCollisions = true;
    bool m_useGravity = true;
};

}  // namespace VornicEngine
