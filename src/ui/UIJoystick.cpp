#include "ui/UIJoystick.h"

#include <cmath>

SYSTEM_TYPE_CREATABLE(UIJoystick);

void UIJoystick::OnPress(bool pressed) {
    m_pressed = pressed;
    UIJoystickPressState::IsPressed = pressed;
    if (!pressed) {
        m_offset = VornicEngine::Vector2();
        JoyStickValue = VornicEngine::Vector3();
    }
}

void UIJoystick::OnDrag(const VornicEngine::Vector2& delta) {
    if (!m_pressed) return;
    VornicEngine::Vector2 offset = m_offset;
    offset.x += delta.x;
    offset.y += delta.y;
    m_offset = offset;
    float x = offset.x / m_radius, y = offset.y / m_radius;
    const float length2 = x * x + y * y;
    if (length2 > 1.0f) {
        const float length = std::sqrt(length2);
        x /= length;
        y /= length;
    }
    JoyStickValue = VornicEngine::Vector3(x, y, 0.0f);
}

void UIJoystick::OnDisable() {
    // A hidden stick is no longer held.
    if (m_pressed) OnPress(false);
}
