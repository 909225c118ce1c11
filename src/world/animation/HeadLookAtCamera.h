#pragma once
// HeadLookAtCamera: every late frame turns a character's upper spine and head towards a camera,
// within angle limits and smoothly: the spine takes a share of the horizontal turn, the head the
// rest and the vertical turn; beyond the limits both blend back to their animated rotations. The
// camera is any component on the camera's object (its position is what counts). A bone or camera
// that is destroyed reads as missing and the look-at pauses.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstantiateMap.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"

class HeadLookAtCamera : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(HeadLookAtCamera, VornicEngine::MonoBehaviour, "HeadLookAtCamera")
    COMPONENT_COPY(HeadLookAtCamera)
public:
    using Vector3 = VornicEngine::Vector3;
    using Quaternion = VornicEngine::Quaternion;

    // Bones and a camera inside the copied tree are the copy's.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

    // Finds the bones by name below this object (a later match wins; a bone not found keeps its
    // previous value) and takes the head bone's tilt correction.
    void Init(VornicEngine::Component* camera, const std::string& headBoneName, const std::string& spine1BoneName,
              const std::string& spineBoneName);
    void SetEnabled(bool e);

    // The own and camera directions of a bone, horizontal or vertical, the camera direction moved
    // percentAngle of the way from the own direction.
    static void CalculateDir(const VornicEngine::Transform& node, const Vector3& cam, bool isHorizontal,
                             Vector3& selfDir, Vector3& dirToCamera, float percentAngle);

    float targetSpeed = 3.0f;
    VornicEngine::Vector2 headAngleLimit{70.0f, 35.0f};
    float spine1AnglePercent = 0.4f;
    bool quatInitFlag = false;
    Quaternion lastHeadQuaternion = Quaternion::identity();
    Quaternion lastSpine1Quaternion = Quaternion::identity();
    Quaternion headDefualtYAxisOffset = Quaternion::identity();
    Ref<VornicEngine::Transform> head;
    Ref<VornicEngine::Transform> spine1;
    Ref<VornicEngine::Transform> spine;
    Ref<VornicEngine::Component> cameraNode;
    bool isEnabled = true;

protected:
    void LateUpdate() override;
};
