#pragma once
// UISelfDestory: destroys its object once it has been enabled for _LifeTime seconds of game time
// (never by time for a lifetime of 0 or less); disabling the component destroys the object too.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

class UISelfDestory : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UISelfDestory, VornicEngine::MonoBehaviour, "UISelfDestory")
    COMPONENT_COPY(UISelfDestory)
public:
    float _LifeTime = 1.0f;
    VornicEngine::NotCopied<float> _BornTime = 0.0f;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};
