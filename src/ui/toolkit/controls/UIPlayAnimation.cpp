/*
 * Turns interface events into clip playback on one animation or animator. Each handler filters its
 * event by the chosen trigger, mostly through PlayTriggers, and ends in Play, which picks the
 * direction and starts an ActiveAnimation. mActivated holds the last state played by the two-state
 * triggers, so a repeated report is dropped. When the clip ends, OnFinished runs the listeners
 * with `current` pointing at this component.
 */
#include "ui/toolkit/controls/UIPlayAnimation.h"

#include "engine/core/SendMessageOptions.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/controls/UIButton.h"
#include "ui/toolkit/controls/UIToggle.h"
#include "ui/toolkit/tweens/ActiveAnimation.h"

SYSTEM_TYPE_CREATABLE(UIPlayAnimation);

using VornicEngine::GameObject;
using VornicEngine::IsAlive;

UIPlayAnimation::UIPlayAnimation() {
    RegisterMessage<&UIPlayAnimation::OnHover>("OnHover");
    RegisterMessage<&UIPlayAnimation::OnPress>("OnPress");
    RegisterMessage<&UIPlayAnimation::OnSelect>("OnSelect");
    RegisterMessage<&UIPlayAnimation::OnClick>("OnClick");
    RegisterMessage<&UIPlayAnimation::OnDoubleClick>("OnDoubleClick");
    RegisterMessage<&UIPlayAnimation::OnDragOver>("OnDragOver");
    RegisterMessage<&UIPlayAnimation::OnDragOut>("OnDragOut");
    RegisterMessage<&UIPlayAnimation::OnDrop>("OnDrop");
}

bool UIPlayAnimation::ByOtherButton() { return UICamera::currentTouchID == -2 || UICamera::currentTouchID == -3; }

void UIPlayAnimation::Awake() {
    if (auto* button = GetComponent<UIButton>()) dragHighlight = button->dragHighlight;
    // With a usable listener list the legacy receiver is dropped, so that one finish is not
    // reported in two ways.
    if (IsAlive(eventReceiver) && EventDelegate::IsValid(&onFinished.get())) {
        eventReceiver = nullptr;
        callWhenFinished.clear();
    }
}

void UIPlayAnimation::Start() {
    mStarted = true;
    // A target set beforehand wins, and its component is not switched off here.
    if (IsAlive(target) || IsAlive(animator)) return;
    // The first animator below, else the first legacy animation; it no longer plays by itself.
    const auto animators = gameObject()->GetComponentsInChildren<VornicEngine::Animator>();
    if (!animators.empty()) {
        animator = Ref<VornicEngine::Animator>(animators.front());
        animator->Setenabled(false);
        return;
    }
    const auto animations = gameObject()->GetComponentsInChildren<VornicEngine::Animation>();
    if (!animations.empty()) {
        target = Ref<VornicEngine::Animation>(animations.front());
        target->Setenabled(false);
    }
}

void UIPlayAnimation::OnEnable() {
    // Before Start the target may not have been found yet, so the hover state is replayed on later
    // enables only.
    if (mStarted.get()) OnHover(UICamera::IsHighlighted(gameObject()));
    PlayTriggers::ActivatedByTouch(trigger, UICamera::currentTouch.Get(), gameObject(), mActivated.get());
    if (auto* toggle = GetComponent<UIToggle>()) {
        // Paired with the removal in OnDisable, so a disabled component does not stay on the
        // toggle's list.
        EventDelegate::Add(&toggle->onChange.get(), EventDelegate::Callback::Of<&UIPlayAnimation::OnToggle>(this));
    }
}

void UIPlayAnimation::OnDisable() {
    if (auto* toggle = GetComponent<UIToggle>()) {
        EventDelegate::Remove(&toggle->onChange.get(), EventDelegate::Callback::Of<&UIPlayAnimation::OnToggle>(this));
    }
}

void UIPlayAnimation::OnHover(bool isOver) {
    if (!enabled()) return;
    if (PlayTriggers::OnHover(trigger, isOver)) {
        // dualState makes Play skip a state it already holds; for one-way triggers the event plays
        // each time it passes the filter.
        Play(isOver, dualState());
    }
}

void UIPlayAnimation::OnPress(bool isPressed) {
    if (!enabled() || ByOtherButton()) return;
    if (PlayTriggers::OnPress(trigger, isPressed)) {
        Play(isPressed, dualState());
    }
}

