#pragma once
// SkyBoxBehavior: keeps a sky-box mesh centred on the main camera and just inside its far clip
// plane, every late frame while the main camera exists and is enabled.

#include "engine/core/MonoBehaviour.h"

class SkyBoxBehavior : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(SkyBoxBehavior, VornicEngine::MonoBehaviour, "SkyBoxBehavior")
    COMPONENT_COPY(SkyBoxBehavior)
protected:
    void LateUpdate() override;
};
