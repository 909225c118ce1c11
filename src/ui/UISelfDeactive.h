#pragma once
// UISelfDeactive: deactivates its object once it has been enabled for _LifeTime seconds of game
// time (at its first frame for a lifetime of 0 or less); disabling the component deactivates the
// object too.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

class UISelfDeactive : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UISelfDeactive, VornicEngine::MonoBehaviour, "UISelfDeactive")
    COMPONENT_COPY(UISelfDeactive)
public:
    float _LifeTime = 1.0f;
    VornicEngine::NotCopied<float> _BornTime = 0.0f;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};
