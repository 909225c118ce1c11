/*
 * Makes clips that own their samples and copies floats in and out of them. Create sizes the buffer
 * to length times channels. GetData and SetData then use it as a ring, and both refuse a clip
 * whose buffer is empty.
 */
#include "engine/audio/AudioClip.h"

namespace VornicEngine {

Ref<AudioClip> AudioClip::Create(std::string name, int32_t lengthSamples, int32_t channels, int32_t frequency, bool) {
    if (lengthSamples <= 0 || channels <= 0 || frequency <= 0) return nullptr;
    // Multiplied in 64 bits, since the product of two int32 values can overflow 32.
    if (static_cast<int64_t>(lengthSamples) * channels > (int64_t{1} << 28)) return nullptr;
    auto clip = MakeRef<AudioClip>(std::move(name), frequency, channels, lengthSamples);
    clip->m_data.assign(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.0f);
    return clip;
}

bool AudioClip::GetData(std::span<float> data, int32_t offsetSamples) const {
    if (m_data.empty() || offsetSamples < 0) return false;
    const size_t total = m_data.size();
    // The offset counts samples per channel, the index single floats: with 4 stereo samples (total
    // 8), offset 3 starts at 6, and four values come from 6, 7, 0 and 1.
    size_t at = static_cast<size_t>(offsetSamples) * static_cast<size_t>(m_channels) % total;
    for (float& v : data) {
        v = m_data[at];
        at = at + 1 == total ? 0 : at + 1;
    }
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int32_t offsetSamples) {
    // Data no longer than the buffer means that no slot is written twice in one call.
    if (m_data.empty() || offsetSamples < 0 || data.size() > m_data.size()) return false;
    const size_t total = m_data.size();
    size_t at = static_cast<size_t>(offsetSamples) * static_cast<size_t>(m_channels) % total;
    for (const float v : data) {
        m_data[at] = v;
        at = at + 1 == total ? 0 : at + 1;
    }
    return true;
}

}  // namespace VornicEngine
