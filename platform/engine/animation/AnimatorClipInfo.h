#pragma once
// VornicEngine::AnimatorClipInfo: one clip an animator layer is playing and its blend weight, as
// the animator hands it out (a copy; the clip reads null once destroyed).

#include "engine/animation/AnimationClip.h"
#include "system/Boxed.h"
#include "system/Ref.h"

namespace VornicEngine {

struct AnimatorClipInfo {
    Ref<AnimationClip> m_clip;
    float weight = 0.0f;

    AnimationClip* clip() const { return IsAlive(m_clip) ? m_clip.Get() : nullptr; }
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::AnimatorClipInfo, "VornicEngine.AnimatorClipInfo");
