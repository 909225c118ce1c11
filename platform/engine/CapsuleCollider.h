#pragma once
// VornicEngine::CapsuleCollider: a capsule-shaped collider (data only, see Collider).

#include "engine/Collider.h"

namespace VornicEngine {

class CapsuleCollider : public Collider {
    SYSTEM_TYPE(CapsuleCollider, Collider, "VornicEngine.CapsuleCollider")
    COMPONENT_COPY(CapsuleCollider)
public:
};

}  // namespace VornicEngine
