#pragma once
// TweenHeight: tweens the height of the widget on its object (see WidgetSizeTween).

#include "ui/toolkit/tweens/WidgetSizeTween.h"

class TweenHeight : public WidgetSizeTween<TweenHeight> {
    SYSTEM_TYPE(TweenHeight, UITweener, "TweenHeight")
    COMPONENT_COPY(TweenHeight)
public:
    int32_t height() { return value(); }
    void Setheight(int32_t v) { Setvalue(v); }

    static int32_t Read(const UIWidget& w) { return w.height(); }
    static void Write(UIWidget& w, int32_t v) { w.Setheight(v); }
};
