#pragma once
// GameSplashImage: draws the start-up logo in every GUI pass while it is enabled.
#include "engine/core/MonoBehaviour.h"

class GameSplashImage : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(GameSplashImage, VornicEngine::MonoBehaviour, "GameSplashImage")
    COMPONENT_COPY(GameSplashImage)

public:
    // The engine's immediate-mode GUI pass.
    void OnGUI();
};
