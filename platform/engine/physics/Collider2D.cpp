/*
 * Keeps this collider in the shared Physics2D list at most once while it is active, with
 * m_registered mirroring membership so that repeated activation or deactivation changes nothing.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"

namespace VornicEngine {

// The list holds plain pointers, so a collider still registered must leave it here.
Collider2D::~Collider2D() {
    if (m_registered) std::erase(Physics2D::Colliders(), this);
}

bool Collider2D::OverlapPoint(const Vector2&) const { return false; }

bool Collider2D::Participates() const {
    const GameObject* go = gameObject();
    return m_enabled && IsAlive(this) && go != nullptr && go->activeInHierarchy();
}

void Collider2D::InternalActivate() {
    if (!m_registered) Physics2D::Colliders().push_back(this);
    m_registered = true;
}

void Collider2D::InternalDeactivate() {
    if (m_registered) std::erase(Physics2D::Colliders(), this);
    m_registered = false;
}

void Collider2D::InternalDestroy() { InternalDeactivate(); }

}  // namespace VornicEngine
