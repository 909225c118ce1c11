#pragma once
// TweenHeight: tweens the height of the widget on its object, rounded to whole pixels (halves to even);
// with updateTable the nearest layout above is asked for a new layout after each write.

#include "ui/toolkit/controls/UILayout.h"
#include "ui/toolkit/tweens/UITweener.h"
#include "ui/toolkit/widgets/UIWidget.h"

class TweenHeight : public UITweener {
    SYSTEM_TYPE(TweenHeight, UITweener, "TweenHeight")
    COMPONENT_COPY(TweenHeight)
public:
    int32_t from = 100;
    int32_t to = 100;
    bool updateTable = false;

    // The widget on the own object, looked up on first use; null without one.
    UIWidget* cachedWidget();
    // 0 without a widget.
    int32_t value();
    void Setvalue(int32_t v);
    int32_t height() { return value(); }
    void Setheight(int32_t v) { Setvalue(v); }

    static TweenHeight* Begin(UIWidget* widget, float duration, int32_t height);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { Setvalue(from); }
    void SetCurrentValueToEnd() { Setvalue(to); }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    VornicEngine::NotCopied<Ref<UIWidget>> mWidget;
    VornicEngine::NotCopied<Ref<UILayout>> mLayout;
};
