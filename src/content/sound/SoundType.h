#pragma once
// SoundType: one sound category, a component on an object named after the category under the sound
// pool; the instances of the category are that object's children. It keeps the category's mute
// switch and how many of its sounds may play at once.

#include <cstdint>

#include "engine/core/MonoBehaviour.h"

class SoundType : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(SoundType, VornicEngine::MonoBehaviour, "SoundType")
    COMPONENT_COPY(SoundType)
public:
    bool m_mute = false;
    int32_t m_maxCount = 1;
};
