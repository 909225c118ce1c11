#pragma once
// VornicEngine::AudioClip: a sound asset as data: its sample rate, channel count and length.
#include <cstdint>
#include <string>

#include "engine/Object.h"

namespace VornicEngine {

class AudioClip : public Object {
    SYSTEM_TYPE(AudioClip, Object, "VornicEngine.AudioClip")
public:
    AudioClip(std::string name, int32_t frequency, int32_t channels, int32_t samples)
        : Object(std::move(name)), m_frequency(frequency), m_channels(channels), m_samples(samples) {}
    int32_t frequency() const { return m_frequency; }
    int32_t channels() const { return m_channels; }
    int32_t samples() const { return m_samples; }
    // Seconds of sound; 0 for a clip without a sample rate.
    float length() const {
        return m_frequency > 0 ? static_cast<float>(m_samples) / static_cast<float>(m_frequency) : 0.0f;
    }

private:
    int32_t m_frequency;
    int32_t m_channels;
    int32_t m_samples;
};

}  // namespace VornicEngine
