#pragma once
// UISoundVolume: binds the slider on its object to the toolkit's global UI sound volume: on wake
// the slider shows the volume, and every change of the slider sets it.

#include "engine/core/MonoBehaviour.h"

class UISoundVolume : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UISoundVolume, VornicEngine::MonoBehaviour, "UISoundVolume")
    COMPONENT_COPY(UISoundVolume)
public:
    // Sets the volume from the bar whose callbacks are running.
    void OnChange();

protected:
    void Awake() override;
};
