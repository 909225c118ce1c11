/*
 * Warns on enable when a scene object carries more than one WEventBase, subclasses included; both
 * components stay in place.
 */
#include "content/drama/WEventBase.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace RQK {

SYSTEM_TYPE_CREATABLE(WEventBase);

void WEventBase::OnEnable() {
    if (gameObject()->GetComponents<WEventBase>().size() > 1) {
        VornicEngine::Debug::LogWarning("More than 1 WEventBase exists: " + gameObject()->name());
    }
}

}  // namespace RQK
