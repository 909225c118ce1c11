#pragma once
// UISlider: a progress bar moved by the pointer: a press or drag on the background sets the value
// under the pointer, a drag of the thumb keeps the offset it was grabbed at; a release calls
// `onDragFinished`. The input arrives through the event listeners of the background's and the
// thumb's objects (installed at start, put back when the slider is destroyed). Its legacy settings
// (a foreground transform, a raw value and a direction) are converted once at start. Main thread.

#include "engine/core/NotCopied.h"
#include "ui/toolkit/layout/UIProgressBar.h"
#include "ui/toolkit/events/UIEventListener.h"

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
    // Its 3D collider's enabled flag, else its 2D collider's, else false.
    bool isColliderEnabled() const;
    // Only while enabled with its collider on.
    void OnPan(const VornicEngine::Vector2& delta) override;

protected:
    void Upgrade() override;
    // A copy's references into the copied tree point at the copies.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;
    void OnStart() override;
    void OnDestroy() override;
    // Listens for press and drag on the object through its event listener.
    void Listen(VornicEngine::GameObject* go, bool asThumb);

    bool mInverted = false;
    float mOffset = 0.0f;

private:
    struct Hooked {
        Ref<VornicEngine::GameObject> object;
        UIEventListener::BoolDelegate press;
        UIEventListener::VectorDelegate drag;
    };
    void Press(bool pressed, bool thumb);
    void DragTo(bool thumb);

    VornicEngine::NotCopied<std::vector<Hooked>> mHooked;
};
