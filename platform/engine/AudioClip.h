#pragma once
// VornicEngine::AudioClip: a sound asset as data: its sample rate, channel count and length, and its
// load state (a clip made in code is loaded; a loader may mark one as still loading or failed).
#include <cstdint>
#include <string>

#include "engine/Object.h"

namespace VornicEngine {

enum class AudioDataLoadState : int32_t { Unloaded = 0, Loading = 1, Loaded = 2, Failed = 3 };

class AudioClip : public Object {
    SYSTEM_TYPE(AudioClip, Object, "VornicEngine.AudioClip")
public:
    AudioClip(std::string name, int32_t frequency, int32_t channels, int32_t samples)
        : Object(std::move(name)), m_frequency(frequency), m_channels(channels), m_samples(samples) {}
    int32_t frequency() const { return m_frequency; }
    int32_t channels() const { return m_channels; }
    int32_t samples() const { return m_samples; }
    AudioDataLoadState loadState() const { return m_loadState; }
    void SetloadState(AudioDataLoadState state) { m_loadState = state; }
    // Seconds of sound; 0 for a clip without a sample rate.
    float length() const {
        return m_frequency > 0 ? static_cast<float>(m_samples) / static_cast<float>(m_frequency) : 0.0f;
    }

private:
    int32_t m_frequency;
    int32_t m_channels;
    int32_t m_samples;
    AudioDataLoadState m_loadState = AudioDataLoadState::Loaded;
};

}  // namespace VornicEngine
