#pragma once
// VornicEngine::AudioMixer: a mixer asset with its named groups.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Object.h"

namespace VornicEngine {

class AudioMixer : public Object {
    SYSTEM_TYPE(AudioMixer, Object, "VornicEngine.AudioMixer")
public:
    AudioMixer(std::string name, const std::vector<std::string>& groupNames) : Object(std::move(name)) {
        for (const std::string& group : groupNames) m_groups.push_back(MakeRef<AudioMixerGroup>(group, this));
    }
    // The groups whose name contains `subPath` (all of them for an empty text), in stored order.
    std::vector<Ref<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const {
        std::vector<Ref<AudioMixerGroup>> found;
        for (const auto& group : m_groups) {
            if (group->name().find(subPath) != std::string::npos) found.push_back(group);
        }
        return found;
    }
    const std::vector<Ref<AudioMixerGroup>>& groups() const { return m_groups; }

    // Groups kept by others outlive the mixer: their back link is cut when it goes.
    ~AudioMixer() override {
        for (const auto& group : m_groups) group->m_audioMixer = nullptr;
    }

private:
    std::vector<Ref<AudioMixerGroup>> m_groups;
};

}  // namespace VornicEngine
