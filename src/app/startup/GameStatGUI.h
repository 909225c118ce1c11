#pragma once
// GameStatGUI: draws the bootstrap's statistics overlay (frames per second, extra lines, memory
// lines, debug text) in every GUI pass while it is enabled.
#include "engine/core/MonoBehaviour.h"

class GameStatGUI : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(GameStatGUI, VornicEngine::MonoBehaviour, "GameStatGUI")
    COMPONENT_COPY(GameStatGUI)

public:
    // The engine's immediate-mode GUI pass.
    void OnGUI();
};
