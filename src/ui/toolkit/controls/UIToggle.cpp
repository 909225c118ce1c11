/*
 * Holds an on/off state and carries each change through to its visuals, callbacks and animations.
 * OnClick and Setvalue apply the rule for grouped toggles, then Set does the work in a fixed
 * order: validator, switching off the rest of the group, the state itself, sprite or target,
 * report, animation. Start goes through the same path to show the starting state. The class-wide
 * `list` is what group lookups search, and `current` marks a report in progress.
 */
#include "ui/toolkit/controls/UIToggle.h"

#include "engine/core/InstantiateMap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/SendMessageOptions.h"
#include "system/Boxed.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/controls/ToggleGroup.h"
#include "ui/toolkit/tweens/ActiveAnimation.h"
#include "ui/toolkit/tweens/TweenAlpha.h"
#include "ui/toolkit/tweens/UITweener.h"

SYSTEM_TYPE_CREATABLE(UIToggle);

using VornicEngine::IsAlive;

UIToggle::UIToggle() { RegisterMessage<&UIToggle::OnClick>("OnClick"); }

// The class-wide list and `current` hold plain pointers, and a script may put any toggle there.
UIToggle::~UIToggle() {
    // The same toggle can be in the list more than once, so removal repeats until none is found.
    while (list.Remove(this)) {}
    if (current == this) current = nullptr;
}

UIToggle* UIToggle::GetActiveToggle(int32_t group) { return ToggleGroup::FirstOn(list, group); }

bool UIToggle::isColliderEnabled() const {
    if (const auto* c = GetComponent<VornicEngine::Collider>()) return c->enabled();
    if (const auto* c2 = GetComponent<VornicEngine::Collider2D>()) return c2->enabled();
    return false;
}

void UIToggle::Setvalue(bool state) {
    // Before the start a request is only remembered, and Start applies it. Afterwards a grouped
    // toggle that is on refuses to go off unless optionCanBeNone, while Set itself does not check
    // this, which lets the group sweep switch it off.
    if (!mStarted.get()) {
        startsActive = state;
    } else if (group == 0 || state || optionCanBeNone || !mIsActive.get()) {
        Set(state, true);
    }
}

void UIToggle::OnClick() {
    if (enabled()) Setvalue(!value());
}

void UIToggle::Start() {
    if (mStarted.get()) return;  // a script's call and the engine's: the first one counts
    // startsChecked can only turn the starting state on; it is folded into startsActive and
    // cleared.
    if (startsChecked) {
        startsChecked = false;
        startsActive = true;
    }
    // Must precede Set, which otherwise takes its branch for toggles not yet started and neither
    // reports nor animates.
    mStarted = true;
    const bool instant = instantTween;
    // Forced for this one change so the starting state appears without a fade, then put back.
    instantTween = true;
    // The opposite state is stored first because Set returns when nothing changes: a toggle
    // starting on goes from false to true here.
    mIsActive = !startsActive;
    Set(startsActive, true);
    instantTween = instant;
}

void UIToggle::OnEnable() {
    // While this toggle was disabled it was not in the list, so another of its group may have been
    // switched on without switching this one off. The one already listed wins, and this one goes
    // off before it joins.
    if (mStarted.get() && group != 0 && mIsActive.get()) {
        UIToggle* other = GetActiveToggle(group);
        if (other != nullptr && other != this) Set(false, true);
    }
    list.Add(this);
}

void UIToggle::OnDisable() { list.Remove(this); }

void UIToggle::ShowState(bool state, bool instant) {
    if (IsAlive(activeSprite)) {
        // The inversion flips the result: on gives alpha 1 normally and 0 with invertSpriteState.
        const float alpha = state != invertSpriteState ? 1.0f : 0.0f;
        if (instant) {
            activeSprite->Setalpha(alpha);
        } else {
            TweenAlpha::Begin(activeSprite->gameObject(), 0.15f, alpha);
        }
    } else if (IsAlive(toggleTarget)) {
        toggleTarget->SetActive(state);
    }
}

