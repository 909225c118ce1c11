/*
 * Turns the upper spine and the head towards a camera in LateUpdate, which does nothing until all
 * three bones and the camera are live. CalculateDir supplies pairs of directions: the angles
 * between them are tested against the limits, and the rotations between them form the targets. The
 * last rotations are kept from frame to frame, so the smoothing goes on from this component's own
 * result and not from the animated pose.
 */
#include "world/animation/HeadLookAtCamera.h"

#include <functional>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

SYSTEM_TYPE_CREATABLE(HeadLookAtCamera);

using VornicEngine::Quaternion;
using VornicEngine::Transform;
using VornicEngine::Vector3;

namespace {

Transform* Live(const Ref<Transform>& t) { return VornicEngine::IsAlive(t) ? t.Get() : nullptr; }

// Depth first below `root`: a matching node is taken and not searched further; later matches win.
void FindBone(Transform* root, const std::string& name, Ref<Transform>& found) {
    for (int32_t i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (child->gameObject() != nullptr && child->gameObject()->name() == name)
            found = Ref<Transform>(child);
        else
            FindBone(child, name, found);
    }
}

// Turns from part of the way towards to: with 50 degrees between them and t = 0.4 the result is 20
// degrees from from. It keeps the length of from, while t of 1 or more returns to itself; the
// callers use the direction and not the length.
Vector3 SlerpDir(const Vector3& from, const Vector3& to, float t) {
    if (t >= 1.0f) return to;
    const Quaternion q = Quaternion::FromToRotation(from, to);
    return Quaternion::SlerpUnclamped(Quaternion::identity(), q, t) * from;
}

}  // namespace

void HeadLookAtCamera::CalculateDir(const Transform& node, const Vector3& cam, bool isHorizontal, Vector3& selfDir,
                                    Vector3& dirToCamera, float percentAngle) {
    const Vector3 p = node.position();
    // The point one local unit up from the bone, so u - p is the bone's up axis in world space.
    const Vector3 u = node.TransformPoint(Vector3::up());
    if (isHorizontal) {
        // Both points are moved to the bone's height, which leaves just the heading.
        selfDir = Vector3(u.x, p.y, u.z) - p;
        dirToCamera = Vector3(cam.x, p.y, cam.z) - p;
    } else {
        const Vector3 v = u - p;
        // The horizontal distance becomes x and the height y, so the angle is pure elevation,
        // whatever the heading. A camera 3 along x, 4 along z and 5 above the bone gives (5, 5,
        // 0), which is 45 degrees up.
        selfDir = Vector3(Vector3(v.x, 0, v.z).magnitude(), v.y, 0);
        dirToCamera = Vector3(Vector3(cam.x - p.x, 0, cam.z - p.z).magnitude(), cam.y - p.y, 0);
    }
    dirToCamera = SlerpDir(selfDir, dirToCamera, percentAngle);
}

void HeadLookAtCamera::Init(VornicEngine::Component* camera, const std::string& headBoneName,
                            const std::string& spine1BoneName, const std::string& spineBoneName) {
    cameraNode = Ref<VornicEngine::Component>(camera);
    FindBone(transform(), headBoneName, head);
    FindBone(transform(), spine1BoneName, spine1);
    FindBone(transform(), spineBoneName, spine);
    // Reset first, so that a correction from an earlier Init doesn't remain when there is no live
    // head.
    headDefualtYAxisOffset = Quaternion::identity();
    if (Transform* h = Live(head)) {
        const Vector3 p = h->position();
        const Vector3 u = h->TransformPoint(Vector3::up());
        // The angle between the head's up axis and its horizontal projection: an axis raised 30
        // degrees gives a correction of -30 degrees about the forward axis.
        const float a = Vector3::Angle(u - p, Vector3(u.x, p.y, u.z) - p);
        headDefualtYAxisOffset = Quaternion::AngleAxis(-a, Vector3::forward());
    }
    if (Live(head) == nullptr || Live(spine1) == nullptr || Live(spine) == nullptr)
        VornicEngine::Debug::LogError("Can not find bone with name:" + headBoneName);
    if (camera == nullptr || !VornicEngine::IsAlive(camera)) VornicEngine::Debug::LogError("Camera is null!");
}

