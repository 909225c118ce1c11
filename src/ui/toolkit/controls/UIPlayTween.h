#pragma once
// UIPlayTween: plays the tweens of one group on a target (and, with includeChildren, below it) when
// the chosen event arrives, counts those still running and reports once when the last finishes:
// "UIPlayTweenOnFinished" through the global hook, the `onFinished` list, then the legacy message.
// With `disableWhenFinished` the target is switched off once every tween of the group has stopped
// in that direction (at once when it has no tweens).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/tweens/PlayTrigger.h"
#include "ui/toolkit/tweens/UITweener.h"

class UIPlayTween : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIPlayTween, VornicEngine::MonoBehaviour, "UIPlayTween")
    COMPONENT_COPY(UIPlayTween)
public:
    UIPlayTween();

    static inline UIPlayTween* current = nullptr;

    Ref<VornicEngine::GameObject> tweenTarget;
    int32_t tweenGroup = 0;
    Trigger trigger = Trigger::OnClick;
    Direction playDirection = Direction::Forward;
    bool resetOnPlay = false;
    bool resetIfDisabled = false;
    EnableCondition ifDisabledOnPlay = EnableCondition::DoNothing;
    DisableCondition disableWhenFinished = DisableCondition::DoNotDisable;
    bool includeChildren = false;
    VornicEngine::NotCopied<EventDelegate::List> onFinished;
    Ref<VornicEngine::GameObject> eventReceiver;
    std::string callWhenFinished;

    void Play(bool forward);

    void OnHover(bool isOver);
    void OnPress(bool isPressed);
    void OnSelect(bool isSelected);
    void OnClick();
    void OnDoubleClick();
    void OnDragOver();
    void OnDragOut();
    void OnToggle();
    // The one-shot finish callback of each played tween.
    void OnFinished();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    VornicEngine::NotCopied<std::vector<Ref<UITweener>>> mTweens;
    VornicEngine::NotCopied<bool> mHasTweens = false;
    VornicEngine::NotCopied<bool> mStarted = false;
    VornicEngine::NotCopied<int32_t> mActive = 0;
    VornicEngine::NotCopied<bool> mActivated = false;
};
