#pragma once
// VornicEngine::AudioMixerGroup: one named group of an audio mixer; sound sources route into it.
#include <string>

#include "engine/core/Object.h"

namespace VornicEngine {

class AudioMixer;

class AudioMixerGroup : public Object {
    SYSTEM_TYPE(AudioMixerGroup, Object, "VornicEngine.AudioMixerGroup")
public:
    AudioMixerGroup(std::string name, AudioMixer* mixer) : Object(std::move(name)), m_audioMixer(mixer) {}
    // Non-owning back link to the mixer that holds this group; null once the mixer is gone.
    AudioMixer* audioMixer() const { return m_audioMixer; }

private:
    friend class AudioMixer;
    AudioMixer* m_audioMixer;
};

}  // namespace VornicEngine
