/*
 * Flips a behaviour's enabled flag and reports real changes.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"

namespace VornicEngine {

void Behaviour::Setenabled(bool enabled) {
    if (this->enabled() == enabled) return;
    // Stored first, so enabled() already gives the new value inside InternalEnabledChanged.
    SetKindFlag(kEnabled, enabled);
    if (gameObject() != nullptr && gameObject()->activeInHierarchy() && IsAlive(this)) InternalEnabledChanged();
}

}  // namespace VornicEngine
