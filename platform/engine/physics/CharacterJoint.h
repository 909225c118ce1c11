#pragma once
// VornicEngine::CharacterJoint: a ragdoll joint between the rigid body of its own object and a
// connected body (none: fixed to the world), as data; nothing is simulated. While it exists, the
// rigid body of its object cannot be removed alone (see Rigidbody).

#include "engine/core/Component.h"
#include "engine/core/InstantiateMap.h"
#include "engine/physics/Rigidbody.h"
#include "system/Ref.h"

namespace VornicEngine {

class CharacterJoint : public Component {
    SYSTEM_TYPE(CharacterJoint, Component, "VornicEngine.CharacterJoint")
    COMPONENT_COPY(CharacterJoint)
public:
    // Null when none is set or the body was destroyed.
    Rigidbody* connectedBody() const { return IsAlive(m_connectedBody) ? m_connectedBody.Get() : nullptr; }
    void SetconnectedBody(Rigidbody* body) { m_connectedBody = Ref<Rigidbody>(body); }

    // A body inside the copied tree becomes its copy.
    void RemapReferences(const InstantiateMap& map) override { m_connectedBody = map.Map(m_connectedBody); }

private:
    Ref<Rigidbody> m_connectedBody;
};

}  // namespace VornicEngine