void HeadLookAtCamera::RemapReferences(const VornicEngine::InstantiateMap& map) {
    for (Ref<Transform>* bone : {&head, &spine1, &spine})
        if (*bone) *bone = map.Map(*bone);
    if (cameraNode) cameraNode = map.Map(cameraNode);
}

void HeadLookAtCamera::SetEnabled(bool e) {
    isEnabled = e;
    // Once enabled again, the blend starts from the pose the bones have then, not from rotations
    // stored before the pause.
    if (!e) quatInitFlag = false;
}

void HeadLookAtCamera::LateUpdate() {
    Transform* h = Live(head);
    Transform* s1 = Live(spine1);
    // The lower spine gives the horizontal angle; without it the look-at waits as without the others.
    Transform* s0 = Live(spine);
    if (!isEnabled || h == nullptr || s1 == nullptr || s0 == nullptr || !VornicEngine::IsAlive(cameraNode) ||
        cameraNode->transform() == nullptr)
        return;
    if (!quatInitFlag) {
        lastHeadQuaternion = h->rotation();
        lastSpine1Quaternion = s1->rotation();
        quatInitFlag = true;
    }
    const Vector3 cam = cameraNode->transform()->position();
    Vector3 s, c;
    CalculateDir(*s0, cam, true, s, c, 1.0f);
    // The horizontal angle is measured at the lower spine, which this method doesn't rotate, and
    // it decides for both the spine and the head.
    const float a0 = Vector3::Angle(s, c);
    Vector3 s1h, c1h, s1v, c1v;
    // With the default share of 0.4 and the camera 50 degrees to the side, the upper spine is
    // aimed 20 degrees round.
    CalculateDir(*s1, cam, true, s1h, c1h, spine1AnglePercent);
    CalculateDir(*s1, cam, false, s1v, c1v, 1.0f);
    const float a2 = Vector3::Angle(s1v, c1v);
    // At targetSpeed 3 a frame of 0.02 s gives 0.06, so 6 percent of the remaining way is covered
    // in that frame.
    const float blend = VornicEngine::Time::deltaTime() * targetSpeed;

    const Quaternion spineTarget =
        a0 <= headAngleLimit.x ? Quaternion::FromToRotation(s1h, c1h) * s1->rotation() : s1->rotation();
    lastSpine1Quaternion = Quaternion::Lerp(lastSpine1Quaternion, spineTarget, blend);
    // Written before the head is measured: a head below this bone in the hierarchy has then
    // already moved with it and needs to make up just the rest of the turn.
    s1->Setrotation(lastSpine1Quaternion);

    Vector3 hs, hc, vs, vc;
    CalculateDir(*h, cam, true, hs, hc, 1.0f);
    CalculateDir(*h, cam, false, vs, vc, 1.0f);
    // The head needs both angles within the limits: at 60 degrees across and 40 up, with limits of
    // 70 and 35, the spine still turns while the head blends back. The horizontal turn multiplies
    // from the left and so acts in world space; the vertical turn and the tilt correction multiply
    // from the right and act in the head's own axes.
    const Quaternion headTarget = a0 <= headAngleLimit.x && a2 <= headAngleLimit.y
                                      ? Quaternion::FromToRotation(hs, hc) * h->rotation() *
                                            Quaternion::FromToRotation(vs, vc) * headDefualtYAxisOffset
                                      : h->rotation();
    lastHeadQuaternion = Quaternion::Lerp(lastHeadQuaternion, headTarget, blend);
    h->Setrotation(lastHeadQuaternion);
}
