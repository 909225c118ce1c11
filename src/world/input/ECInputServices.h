#pragma once
// ECInputServices: what the input controller and its filter ask of the layers above the world:
// whether the UI input camera holds a touch's press, whether the on-screen joystick is pressed,
// and the bootstrap's debug-touch hook. The start-up installs the implementation; without one no
// touch is held by the UI, the joystick is never pressed and there is no debug hook.

#include <cstdint>

class ECInputServices {
public:
    virtual ~ECInputServices() = default;

    // True when the press of `fingerId` (-1: any pointer) landed on a UI object and is still held.
    virtual bool IsTouchHitUI(int32_t fingerId) const = 0;
    virtual bool IsJoystickPressed() const = 0;
    // Runs the bootstrap's debug-touch hook when its debug flag is set.
    virtual void DebugTouch() const = 0;

    // The installed services, or the defaults above.
    static const ECInputServices& Current();
    // Not owned; null removes it.
    static void Install(const ECInputServices* services) { s_current = services; }

private:
    static inline const ECInputServices* s_current = nullptr;
};
