/*
 * Adds press memory and drag handling to the shared motion button, so that a drag can tell whether
 * the press is still held.
 */
#include "ui/toolkit/controls/UIButtonOffset.h"

SYSTEM_TYPE_CREATABLE(UIButtonOffset);

UIButtonOffset::UIButtonOffset() {
    // Replaces the shared press handler: the offset also remembers the press for drags.
    RegisterMessage<&UIButtonOffset::OnPress>("OnPress");
    RegisterMessage<&UIButtonOffset::OnDragOver>("OnDragOver");
    RegisterMessage<&UIButtonOffset::OnDragOut>("OnDragOut");
}

void UIButtonOffset::OnPress(bool isPressed) {
    // Recorded ahead of the base's enabled test, so a release that arrives while disabled still
    // clears it.
    mPressed = isPressed;
    UIButtonMotion::OnPress(isPressed);
}

void UIButtonOffset::OnDragOver() {
    if (mPressed.get() && enabled()) {
        Init();
        Tween(mRest + hover);
    }
}

void UIButtonOffset::OnDragOut() {
    if (mPressed.get() && enabled()) {
        Init();
        Tween(mRest);
    }
}
