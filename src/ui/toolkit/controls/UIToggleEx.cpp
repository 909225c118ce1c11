/*
 * Runs a check box or radio button that shows its state with two sprites of opposite alpha. Clicks
 * and Setvalue lead to Set, which switches off the rest of the group, stores the state, fades the
 * sprites, announces the change and then plays the animation. Before Start, Set only records the
 * state and paints the sprites. Toggles share `list` for group lookups and `current` to keep
 * announcements from nesting.
 */
#include "ui/toolkit/controls/UIToggleEx.h"

#include "engine/core/SendMessageOptions.h"
#include "system/Boxed.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/controls/ToggleGroup.h"
#include "ui/toolkit/tweens/ActiveAnimation.h"
#include "ui/toolkit/tweens/TweenAlpha.h"

SYSTEM_TYPE_CREATABLE(UIToggleEx);

using VornicEngine::IsAlive;

UIToggleEx::UIToggleEx() { RegisterMessage<&UIToggleEx::OnClick>("OnClick"); }

UIToggleEx::~UIToggleEx() {
    while (list.Remove(this)) {}
    if (current == this) current = nullptr;
}

UIToggleEx* UIToggleEx::GetActiveToggle(int32_t group) { return ToggleGroup::FirstOn(list, group); }

void UIToggleEx::Setvalue(bool state) {
    if (!mStarted.get()) {
        // Only remembered here; Start turns it into the first announced change.
        startsActive = state;
    } else if (group == 0 || state || optionCanBeNone || !mIsActive.get()) {
        Set(state);
    }
}

void UIToggleEx::OnClick() {
    if (enabled()) Setvalue(!value());
}

void UIToggleEx::OnEnable() { list.Add(this); }
void UIToggleEx::OnDisable() { list.Remove(this); }

void UIToggleEx::Start() {
    if (startsChecked) {
        startsChecked = false;
        startsActive = true;
    }
    // The order matters: Set needs mStarted to announce, instantTween to skip the fade, and the
    // opposite state so that its check for an unchanged state does not return early.
    mStarted = true;
    const bool instant = instantTween;
    instantTween = true;
    mIsActive = !startsActive;
    Set(startsActive);
    instantTween = instant;
}

void UIToggleEx::Fade(UIWidget* sprite, float alpha, bool instant) {
    // Either sprite may be missing, so Set can fade both without testing them.
    if (!IsAlive(sprite)) return;
    if (instant) {
        sprite->Setalpha(alpha);
    } else {
        TweenAlpha::Begin(sprite->gameObject(), 0.15f, alpha);
    }
}

void UIToggleEx::Set(bool state) {
    if (!mStarted.get()) {
        startsActive = state;
        mIsActive = state;
        if (IsAlive(activeSprite)) activeSprite->Setalpha(state ? 1.0f : 0.0f);
        if (IsAlive(inactiveSprite)) inactiveSprite->Setalpha(state ? 0.0f : 1.0f);
        return;
    }
    if (mIsActive.get() == state) return;
    // A callback may destroy this toggle: it stays readable until the change is done.
    const Ref<UIToggleEx> self(this);
    // The others go off while this toggle still reads as off, so two toggles of a group are not
    // both switched on by this change.
    if (state && group != 0) {
        // The sweep restarts when switching others off changes the list.
        ToggleGroup::SwitchOthersOff(list, this, [](auto& t) { t.Set(false); });
    }
    mIsActive = state;
    // The alphas mirror each other: on fades the active sprite to 1 and the inactive one to 0.
    Fade(activeSprite.Get(), state ? 1.0f : 0.0f, instantTween);
    Fade(inactiveSprite.Get(), state ? 0.0f : 1.0f, instantTween);
    if (!IsAlive(current)) {
        current = this;
        if (UICamera::useGlobalNotify()) UICamera::Notify(gameObject(), "UIToggleExChange", this);
        if (EventDelegate::IsValid(&onChange.get())) {
            EventDelegate::Execute(&onChange.get());
        } else if (IsAlive(eventReceiver) && !functionName.empty()) {
            eventReceiver->SendMessage(functionName, System::Box(state).Get(),
                                       VornicEngine::SendMessageOptions::DontRequireReceiver);
        }
        // Cleared only by the toggle that set it; a change nested in these callbacks skips this
        // block and leaves `current` alone.
        current = nullptr;
    }
    if (IsAlive(activeAnimation)) {
        ActiveAnimation* played =
            ActiveAnimation::Play(activeAnimation.Get(), state ? Direction::Forward : Direction::Reverse);
        // An instant change moves the animation straight to its end, as the sprites already did.
        if (played != nullptr && instantTween) played->Finish();
    }
}
