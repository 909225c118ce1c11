/*
 * Stores the enabled flag before calling the change hook, so overrides see the new state; on an
 * inactive object the hook is skipped.
 */
#include "engine/Behaviour.h"

#include "engine/GameObject.h"

namespace VornicEngine {

void Behaviour::Setenabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (gameObject() != nullptr && gameObject()->activeInHierarchy() && IsAlive(this)) InternalEnabledChanged();
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && IsAlive(this) && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

}  // namespace VornicEngine
