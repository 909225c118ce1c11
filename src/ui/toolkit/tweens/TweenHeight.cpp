#include "ui/toolkit/tweens/TweenHeight.h"

#include "engine/Mathf.h"

SYSTEM_TYPE_CREATABLE(TweenHeight);

using namespace VornicEngine;

UIWidget* TweenHeight::cachedWidget() {
    if (!IsAlive(mWidget)) mWidget = Ref<UIWidget>(GetComponent<UIWidget>());
    return IsAlive(mWidget) ? mWidget.get().Get() : nullptr;
}

int32_t TweenHeight::value() {
    UIWidget* w = cachedWidget();
    return w != nullptr ? w->height() : 0;
}

void TweenHeight::Setvalue(int32_t v) {
    if (UIWidget* w = cachedWidget()) w->Setheight(v);
}

void TweenHeight::OnUpdate(float factor, bool /*isFinished*/) {
    Setvalue(Mathf::RoundToInt(static_cast<float>(from) * (1.0f - factor) + static_cast<float>(to) * factor));
    RequestLayout(updateTable, mLayout.get());
}

TweenHeight* TweenHeight::Begin(UIWidget* widget, float duration, int32_t height) {
    if (widget == nullptr) return nullptr;
    TweenHeight* comp = UITweener::Begin<TweenHeight>(widget->gameObject(), duration);
    if (comp == nullptr) return nullptr;
    comp->from = comp->value();
    comp->to = height;
    comp->JumpToEndIfInstant(duration);
    return comp;
}
