#pragma once
// VornicEngine::AudioListener: marks the object that hears the scene's sounds. Data only: there
// is no audio output, so it mixes nothing.

#include "engine/core/Behaviour.h"

namespace VornicEngine {

class AudioListener : public Behaviour {
    SYSTEM_TYPE(AudioListener, Behaviour, "VornicEngine.AudioListener")
    COMPONENT_COPY(AudioListener)
};

}  // namespace VornicEngine
