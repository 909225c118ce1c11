/*
 * Looks up the widget and panel on every enable and copies alpha to those still alive, at once and
 * each LateUpdate.
 */
#include "ui/toolkit/tweens/AnimatedAlpha.h"

SYSTEM_TYPE_CREATABLE(AnimatedAlpha);

void AnimatedAlpha::OnEnable() {
    mWidget = Ref<UIWidget>(GetComponent<UIWidget>());
    mPanel = Ref<UIPanel>(GetComponent<UIPanel>());
    LateUpdate();
}

void AnimatedAlpha::LateUpdate() {
    if (VornicEngine::IsAlive(mWidget)) mWidget->Setalpha(alpha);
    if (VornicEngine::IsAlive(mPanel)) mPanel->Setalpha(alpha);
}
