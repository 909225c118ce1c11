/*
 * The widget is looked up on each enabling and reused every frame; without a live one neither size
 * is written.
 */
#include "ui/toolkit/tweens/AnimatedWidget.h"

#include "engine/math/Mathf.h"

SYSTEM_TYPE_CREATABLE(AnimatedWidget);

void AnimatedWidget::OnEnable() {
    mWidget = Ref<UIWidget>(GetComponent<UIWidget>());
    LateUpdate();
}

void AnimatedWidget::LateUpdate() {
    if (!VornicEngine::IsAlive(mWidget)) return;
    mWidget->Setwidth(VornicEngine::Mathf::RoundToInt(width));
    mWidget->Setheight(VornicEngine::Mathf::RoundToInt(height));
}
