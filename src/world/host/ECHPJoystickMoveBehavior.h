#pragma once
// ECHPJoystickMoveBehavior: moves the host while the user holds the on-screen joystick. The stick's
// deflection is taken relative to the view (up on the stick is the camera's forward direction);
// the host turns towards it and moves at the behaviour's speed, probing for buildings, checking the
// walk map and solving the height like the move to a destination. It has no destination: it ends
// only when it lands from a free fall with the stick released, or when it is removed.

#include "engine/core/GameObject.h"
#include "world/host/ECHPBehavior.h"

namespace VornicEngine {
class Camera;
}

class ECHPJoystickMoveBehavior : public ECHPBehavior {
    SYSTEM_TYPE(ECHPJoystickMoveBehavior, ECHPBehavior, "ECHPJoystickMoveBehavior")
public:
    // The scene objects that carry the joystick widget and the view camera.
    static constexpr const char* JoystickObjectName = "panel_joystick";
    static constexpr const char* CameraObjectName = "Main Camera";

    ECHPJoystickMoveBehavior() : ECHPBehavior(BehaviorType::HPJoystickMove) {}
    // From the behaviour cache, or a new one.
    static Ref<ECHPJoystickMoveBehavior> Create();

    // Sets the move up and sends one report; nothing without a scene object.
    void SetData(BehaviorSubType eSubType, float fJumpOrFreefallDur, FlyUpDown eFlyUpDown, float s,
                 OnBehaviorFinsh onFinish, bool isSkillMove, float JumpSpeedV, float JumpUpG, float JumpDownG,
                 float JumpMaxTime);
    bool TickInternal(float dt) override;

    // The joystick widget's deflection, or nothing when there is no joystick object or it carries
    // no joystick widget (the object is looked up again once the cached one is gone).
    std::optional<Vector3> joystick();
    // The view camera, or null.
    VornicEngine::Camera* camera();

private:
    Vector3 m_vLastNotifyPos;
    Ref<VornicEngine::GameObject> _joystick;
    Ref<VornicEngine::GameObject> _camera;
};
