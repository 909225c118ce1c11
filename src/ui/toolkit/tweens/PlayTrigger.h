#pragma once
// The enumerations the play triggers share with toggles: which event plays, what happens to a
// disabled target, and after which direction the target is switched off. Values written by a
// script outside them match no case: such a trigger plays on nothing.

#include <cstdint>

enum class Trigger : int32_t {
    OnClick = 0,
    OnHover = 1,
    OnPress = 2,
    OnHoverTrue = 3,
    OnHoverFalse = 4,
    OnPressTrue = 5,
    OnPressFalse = 6,
    OnActivate = 7,
    OnActivateTrue = 8,
    OnActivateFalse = 9,
    OnDoubleClick = 10,
    OnSelect = 11,
    OnSelectTrue = 12,
    OnSelectFalse = 13,
};

enum class EnableCondition : int32_t { DoNothing = 0, EnableThenPlay = 1, IgnoreDisabledState = 2 };

// Compared with a play direction (Direction, UITweener.h).
enum class DisableCondition : int32_t { DisableAfterReverse = -1, DoNotDisable = 0, DisableAfterForward = 1 };

// Whether a trigger fires for an event with its state: the two-state form (OnHover), or the form
// for that one state (OnHoverTrue with true, OnHoverFalse with false); press, select and a toggle's
// activation likewise.
namespace PlayTriggers {

inline bool Fires(Trigger trigger, Trigger both, Trigger whenTrue, Trigger whenFalse, bool state) {
    return trigger == both || (trigger == whenTrue && state) || (trigger == whenFalse && !state);
}
inline bool OnHover(Trigger t, bool isOver) {
    return Fires(t, Trigger::OnHover, Trigger::OnHoverTrue, Trigger::OnHoverFalse, isOver);
}
inline bool OnPress(Trigger t, bool isPressed) {
    return Fires(t, Trigger::OnPress, Trigger::OnPressTrue, Trigger::OnPressFalse, isPressed);
}
inline bool OnSelect(Trigger t, bool isSelected) {
    return Fires(t, Trigger::OnSelect, Trigger::OnSelectTrue, Trigger::OnSelectFalse, isSelected);
}
inline bool OnActivate(Trigger t, bool on) {
    return Fires(t, Trigger::OnActivate, Trigger::OnActivateTrue, Trigger::OnActivateFalse, on);
}
// What a trigger enabled during a touch starts as: activated when the touch presses (press
// triggers) or is over (hover triggers) the object; `activated` is left for other triggers.
template <typename Touch, typename Object>
void ActivatedByTouch(Trigger t, const Touch* touch, const Object* self, bool& activated) {
    if (touch == nullptr) return;
    if (t == Trigger::OnPress || t == Trigger::OnPressTrue) activated = touch->pressed.Get() == self;
    if (t == Trigger::OnHover || t == Trigger::OnHoverTrue) activated = touch->current.Get() == self;
}

}  // namespace PlayTriggers
