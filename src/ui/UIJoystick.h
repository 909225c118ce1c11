#pragma once
// UIJoystick: the on-screen movement stick. Where the finger goes down, the stick's widgets jump to
// that point and become opaque; dragging moves the handle away from it, limited to `radius`, and
// turns the direction indicator towards it; the stick's value (JoyStickValue) is the unit
// direction from the centre to the handle, zero at rest. The host player's joystick move reads it
// every tick. The scripts hear of presses and releases through the global OnJoystickPress(true or
// false), called protected (an error is logged and the stick goes on): the press message goes
// with the first drag of a touch and again every half second of game time while the stick is held
// and was dragged; the release with every release. UIJoystickPressState::IsPressed mirrors the last
// pressed state set.

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui/toolkit/widgets/UIWidget.h"

class UIJoystickPressState {
public:
    static inline bool IsPressed = false;
};

class UIJoystick : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIJoystick, VornicEngine::MonoBehaviour, "UIJoystick")
    COMPONENT_COPY(UIJoystick)
public:
    UIJoystick();

    Ref<VornicEngine::Transform> handle;
    Ref<VornicEngine::Transform> dir;
    // The handle's largest distance from the centre, in the stick's local units; 0 or less (or no
    // number) keeps the handle at the centre.
    float radius = 50.0f;
    VornicEngine::NotCopied<VornicEngine::Vector3> userInitTouchPos;
    VornicEngine::NotCopied<Ref<VornicEngine::BoxCollider>> boxCollider;
    // Seconds before the fade tween; no number or negative counts as 0.
    float fadeOutDelay = 0.2f;
    std::vector<Ref<UIWidget>> widgetsToFade;
    // Declared for the prefab; the stick does not use them.
    Ref<VornicEngine::Transform> JoyStickHandle;
    Ref<VornicEngine::Transform> JoyStickbase;
    VornicEngine::NotCopied<VornicEngine::Vector3> LastJoyStickValue;
    VornicEngine::NotCopied<VornicEngine::Vector3> JoyStickValue;
    VornicEngine::NotCopied<bool> bRealMoved = false;
    VornicEngine::NotCopied<VornicEngine::Event<>> JoystickPress;
    VornicEngine::NotCopied<VornicEngine::Event<>> JoystickRelease;
    VornicEngine::NotCopied<float> lastPressMsgSend = 0.0f;

    bool IsPressed() const { return isPressed; }
    // Also sets UIJoystickPressState::IsPressed.
    void SetIsPressed(bool value);

    void SendMsgJoystickPress();
    void SendMsgJoystickRelease();
    void SwitchJoyStickMode(bool FixedJoyStick);
    void SetJoysitckToDefaultValue(bool asFixedJoyStick);
    void ResetJoystickImmediate();
    void HideJoystickImmediately();
    void ResetJoystick();
    void Disable();

    // The input camera's events on the stick's object.
    void OnPress(bool pressed);
    void OnDrag(VornicEngine::Vector2 delta);
    void OnClick() {}
    // References into a copied tree point at the copies.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // The world point under the last touch through the UI's current camera (z 0); false without one.
    static bool TouchPoint(VornicEngine::Vector3& point);
    void UpdateJoyStickPos();
    void SetWidgetsAlpha(float alpha);
    // Tweens every widget to its colour at full opacity.
    void TweenWidgetsOpaque(float duration, bool easeIn);
    // Calls the script global OnJoystickPress(pressed), protected.
    static void CallScript(bool pressed);
    VornicEngine::Routine fadeOutJoystick();

    VornicEngine::NotCopied<bool> isPressed = false;
};
