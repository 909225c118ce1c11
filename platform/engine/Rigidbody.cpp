#include "engine/Rigidbody.h"

#include "engine/CharacterJoint.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

// A bundle template may name this component by type alone.
SYSTEM_TYPE_CREATABLE(VornicEngine::Rigidbody);

namespace VornicEngine {

bool Rigidbody::AllowDestroyAlone() const {
    const GameObject* go = gameObject();
    if (go == nullptr) return true;
    for (const CharacterJoint* joint : go->GetComponents<CharacterJoint>()) {
        if (IsAlive(joint)) {
            Debug::LogError("Can't remove Rigidbody because CharacterJoint depends on it");
            return false;
        }
    }
    return true;
}

}  // namespace VornicEngine
