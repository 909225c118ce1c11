/*
 * Starts a group of tweens in answer to an interface event and follows them until they stop. The
 * handlers filter by trigger and call Play, which collects the tweens, counts the matching ones in
 * mActive and hooks OnFinished to each. OnFinished counts down and reports at zero. Separately,
 * Update watches the collected list to decide whether the target is to be switched off. Play must
 * therefore refresh both the count and the list on each run.
 */
#include "ui/toolkit/controls/UIPlayTween.h"

#include "engine/core/SendMessageOptions.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/controls/UIToggle.h"
#include "ui/toolkit/core/FeskTools.h"

SYSTEM_TYPE_CREATABLE(UIPlayTween);

using VornicEngine::GameObject;
using VornicEngine::IsAlive;

UIPlayTween::UIPlayTween() {
    RegisterMessage<&UIPlayTween::OnHover>("OnHover");
    RegisterMessage<&UIPlayTween::OnPress>("OnPress");
    RegisterMessage<&UIPlayTween::OnSelect>("OnSelect");
    RegisterMessage<&UIPlayTween::OnClick>("OnClick");
    RegisterMessage<&UIPlayTween::OnDoubleClick>("OnDoubleClick");
    RegisterMessage<&UIPlayTween::OnDragOver>("OnDragOver");
    RegisterMessage<&UIPlayTween::OnDragOut>("OnDragOut");
}

void UIPlayTween::Awake() {
    // A usable listener list replaces the legacy receiver, so one finish is not reported in two
    // ways.
    if (IsAlive(eventReceiver) && EventDelegate::IsValid(&onFinished.get())) {
        eventReceiver = nullptr;
        callWhenFinished.clear();
    }
}

void UIPlayTween::Start() {
    mStarted = true;
    // With no target set, the component's own object is tweened.
    if (!IsAlive(tweenTarget)) tweenTarget = Ref<GameObject>(gameObject());
}

void UIPlayTween::OnEnable() {
    // Skipped before Start, which is where a missing target is filled in.
    if (mStarted.get()) OnHover(UICamera::IsHighlighted(gameObject()));
    PlayTriggers::ActivatedByTouch(trigger, UICamera::currentTouch.Get(), gameObject(), mActivated.get());
    if (auto* toggle = GetComponent<UIToggle>()) {
        EventDelegate::Add(&toggle->onChange.get(), EventDelegate::Callback::Of<&UIPlayTween::OnToggle>(this));
    }
}

void UIPlayTween::OnDisable() {
    if (auto* toggle = GetComponent<UIToggle>()) {
        EventDelegate::Remove(&toggle->onChange.get(), EventDelegate::Callback::Of<&UIPlayTween::OnToggle>(this));
    }
}

void UIPlayTween::OnHover(bool isOver) {
    if (!enabled()) return;
    if (PlayTriggers::OnHover(trigger, isOver)) {
        // Set only for the two-state hover trigger. OnDragOut relies on it to know whether there
        // is a played state to undo.
        mActivated = isOver && trigger == Trigger::OnHover;
        Play(isOver);
    }
}

void UIPlayTween::OnPress(bool isPressed) {
    if (!enabled()) return;
    if (PlayTriggers::OnPress(trigger, isPressed)) {
        mActivated = isPressed && trigger == Trigger::OnPress;
        Play(isPressed);
    }
}

void UIPlayTween::OnSelect(bool isSelected) {
    if (!enabled()) return;
    if (PlayTriggers::OnSelect(trigger, isSelected)) {
        mActivated = isSelected && trigger == Trigger::OnSelect;
        Play(isSelected);
    }
}

void UIPlayTween::OnClick() {
    if (enabled() && trigger == Trigger::OnClick) Play(true);
}

void UIPlayTween::OnDoubleClick() {
    if (enabled() && trigger == Trigger::OnDoubleClick) Play(true);
}

void UIPlayTween::OnDragOver() {
    // A drag over the object counts as hovering it; OnHover makes the enabled check.
    if (trigger == Trigger::OnHover) OnHover(true);
}

void UIPlayTween::OnDragOut() {
    if (enabled() && mActivated.get()) {
        // Cleared first, so a second drag-out plays nothing.
        mActivated = false;
        Play(false);
    }
}

void UIPlayTween::OnToggle() {
    UIToggle* toggle = UIToggle::current;
    if (!enabled() || toggle == nullptr) return;
    const bool on = toggle->value();
    if (PlayTriggers::OnActivate(trigger, on)) {
        Play(on);
    }
}

