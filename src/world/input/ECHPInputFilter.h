#pragma once
// ECHPInputFilter: turns the controller's tracked touches into the host player's world gestures. A
// two-finger pinch zooms the follow camera, a two-finger twist turns the home camera, a one-finger
// drag turns the camera (in the home view: moves it or drags an object), and a tap on the world tells
// the scripts the ground point, the tapped entity or nothing, double taps on the ground told apart.
// Page Up/Down and the mouse wheel zoom; a few keys reach the scripts' "OnKeyboard".

#include <cstdint>

#include "engine/physics/RaycastHit.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "world/input/ECInputFilter.h"

class ECObjectComponent;

class ECHPInputFilter : public ECInputFilter {
public:
    // Taps on the ground within this many seconds of the last reported tap are double taps.
    static constexpr float kDoubleTapWindow = 0.35f;
    // A pinch zooms only when the finger distance changed by more than this many pixels.
    static constexpr float kPinchThreshold = 10.0f;
    // The "OnKeyboard" codes.
    static constexpr int32_t kKeyKeypadMinus = 100;
    static constexpr int32_t kKeyEscape = 200;
    static constexpr int32_t kKeyUReleased = 216;

    explicit ECHPInputFilter(ECInputCtrl& ctrl);

    bool Tick(float fDeltaTime) override;
    // The screen direction of a normalised movement: 0 right, 2 left, 1 up, 3 down, -1 none.
    static int32_t judgeDir(const VornicEngine::Vector2& dir);
    // Scene layers 4, 8 and 9 are ground.
    static bool IsGroundLayer(int32_t layer);

    float m_fTouchBeganTime = 0.0f;
    bool m_incameractrl = false;

private:
    struct Pick {
        bool hit = false;
        int32_t layer = 0;
        VornicEngine::Vector3 point;
        ECObjectComponent* entity = nullptr;
    };
    // A ray from the main camera through a screen point, against the default ray-cast layers.
    static Pick PickAt(const VornicEngine::Vector2& screen);

    void UpdateToHandleInput();
    void UpdateKeyboardInput();
    void UpdateMouseScrollInput();
    void UpdateTwoFingers();
    void UpdateOneFinger();
};
