#pragma once
// UIJoystick: the on-screen joystick widget. While it is pressed, the input camera's drag events
// move the stick: the deflection (JoyStickValue, x rightward and y upward) is the dragged distance
// over the widget's radius, kept within the unit circle; letting go centres it. The host player's
// joystick move reads the deflection. UIJoystickPressState::IsPressed is true while any joystick is
// pressed; the widget writes it together with its own pressed flag.

#include "engine/MonoBehaviour.h"
#include "engine/NotCopied.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

class UIJoystickPressState {
public:
    static inline bool IsPressed = false;
};

class UIJoystick : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIJoystick, VornicEngine::MonoBehaviour, "UIJoystick")
    COMPONENT_COPY(UIJoystick)
public:
    // The drag distance, in screen pixels, of a full deflection; at least 1.
    float radius() const { return m_radius; }
    void Setradius(float value) { m_radius = value < 1.0f ? 1.0f : value; }  // at least 1
    bool isPressed() const { return m_pressed; }

    // The input camera's events on the widget.
    void OnPress(bool pressed);
    void OnDrag(const VornicEngine::Vector2& delta);

    // The current deflection; (0, 0, 0) while the stick is centred.
    VornicEngine::NotCopied<VornicEngine::Vector3> JoyStickValue;

protected:
    void OnDisable() override;

private:
    float m_radius = 100.0f;
    VornicEngine::NotCopied<bool> m_pressed{false};
    VornicEngine::NotCopied<VornicEngine::Vector2> m_offset;
};
