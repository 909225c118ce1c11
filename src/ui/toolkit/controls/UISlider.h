#pragma once
// UISlider: a progress bar with a thumb, and its legacy settings (a foreground transform, a raw
// value and a direction) converted once at start. Pointer input on the background and the thumb
// comes with the toolkit's event listener, which is not here yet. Main thread.

#include "ui/toolkit/controls/UIProgressBar.h"

class UISlider : public UIProgressBar {
    SYSTEM_TYPE(UISlider, UIProgressBar, "UISlider")
    COMPONENT_COPY(UISlider)
public:
    enum class Direction : int32_t { Horizontal = 0, Vertical = 1, Upgraded = 2 };

    Ref<VornicEngine::Transform> foreground;
    float rawValue = 1.0f;
    Direction direction = Direction::Upgraded;

    float sliderValue() const { return value(); }
    void SetsliderValue(float v) { Setvalue(v); }
    bool inverted() const { return isInverted(); }
    // Writing has no effect.
    void Setinverted(bool /*value*/) {}
    // Its 3D collider's enabled flag, else false.
    bool isColliderEnabled() const;

protected:
    void Upgrade() override;

private:
    bool mInverted = false;
};