void UIPlayAnimation::OnSelect(bool isSelected) {
    if (!enabled()) return;
    if (PlayTriggers::OnSelect(trigger, isSelected)) {
        Play(isSelected, dualState());
    }
}

void UIPlayAnimation::OnClick() {
    if (enabled() && !ByOtherButton() && trigger == Trigger::OnClick) Play(true, false);
}

void UIPlayAnimation::OnDoubleClick() {
    if (enabled() && !ByOtherButton() && trigger == Trigger::OnDoubleClick) Play(true, false);
}

void UIPlayAnimation::OnDragOver() {
    if (!enabled() || !dualState()) return;
    const UICamera::MouseOrTouch* touch = UICamera::currentTouch.Get();
    // Dragging back over the object that started the drag counts as pressing it again. Another
    // dragged object does so only with dragHighlight and the press trigger.
    if ((touch != nullptr && touch->dragged.Get() == gameObject()) || (dragHighlight && trigger == Trigger::OnPress)) {
        Play(true, true);
    }
}

void UIPlayAnimation::OnDragOut() {
    if (enabled() && dualState() && UICamera::hoveredObject() != gameObject()) Play(false, true);
}

void UIPlayAnimation::OnDrop(GameObject* /*go*/) {
    const UICamera::MouseOrTouch* touch = UICamera::currentTouch.Get();
    // A drop of another object ends the pressed look. If this object is the one being dragged,
    // nothing is played here.
    if (enabled() && trigger == Trigger::OnPress && (touch == nullptr || touch->dragged.Get() != gameObject())) {
        Play(false, true);
    }
}

void UIPlayAnimation::OnToggle() {
    // The toggle is known through UIToggle::current, so a call made while that is null does
    // nothing.
    UIToggle* toggle = UIToggle::current;
    if (!enabled() || toggle == nullptr) return;
    const bool on = toggle->value();
    if (PlayTriggers::OnActivate(trigger, on)) {
        Play(on, false);
    }
}

void UIPlayAnimation::Play(bool forward, bool onlyIfDifferent) {
    // Checked before mActivated changes, so a call without a target does not use up the state
    // change.
    if (!IsAlive(target) && !IsAlive(animator)) return;
    if (onlyIfDifferent) {
        // Calls that pass false neither read nor change mActivated. With true, the calls true,
        // true, false play twice: the second is dropped.
        if (mActivated.get() == forward) return;
        mActivated = forward;
    }
    if (clearSelection && UICamera::selectedObject() == gameObject()) UICamera::SetselectedObject(nullptr);
    // A negative event flips the direction by negating its number: 1 becomes -1, while 0 stays 0.
    const int32_t pd = -static_cast<int32_t>(playDirection);
    const Direction dir = forward ? playDirection : static_cast<Direction>(pd);
    // Keeps this component's memory valid while starting the clip runs other code.
    const Ref<UIPlayAnimation> self(this);
    ActiveAnimation* anim =
        IsAlive(target) ? ActiveAnimation::Play(target.Get(), clipName, dir, ifDisabledOnPlay, disableWhenFinished)
                        : ActiveAnimation::Play(animator.Get(), clipName, dir, ifDisabledOnPlay, disableWhenFinished);
    if (anim == nullptr) return;
    if (resetOnPlay) anim->Reset();
    if (!onFinished.get().empty()) {
        // Added as a one-shot, so each Play has to hook it again.
        EventDelegate::Add(&anim->onFinished.get(), EventDelegate::Callback::Of<&UIPlayAnimation::OnFinished>(this),
                           true);
    }
}

void UIPlayAnimation::OnFinished() {
    // `current` doubles as a guard: a finish that arrives while listeners are running is ignored,
    // also one from another UIPlayAnimation, since the field is static.
    if (current != nullptr) return;
    const Ref<UIPlayAnimation> self(this);
    current = this;
    EventDelegate::Execute(&onFinished.get());
    if (IsAlive(eventReceiver) && !callWhenFinished.empty()) {
        eventReceiver->SendMessage(callWhenFinished, this, VornicEngine::SendMessageOptions::DontRequireReceiver);
    }
    // The receiver is dropped after the first finish, so the legacy message goes out at most once
    // unless the field is set again.
    eventReceiver = nullptr;
    current = nullptr;
}
