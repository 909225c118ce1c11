/*
 * The widget is looked up only on enabling; without a live one nothing is written.
 */
#include "ui/toolkit/tweens/AnimatedColor.h"

SYSTEM_TYPE_CREATABLE(AnimatedColor);

void AnimatedColor::OnEnable() {
    mWidget = Ref<UIWidget>(GetComponent<UIWidget>());
    LateUpdate();
}

void AnimatedColor::LateUpdate() {
    if (VornicEngine::IsAlive(mWidget)) mWidget->Setcolor(color);
}
