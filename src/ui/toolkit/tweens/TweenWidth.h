#pragma once
// TweenWidth: tweens the width of the widget on its object (see WidgetSizeTween).

#include "ui/toolkit/tweens/WidgetSizeTween.h"

class TweenWidth : public WidgetSizeTween<TweenWidth> {
    SYSTEM_TYPE(TweenWidth, UITweener, "TweenWidth")
    COMPONENT_COPY(TweenWidth)
public:
    int32_t width() { return value(); }
    void Setwidth(int32_t v) { Setvalue(v); }

    static int32_t Read(const UIWidget& w) { return w.width(); }
    static void Write(UIWidget& w, int32_t v) { w.Setwidth(v); }
};
