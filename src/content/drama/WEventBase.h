#pragma once
// RQK::WEventBase: the common base component of drama events, paths and path points. It has no data;
// when it is enabled it warns if its scene object carries another one, since a scene object holds at
// most one event, path or path point.
#include "engine/core/MonoBehaviour.h"

namespace RQK {

class WEventBase : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(WEventBase, VornicEngine::MonoBehaviour, "RQK.WEventBase")
    COMPONENT_COPY(WEventBase)
protected:
    void OnEnable() override;
};

}  // namespace RQK
