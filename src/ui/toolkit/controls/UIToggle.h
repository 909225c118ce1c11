#pragma once
// UIToggle: the on/off control. A click flips it; toggles sharing a non-zero `group` are radio
// buttons. A change shows itself through the check sprite's alpha (or an activated target) and a
// tween, then reports itself: the named event "UIToggleChange" through the input camera's global
// hook, then the `onChange` list (or the legacy message `functionName` to `eventReceiver`). Only
// the outermost change of a chain is reported: a change made from inside a toggle's callbacks is
// applied silently. The start applies and reports the starting state. `disableToggle` is kept for
// the scripts; the toggle does not read it. An animator (else a legacy animation) plays forwards
// when on and backwards when off, at once to its end when instant.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "ui/toolkit/core/BetterList.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/tweens/UITweener.h"
#include "ui/toolkit/widgets/UIWidget.h"
#include "ui/toolkit/widgets/UIWidgetContainer.h"

class UIToggle : public UIWidgetContainer {
    SYSTEM_TYPE(UIToggle, UIWidgetContainer, "UIToggle")
    COMPONENT_COPY(UIToggle)
public:
    using Validator = std::function<bool(bool)>;

    UIToggle();
    ~UIToggle() override;

    // Every enabled toggle, in enabling order (never destroyed, so a toggle released during the
    // process's exit still leaves it); the toggle whose change is being reported.
    static inline BetterList<UIToggle*>& list = *new BetterList<UIToggle*>();
    static inline UIToggle* current = nullptr;

    int32_t group = 0;
    Ref<UIWidget> activeSprite;
    Ref<VornicEngine::GameObject> toggleTarget;
    bool invertSpriteState = false;
    Ref<VornicEngine::Animation> activeAnimation;
    Ref<VornicEngine::Animator> animator;
    Ref<UITweener> tween;
    bool startsActive = false;
    bool instantTween = false;
    bool optionCanBeNone = false;
    bool disableToggle = false;
    // Handlers serve the original: a copy starts without them.
    VornicEngine::NotCopied<EventDelegate::List> onChange;
    VornicEngine::NotCopied<Validator> validator;
    Ref<VornicEngine::GameObject> eventReceiver;
    std::string functionName = "OnActivate";
    bool startsChecked = false;

    bool value() const { return mStarted.get() ? mIsActive.get() : startsActive; }
    // The state flag: on from creation until the first Set (direct or through the start), so an
    // enabled toggle that has not started counts as on in its group.
    bool stateFlag() const { return mIsActive.get(); }
    // A grouped toggle is not switched off this way unless optionCanBeNone.
    void Setvalue(bool state);
    bool isChecked() const { return value(); }
    void SetisChecked(bool state) { Setvalue(state); }
    void Set(bool state, bool notify = true);
    bool isColliderEnabled() const;
    static UIToggle* GetActiveToggle(int32_t group);

    void OnClick();
    // Runs once: applies and reports the starting state.
    void Start() override;

protected:
    void OnEnable() override;
    // A copy's references into the copied tree point at the copies.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
    void OnDisable() override;

private:
    void ShowState(bool state, bool instant);
    void Report(bool state);
    void PlayTween(bool state, bool instant);

    VornicEngine::NotCopied<bool> mIsActive = true;
    VornicEngine::NotCopied<bool> mStarted = false;
};
