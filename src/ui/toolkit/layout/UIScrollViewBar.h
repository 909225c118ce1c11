#pragma once
// UIScrollViewBar: what a scroll view uses of the progress bar or scroll bar that shows its
// position: the value (0..1) written with or without notification, the alpha it fades, the
// scroll bar's bar size, and a change callback through which the bar moves the content. A bar
// component implements it beside its own kind; the scroll view holds its bars as widget
// containers and reaches them through this face only.

#include <functional>

#include "engine/math/Vector2.h"

class UIScrollViewBar {
public:
    virtual ~UIScrollViewBar() = default;

    virtual float barValue() const = 0;
    virtual void SetBarValue(float value, bool notify) = 0;
    virtual float barAlpha() const = 0;
    virtual void SetBarAlpha(float alpha) = 0;
    // Only scroll bars have a bar size; a progress bar ignores it.
    virtual void SetBarSize(float /*size*/) {}
    // Controller pan input over the view goes to its bars.
    virtual void OnBarPan(const VornicEngine::Vector2& delta) = 0;
    // Adds a callback run whenever the value changes with notification.
    virtual void AddBarOnChange(std::function<void()> callback) = 0;
};
