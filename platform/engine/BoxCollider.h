#pragma once
// VornicEngine::BoxCollider: a box-shaped collider (data only, see Collider).

#include "engine/Collider.h"

namespace VornicEngine {

class BoxCollider : public Collider {
    SYSTEM_TYPE(BoxCollider, Collider, "VornicEngine.BoxCollider")
    COMPONENT_COPY(BoxCollider)
public:
};

}  // namespace VornicEngine