void UIPlayTween::Update() {
    // Play sets mHasTweens and the end of this method clears it, so the list is examined only
    // after a Play.
    if (disableWhenFinished == DisableCondition::DoNotDisable || !mHasTweens.get()) return;
    bool isFinished = true;
    bool properDirection = true;
    for (const Ref<UITweener>& tw : mTweens.get()) {
        if (!IsAlive(tw) || tw->tweenGroup != tweenGroup) continue;
        if (tw->enabled()) {
            // One tween still running settles it for this frame; the directions are judged once
            // the whole group has stopped.
            isFinished = false;
            break;
        }
        // Both enums are compared by number, so one tween that ended the other way keeps the
        // target active.
        if (static_cast<int32_t>(tw->direction()) != static_cast<int32_t>(disableWhenFinished)) properDirection = false;
    }
    if (!isFinished) return;
    if (properDirection && IsAlive(tweenTarget)) FeskTools::SetActive(tweenTarget.Get(), false);
    // Cleared even if the target stays on, so the outcome of one Play is judged once.
    mTweens.get().clear();
    mHasTweens = false;
}

void UIPlayTween::Play(bool forward) {
    mActive = 0;
    const Ref<UIPlayTween> self(this);  // a tween's start may run code that destroys the trigger
    Ref<GameObject> go = IsAlive(tweenTarget) ? tweenTarget : Ref<GameObject>(gameObject());
    if (!go->activeInHierarchy()) {
        // An inactive target is played only if the condition says to enable it first.
        if (ifDisabledOnPlay != EnableCondition::EnableThenPlay) return;
        FeskTools::SetActive(go.Get(), true);
    }
    std::vector<UITweener*> found =
        includeChildren ? go->GetComponentsInChildren<UITweener>(true) : go->GetComponents<UITweener>();
    mTweens.get().clear();
    for (UITweener* tw : found) mTweens.get().emplace_back(tw);
    mHasTweens = true;
    if (mTweens.get().empty()) {
        if (disableWhenFinished != DisableCondition::DoNotDisable && IsAlive(tweenTarget)) {
            FeskTools::SetActive(tweenTarget.Get(), false);
        }
        return;
    }
    bool activated = false;
    // Reverse swaps the meaning of the event: a click, which passes true, plays backwards, and a
    // hover-out, which passes false, plays forwards.
    if (playDirection == Direction::Reverse) forward = !forward;
    const EventDelegate::Callback finished = EventDelegate::Callback::Of<&UIPlayTween::OnFinished>(this);
    // A copy: a tween's start may change what the list holds.
    const std::vector<Ref<UITweener>> tweens = mTweens.get();
    for (const Ref<UITweener>& tw : tweens) {
        if (!IsAlive(tw) || tw->tweenGroup != tweenGroup) continue;
        // The object can still be inactive here, for instance when an earlier tween's start
        // switched it off. One attempt is made for each Play.
        if (!activated && !go->activeInHierarchy()) {
            activated = true;
            FeskTools::SetActive(go.Get(), true);
        }
        // Counted before the tween starts, so a finish reported during its start has something to
        // count down from.
        mActive += 1;
        if (playDirection == Direction::Toggle) {
            tw->AddOnFinished(finished, true);
            tw->Toggle();
        } else {
            if (resetOnPlay || (resetIfDisabled && !tw->enabled())) {
                // This Play sets the direction, so that the reset goes to the beginning of that
                // direction. The finish callback is added only after the reset.
                tw->Play(forward);
                tw->ResetToBeginning();
            }
            // Hooked before Play, so a tween that finishes at once is still reported.
            tw->AddOnFinished(finished, true);
            tw->Play(forward);
        }
    }
}

void UIPlayTween::OnFinished() {
    // With three tweens the count goes 2, 1, 0 and only the last call goes on. The count drops
    // even while another report is running, because it comes first in the condition.
    if (--mActive.get() != 0 || current != nullptr) return;
    const Ref<UIPlayTween> self(this);
    current = this;
    if (UICamera::useGlobalNotify()) UICamera::Notify(gameObject(), "UIPlayTweenOnFinished", this);
    EventDelegate::Execute(&onFinished.get());
    if (IsAlive(eventReceiver) && !callWhenFinished.empty()) {
        eventReceiver->SendMessage(callWhenFinished, this, VornicEngine::SendMessageOptions::DontRequireReceiver);
    }
    // Dropping the receiver limits the legacy message to the first completed run.
    eventReceiver = nullptr;
    current = nullptr;
}
