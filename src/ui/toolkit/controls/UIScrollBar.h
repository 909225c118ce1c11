#pragma once
// UIScrollBar: a slider whose foreground is a movable bar of `barSize` (0..1) along its track, the
// bar a scroll view shows. A changed bar size is reported like a value ("UIProgressBarChange" and
// the change list) while the bar is active; an inactive bar refreshes on its next frame. Its legacy
// settings (a scroll value and a direction) are converted once at start.

#include <cstdint>

#include "ui/toolkit/controls/UISlider.h"

class UIScrollBar : public UISlider {
    SYSTEM_TYPE(UIScrollBar, UISlider, "UIScrollBar")
    COMPONENT_COPY(UIScrollBar)
public:
    enum class Direction : int32_t { Horizontal = 0, Vertical = 1, Upgraded = 2 };

    float scrollValue() const { return value(); }
    void SetscrollValue(float v) { Setvalue(v); }
    float barSize() const { return mSize; }
    // Clamped to 0..1.
    void SetbarSize(float value);
    void SetBarSize(float size) override { SetbarSize(size); }

    void ForceUpdate() override;

    // Legacy settings.
    float mScroll = 0.0f;
    Direction mDir = Direction::Upgraded;

protected:
    void Upgrade() override;
    void OnStart() override;
    float LocalToValue(const VornicEngine::Vector2& localPos) const override;

private:
    float mSize = 1.0f;
};
