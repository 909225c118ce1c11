/*
 * Tints a target widget according to the button's state. The input handlers map hover, press and
 * drag to a state, SetState filters out repeats, and UpdateColor starts a colour tween towards
 * that state's colour. Initialization is lazy: whichever entry point comes first runs the virtual
 * OnInit, which reads the widget's own colour as the default.
 */
#include "ui/toolkit/controls/UIButtonColor.h"

#include "engine/core/InstantiateMap.h"
#include "ui/toolkit/tweens/TweenColor.h"

SYSTEM_TYPE_CREATABLE(UIButtonColor);

void UIButtonColor::OnInit() {
    mInitDone = true;
    if (!VornicEngine::IsAlive(tweenTarget)) return;
    if (const UIWidget* widget = tweenTarget->GetComponent<UIWidget>()) {
        mDefaultColor = widget->color();
    } else {
        tweenTarget = Ref<VornicEngine::GameObject>();
        // Without a widget there is nothing to tint: the target is dropped and the flag lowered,
        // so a later call tries again, for example after a new target is assigned.
        mInitDone = false;
    }
    mStartingColor = mDefaultColor;
}

VornicEngine::Color UIButtonColor::defaultColor() {
    if (!mInitDone.get()) OnInit();
    return mDefaultColor;
}

void UIButtonColor::SetdefaultColor(const VornicEngine::Color& value) {
    if (!mInitDone.get()) OnInit();
    mDefaultColor = value;
    const State previous = mState;
    // Pretending to be Disabled makes SetState see a change and start a tween to the new default.
    // If the button really is Disabled, SetState returns early, which is fine because that colour
    // does not depend on the default.
    mState = State::Disabled;
    SetState(previous, false);
}

void UIButtonColor::SetState(State state, bool instant) {
    if (!mInitDone.get()) {
        mInitDone = true;
        OnInit();
    }
    // Repeated messages for the same state must not restart the tween.
    if (mState == state) return;
    mState = state;
    UpdateColor(instant);
}

void UIButtonColor::UpdateColor(bool instant) {
    if (!VornicEngine::IsAlive(tweenTarget)) return;
    VornicEngine::Color color = mDefaultColor;
    switch (mState) {
        case State::Hover:
            color = hover;
            break;
        case State::Pressed:
            color = pressed;
            break;
        case State::Disabled:
            color = disabledColor;
            break;
        case State::Normal:
            break;
    }
    TweenColor* tween = TweenColor::Begin(tweenTarget.Get(), duration, color);
    // An instant change still goes through the tween: it jumps to the end value and is then
    // stopped.
    if (tween != nullptr && instant) {
        tween->Setvalue(tween->to);
        tween->Setenabled(false);
    }
}

void UIButtonColor::OnHover(bool isOver) {
    // A disabled button ignores pointer messages, so it keeps its disabled tint.
    if (isEnabled() && VornicEngine::IsAlive(tweenTarget)) SetState(isOver ? State::Hover : State::Normal, false);
}

void UIButtonColor::OnPress(bool isPressed) {
    if (isEnabled() && VornicEngine::IsAlive(tweenTarget)) SetState(isPressed ? State::Pressed : State::Normal, false);
}

void UIButtonColor::OnDragOver() {
    if (isEnabled() && VornicEngine::IsAlive(tweenTarget)) SetState(State::Pressed, false);
}

void UIButtonColor::OnDragOut() {
    if (isEnabled() && VornicEngine::IsAlive(tweenTarget)) SetState(State::Normal, false);
}

void UIButtonColor::Start() {
    if (!mInitDone.get()) OnInit();
    // Applied instantly, so a button that starts disabled does not fade into its tint.
    if (!isEnabled()) SetState(State::Disabled, true);
}

void UIButtonColor::OnDisable() {
    if (mInitDone.get() && mState != State::Normal) SetState(State::Normal, true);
    if (!VornicEngine::IsAlive(tweenTarget)) return;
    // Needed even when the state is already Normal: a fade back from hover may be halfway, and
    // this finishes it at the default colour.
    if (auto* tween = tweenTarget->GetComponent<TweenColor>()) {
        tween->Setvalue(mDefaultColor);
        tween->Setenabled(false);
    }
}

void UIButtonColor::RemapReferences(const VornicEngine::InstantiateMap& map) {
    UIWidgetContainer::RemapReferences(map);
    // The target goes through the map after the base class has remapped its own references.
    tweenTarget = map.Map(tweenTarget);
}
