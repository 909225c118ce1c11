#pragma once
// UIPlayAnimation: plays a keyframe clip through ActiveAnimation (on a legacy animation, else an
// animator) when its event arrives, in `playDirection` for a positive event and backwards for a
// negative one; the two-state triggers (hover, press) ignore a repeat of the state they are in. Its
// `onFinished` list runs once the clip ends (no global event). The right and middle mouse buttons
// play nothing.

#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/tweens/PlayTrigger.h"
#include "ui/toolkit/tweens/UITweener.h"

class UIPlayAnimation : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIPlayAnimation, VornicEngine::MonoBehaviour, "UIPlayAnimation")
    COMPONENT_COPY(UIPlayAnimation)
public:
    UIPlayAnimation();

    static inline UIPlayAnimation* current = nullptr;

    Ref<VornicEngine::Animation> target;
    Ref<VornicEngine::Animator> animator;
    std::string clipName;
    Trigger trigger = Trigger::OnClick;
    Direction playDirection = Direction::Forward;
    bool resetOnPlay = false;
    bool clearSelection = false;
    EnableCondition ifDisabledOnPlay = EnableCondition::DoNothing;
    DisableCondition disableWhenFinished = DisableCondition::DoNotDisable;
    VornicEngine::NotCopied<EventDelegate::List> onFinished;
    Ref<VornicEngine::GameObject> eventReceiver;
    std::string callWhenFinished;
    bool dragHighlight = false;

    bool dualState() const { return trigger == Trigger::OnHover || trigger == Trigger::OnPress; }
    void Play(bool forward) { Play(forward, false); }
    void Play(bool forward, bool onlyIfDifferent);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }

    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool isSelected);
    void OnClick();
    void OnDoubleClick();
    void OnDragOver();
    void OnDragOut();
    void OnDrop(VornicEngine::GameObject* go);
    void OnToggle();
    void OnFinished();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool ByOtherButton();

    VornicEngine::NotCopied<bool> mStarted = false;
    VornicEngine::NotCopied<bool> mActivated = false;
};
