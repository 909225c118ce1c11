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
