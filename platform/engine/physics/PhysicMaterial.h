#pragma once
// VornicEngine::PhysicMaterial: the surface of a collider, as data: friction and bounciness. Nothing
// is simulated, so nothing reads them but the scripts.

#include <string>

#include "engine/core/Object.h"

namespace VornicEngine {

class PhysicMaterial : public Object {
    SYSTEM_TYPE(PhysicMaterial, Object, "VornicEngine.PhysicMaterial")
public:
    explicit PhysicMaterial(std::string name = "") : Object(std::move(name)) {}

    float dynamicFriction() const { return m_dynamicFriction; }
    void SetdynamicFriction(float v) { m_dynamicFriction = v; }
    float staticFriction() const { return m_staticFriction; }
    void SetstaticFriction(float v) { m_staticFriction = v; }
    float bounciness() const { return m_bounciness; }
    void Setbounciness(float v) { m_bounciness = v; }

private:
    float m_dynamicFriction = 0.6f;
    float m_staticFriction = 0.6f;
    float m_bounciness = 0.0f;
};

}  // namespace VornicEngine
