#include "ui/toolkit/tweens/TweenWidth.h"

#include "engine/Mathf.h"

SYSTEM_TYPE_CREATABLE(TweenWidth);

using namespace VornicEngine;

UIWidget* TweenWidth::cachedWidget() {
    if (!IsAlive(mWidget)) mWidget = Ref<UIWidget>(GetComponent<UIWidget>());
    return IsAlive(mWidget) ? mWidget.get().Get() : nullptr;
}

int32_t TweenWidth::value() {
    UIWidget* w = cachedWidget();
    return w != nullptr ? w->width() : 0;
}

void TweenWidth::Setvalue(int32_t v) {
    if (UIWidget* w = cachedWidget()) w->Setwidth(v);
}

void TweenWidth::OnUpdate(float factor, bool /*isFinished*/) {
    Setvalue(Mathf::RoundToInt(static_cast<float>(from) * (1.0f - factor) + static_cast<float>(to) * factor));
    RequestLayout(updateTable, mLayout.get());
}

TweenWidth* TweenWidth::Begin(UIWidget* widget, float duration, int32_t width) {
    if (widget == nullptr) return nullptr;
    TweenWidth* comp = UITweener::Begin<TweenWidth>(widget->gameObject(), duration);
    if (comp == nullptr) return nullptr;
    comp->from = comp->value();
    comp->to = width;
    comp->JumpToEndIfInstant(duration);
    return comp;
}
