#pragma once
// WidgetSizeTween: the width and height tweens: one size of the widget on the object, written
// rounded to whole pixels (halves to even) and without clamping the factor; with updateTable the
// nearest layout above is asked for a new layout after each write. The kind (Self) names the size
// through its static Read and Write.

#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/core/NotCopied.h"
#include "ui/toolkit/layout/UILayout.h"
#include "ui/toolkit/tweens/ValueTween.h"
#include "ui/toolkit/widgets/UIWidget.h"

template <typename Self>
class WidgetSizeTween : public ValueTween<Self, int32_t> {
    using Base = ValueTween<Self, int32_t>;

public:
    bool updateTable = false;

    // The widget on the own object, looked up on first use; null without one.
    UIWidget* cachedWidget() {
        if (!VornicEngine::IsAlive(mWidget)) mWidget = Ref<UIWidget>(this->template GetComponent<UIWidget>());
        return VornicEngine::IsAlive(mWidget) ? mWidget.get().Get() : nullptr;
    }
    // 0 without a widget.
    int32_t value() {
        UIWidget* w = cachedWidget();
        return w != nullptr ? Self::Read(*w) : 0;
    }
    void Setvalue(int32_t v) {
        if (UIWidget* w = cachedWidget()) Self::Write(*w, v);
    }

    using Base::SetCurrentValueToEnd;
    using Base::SetCurrentValueToStart;

    static Self* Begin(UIWidget* widget, float duration, int32_t size) {
        return widget != nullptr ? Base::BeginTo(widget->gameObject(), duration, size) : nullptr;
    }

protected:
    WidgetSizeTween() : Base(100, 100) {}

    void OnUpdate(float factor, bool /*isFinished*/) override {
        const float blended = static_cast<float>(this->from) * (1.0f - factor) + static_cast<float>(this->to) * factor;
        Setvalue(VornicEngine::Mathf::RoundToInt(blended));
        this->RequestLayout(updateTable, mLayout.get());
    }

private:
    VornicEngine::NotCopied<Ref<UIWidget>> mWidget;
    VornicEngine::NotCopied<Ref<UILayout>> mLayout;
};
