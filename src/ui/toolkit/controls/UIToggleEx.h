#pragma once
// UIToggleEx: the makers' own check box or radio button beside UIToggle. It cross-fades an active
// and an inactive sprite, keeps radio groups exclusive and announces each change as the named event
// "UIToggleExChange", then runs `onChange` (or sends the legacy message). Its start announces the
// starting state once, with the sprites shown at once. `activeAnimation` plays forwards when on and
// backwards when off (to its end at once when instant); `inactiveAnimation` is kept, never played.

#include <cstdint>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotCopied.h"
#include "ui/toolkit/core/BetterList.h"
#include "ui/toolkit/events/EventDelegate.h"
#include "ui/toolkit/widgets/UIWidget.h"
#include "ui/toolkit/widgets/UIWidgetContainer.h"

class UIToggleEx : public UIWidgetContainer {
    SYSTEM_TYPE(UIToggleEx, UIWidgetContainer, "UIToggleEx")
    COMPONENT_COPY(UIToggleEx)
public:
    UIToggleEx();
    // Leaves `list` (every entry of it) and `current`, so neither keeps a pointer to freed memory
    // (the scripts may put a toggle there that is never enabled or disabled again).
    ~UIToggleEx() override;

    // The enabled toggles in the order they were enabled (the scripts may replace the list). Never
    // destroyed, so a toggle freed during the program's exit can still leave it.
    static inline BetterList<UIToggleEx*>& list = *new BetterList<UIToggleEx*>();
    // The toggle whose change is being announced; a toggle announces only while this is null or destroyed.
    static inline UIToggleEx* current = nullptr;

    int32_t group = 0;
    Ref<UIWidget> activeSprite;
    Ref<VornicEngine::Animation> activeAnimation;
    Ref<UIWidget> inactiveSprite;
    Ref<VornicEngine::Animation> inactiveAnimation;
    bool startsActive = false;
    bool instantTween = false;
    bool optionCanBeNone = false;
    VornicEngine::NotCopied<EventDelegate::List> onChange;
    Ref<UIWidget> checkSprite;
    Ref<VornicEngine::Animation> checkAnimation;
    Ref<VornicEngine::GameObject> eventReceiver;
    std::string functionName = "OnActivate";
    bool startsChecked = false;

    bool value() const { return mStarted.get() ? mIsActive.get() : startsActive; }
    // The state flag: on from creation until the first Set (direct or through the start), so an
    // enabled toggle that has not started counts as on in its group.
    bool stateFlag() const { return mIsActive.get(); }
    void Setvalue(bool state);
    bool isChecked() const { return value(); }
    void SetisChecked(bool state) { Setvalue(state); }
    void Set(bool state);
    static UIToggleEx* GetActiveToggle(int32_t group);

    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Fade(UIWidget* sprite, float alpha, bool instant);

    VornicEngine::NotCopied<bool> mIsActive = true;
    VornicEngine::NotCopied<bool> mStarted = false;
};