void UIToggle::Set(bool state, bool notify) {
    // Asked before anything changes, even before the start; a refusal leaves state, group and
    // visuals untouched.
    if (validator.get() && !validator.get()(state)) return;
    if (!mStarted.get()) {
        startsActive = state;
        mIsActive = state;
        if (IsAlive(activeSprite)) {
            activeSprite->Setalpha(state != invertSpriteState ? 1.0f : 0.0f);
        } else if (IsAlive(toggleTarget)) {
            toggleTarget->SetActive(state != invertSpriteState);
        }
        return;
    }
    if (mIsActive.get() == state) return;
    // A callback may destroy this toggle: it stays readable until the change is done.
    const Ref<UIToggle> self(this);
    // The sweep runs while this toggle still reads as off, so the others have gone off before this
    // one turns on and reports.
    if (group != 0 && state) {
        // Switching the others off may enable or disable toggles: restart when the list changes.
        ToggleGroup::SwitchOthersOff(list, this, [](auto& t) { t.Set(false, true); });
    }
    mIsActive = state;
    // On an inactive object the end state is set directly instead of being left to a fade.
    const bool instant = instantTween || !gameObject()->activeInHierarchy();
    if (IsAlive(activeSprite)) {
        ShowState(state, instant);
    } else if (IsAlive(toggleTarget)) {
        toggleTarget->SetActive(state);
    }
    // State and sprite are already updated, so the callbacks read the new value; the animation
    // starts only after they return.
    if (notify) Report(state);
    const Direction dir = state ? Direction::Forward : Direction::Reverse;
    ActiveAnimation* played = nullptr;
    // Only the first one alive is played: animator, then legacy animation, then tween.
    if (IsAlive(animator)) {
        played = ActiveAnimation::Play(animator.Get(), std::string(), dir, EnableCondition::IgnoreDisabledState,
                                       DisableCondition::DoNotDisable);
    } else if (IsAlive(activeAnimation)) {
        played = ActiveAnimation::Play(activeAnimation.Get(), std::string(), dir, EnableCondition::EnableThenPlay,
                                       DisableCondition::DoNotDisable);
    } else if (IsAlive(tween)) {
        PlayTween(state, instant);
    }
    if (played != nullptr && instant) played->Finish();
}

void UIToggle::Report(bool state) {
    if (current != nullptr) return;
    UIToggle* const before = current;
    current = this;
    if (UICamera::useGlobalNotify()) UICamera::Notify(gameObject(), "UIToggleChange", this);
    if (EventDelegate::IsValid(&onChange.get())) {
        EventDelegate::Execute(&onChange.get());
    } else if (IsAlive(eventReceiver) && !functionName.empty()) {
        // Only handlers registered under that name answer (no receiver required).
        eventReceiver->SendMessage(functionName, System::Box(state).Get(),
                                   VornicEngine::SendMessageOptions::DontRequireReceiver);
    }
    current = before;
}

void UIToggle::PlayTween(bool state, bool instant) {
    std::vector<UITweener*> tweens;
    // A non-zero tweenGroup selects the tweens of that group on the tween's object and its
    // children, inactive ones included; zero plays just the one tween.
    if (tween->tweenGroup != 0) {
        for (UITweener* t : tween->gameObject()->GetComponentsInChildren<UITweener>(true)) {
            if (t->tweenGroup == tween->tweenGroup) tweens.push_back(t);
        }
    } else {
        tweens.push_back(tween.Get());
    }
    // References are taken before the first Play, since playing one tween may destroy another;
    // those destroyed meanwhile are skipped.
    const std::vector<Ref<UITweener>> held(tweens.begin(), tweens.end());
    for (const Ref<UITweener>& t : held) {
        if (!IsAlive(t)) continue;
        t->Play(state);
        // Jumps to the end that matches the direction: factor 1 for on, 0 for off.
        if (instant) t->SettweenFactor(state ? 1.0f : 0.0f);
    }
}

void UIToggle::RemapReferences(const VornicEngine::InstantiateMap& map) {
    UIWidgetContainer::RemapReferences(map);
    activeSprite = map.Map(activeSprite);
    toggleTarget = map.Map(toggleTarget);
    activeAnimation = map.Map(activeAnimation);
    animator = map.Map(animator);
    tween = map.Map(tween);
    eventReceiver = map.Map(eventReceiver);
}
