#pragma once
// AnimationContainer: a list of animation clips set in the authoring tools, delivered as a separate
// asset; an AnimationController adds them to a legacy animation component.

#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/MonoBehaviour.h"
#include "system/Ref.h"

class AnimationContainer : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(AnimationContainer, VornicEngine::MonoBehaviour, "AnimationContainer")
    COMPONENT_COPY(AnimationContainer)
public:
    std::vector<Ref<VornicEngine::AnimationClip>> animContainer;
};
