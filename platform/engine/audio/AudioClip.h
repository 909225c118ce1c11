#pragma once
// VornicEngine::AudioClip: a sound asset as data: its sample rate, channel count and length, and its
// load state (a clip made in code is loaded; a loader may mark one as still loading or failed). A
// clip made with Create also holds its samples (interleaved floats), which GetData and SetData read
// and write; a clip loaded from a bundle holds none.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "system/Ref.h"

#include "engine/core/Object.h"

namespace VornicEngine {

enum class AudioDataLoadState : int32_t { Unloaded = 0, Loading = 1, Loaded = 2, Failed = 3 };

class AudioClip : public Object {
    SYSTEM_TYPE(AudioClip, Object, "VornicEngine.AudioClip")
public:
    AudioClip(std::string name, int32_t frequency, int32_t channels, int32_t samples)
        : Object(std::move(name)), m_frequency(frequency), m_channels(channels), m_samples(samples) {}
    // A clip of that many samples per channel, silent; null for a size, channel count or rate that
    // is not positive (or too large: more than 2^28 samples in all).
    static Ref<AudioClip> Create(std::string name, int32_t lengthSamples, int32_t channels, int32_t frequency,
                                 bool stream);
    // Copies samples from `offsetSamples` on into `data` (wrapping at the end); false without data.
    bool GetData(std::span<float> data, int32_t offsetSamples) const;
    // Writes `data` from `offsetSamples` on (wrapping at the end); false without data or when it
    // holds more samples than the clip.
    bool SetData(std::span<const float> data, int32_t offsetSamples);

    int32_t frequency() const { return m_frequency; }
    int32_t channels() const { return m_channels; }
    int32_t samples() const { return m_samples; }
    AudioDataLoadState loadState() const { return m_loadState; }
    void SetloadState(AudioDataLoadState state) { m_loadState = state; }
    // Its data is loaded.
    bool isReadyToPlay() const { return m_loadState == AudioDataLoadState::Loaded; }
    // Seconds of sound; 0 for a clip without a sample rate.
    float length() const {
        return m_frequency > 0 ? static_cast<float>(m_samples) / static_cast<float>(m_frequency) : 0.0f;
    }

private:
    std::vector<float> m_data;
    int32_t m_frequency;
    int32_t m_channels;
    int32_t m_samples;
    AudioDataLoadState m_loadState = AudioDataLoadState::Loaded;
};

}  // namespace VornicEngine
