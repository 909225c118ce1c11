#pragma once
// ActiveAnimation: plays a keyframe clip of a legacy animation or an animator forwards or
// backwards on unscaled time, and reports its end once per play: the `onFinished` list, then the
// legacy message; after the direction named by its disable condition it switches its object off.
// The static Play starters add it to the animated object when missing.

#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/tweens/PlayTrigger.h"
#include "ui/toolkit/tweens/UITweener.h"

class ActiveAnimation : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ActiveAnimation, VornicEngine::MonoBehaviour, "ActiveAnimation")
    COMPONENT_COPY(ActiveAnimation)
public:
    static inline ActiveAnimation* current = nullptr;

    VornicEngine::NotCopied<EventDelegate::List> onFinished;
    Ref<VornicEngine::GameObject> eventReceiver;
    std::string callWhenFinished;

    bool isPlaying() const;
    // The animator's current state time on layer 0, clamped to 0..1; 0 without an animator.
    float playbackTime() const;
    void Play(const std::string& clipName, Direction playDirection);
    void Finish();
    void Reset();

    static ActiveAnimation* Play(VornicEngine::Animation* anim, const std::string& clipName, Direction playDirection,
                                 EnableCondition enableBeforePlay, DisableCondition disableCondition);
    static ActiveAnimation* Play(VornicEngine::Animation* anim, const std::string& clipName, Direction playDirection) {
        return Play(anim, clipName, playDirection, EnableCondition::DoNothing, DisableCondition::DoNotDisable);
    }
    static ActiveAnimation* Play(VornicEngine::Animation* anim, Direction playDirection) {
        return Play(anim, std::string(), playDirection);
    }
    static ActiveAnimation* Play(VornicEngine::Animator* anim, const std::string& clipName, Direction playDirection,
                                 EnableCondition enableBeforePlay, DisableCondition disableCondition);

protected:
    void Start() override;
    void Update() override;

private:
    void FinishStep();
    static void Enable(VornicEngine::GameObject* go);

    VornicEngine::NotCopied<Ref<VornicEngine::Animation>> mAnim;
    Direction mLastDirection = Direction::Toggle;
    Direction mDisableDirection = Direction::Toggle;
    VornicEngine::NotCopied<bool> mNotify = false;
    VornicEngine::NotCopied<Ref<VornicEngine::Animator>> mAnimator;
    std::string mClip;
};
