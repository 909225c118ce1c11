/*
 * Places a camera behind a look-at point and eases its distance, angles, field of view and
 * offsets. Commands such as SetCameraParam, SetDestPos and LookAtBone store destinations or jump
 * at once, and Tick does the gradual moving. In Tick a bone focus or a position transition comes
 * first, and the host is followed when neither is active. Angles then become direction vectors,
 * and a trace from the look-at point back to the camera may shorten the distance. That order
 * matters, because the position is built from the look-at point, direction and distance settled
 * earlier in the same frame.
 */
#include "world/camera/CECGameCamCtrl.h"

#include <cmath>

#include "engine/physics/LuaSceneLookup.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/core/Transform.h"

using VornicEngine::Mathf;
using VornicEngine::Physics;
using VornicEngine::RaycastHit;
using Vector3 = VornicEngine::Vector3;

namespace {

// A difference of angles wrapped into [-180, 180]; one that is not finite counts as none.
float WrapDiff180(float diff) {
    if (!std::isfinite(diff)) return 0.0f;
    if (diff >= -180.0f && diff <= 180.0f) return diff;
    diff = std::fmod(diff, 360.0f);
    // fmod keeps the sign, so one turn at most is still needed: 350 becomes -10 and -190 becomes
    // 170, the short way round.
    if (diff > 180.0f) return diff - 360.0f;
    if (diff < -180.0f) return diff + 360.0f;
    return diff;
}

// The host's facing in the x-z plane; zero when it faces straight up or down.
Vector3 FlatFacing(const VornicEngine::GameObject& host) {
    const Vector3 f = host.transform()->forward();
    // Left unnormalised on purpose of its length: it shrinks as the host tilts, and
    // UpdateAutoYawBit reads that to tell whether a heading exists.
    return Vector3(f.x, 0.0f, f.z);
}

}  // namespace

CECGameCamCtrl::CECGameCamCtrl() { ApplyDirAndUp(); }

bool CECGameCamCtrl::InterpFloat(float& value, float destination, float ratio, float dt, float threshold) {
    if (value == destination) return true;
    if (std::fabs(destination - value) <= dt * threshold) return false;
    // A step of the whole gap or more lands exactly on the destination, so a long frame cannot
    // overshoot. With ratio 5, a dt of 0.02 covers a tenth of the gap and a dt of 0.25 arrives.
    if (ratio * dt >= 1.0f) {
        value = destination;
        return true;
    }
    value += ratio * dt * (destination - value);
    return false;
}

void CECGameCamCtrl::ApplyDirAndUp() {
    const float y = m_fYawDeg * Mathf::Deg2Rad, p = m_fPitchDeg * Mathf::Deg2Rad, r = m_fRollDeg * Mathf::Deg2Rad;
    const float sy = std::sin(y), cy = std::cos(y), sp = std::sin(p), cp = std::cos(p), sr = std::sin(r),
                cr = std::cos(r);
    // Yaw 90 with no pitch or roll gives direction (1, 0, 0), up (0, 1, 0) and right (0, 0, -1).
    // Code that changes the angles must call this before it uses the vectors.
    m_vRealDir = Vector3(sy * cp, -sp, cy * cp);
    m_vRealUp = Vector3(sy * sp * cr - cy * sr, cp * cr, sy * sr + cy * sp * cr);
    m_vRealRight = Vector3::Cross(m_vRealUp, m_vRealDir).normalized();
}

float CECGameCamCtrl::DistRatio() const {
    const float lo = MinOffsetDist(), hi = m_fCamMaxOffsetDist;
    // Equal limits would divide by zero below, so they count as fully near. With limits 1 and 10,
    // a distance of 5.5 gives 0.5.
    if (hi <= lo) return 0.0f;
    return (Mathf::Clamp(m_fDistOffset, lo, hi) - lo) / (hi - lo);
}

float CECGameCamCtrl::MinOffsetDist() const {
    if (m_bLookingAtBone && mLookAtBoneDist_Dest > 0.0f) return std::fmin(m_fCamMinOffsetDist, mLookAtBoneDist_Dest);
    return m_fCamMinOffsetDist;
}

float CECGameCamCtrl::ClipPitchDegree(float pitch) const { return Mathf::Clamp(pitch, m_fMinPitchDeg, m_fMaxPitchDeg); }

// --- The per-frame update ---

void CECGameCamCtrl::LookUpHost() {
    if (_bLoginCam || Host() != nullptr) return;
    _hostbind = Ref<GameObject>(GameObject::Find("HostPlayer"));
    _lookAtGo = {};
}

float CECGameCamCtrl::WrapDeg360(float deg) {
    // Whole turns come off at once (a loop of single turns would never end on a huge or infinite angle).
    if (!std::isfinite(deg)) return 0.0f;
    if (deg >= 0.0f && deg <= 360.0f) return deg;
    const float r = std::fmod(deg, 360.0f);
    // Whole turns above the range end at 360, not 0: 720 gives 360, while 370 gives 10. Both ends
    // of the range are valid results.
    if (deg > 360.0f) return r == 0.0f ? 360.0f : r;
    return r < 0.0f ? r + 360.0f : 0.0f;
}

bool CECGameCamCtrl::Tick(float dt) {
    // Both run before the host check, so a bone focus or a transition goes on without a host.
    const bool bone = ApplyLookAtBone(dt, true);
    const bool transition = ApplyByDestPosTrans(dt);
    LookUpHost();
    if (Host() == nullptr) {
        InterpFloat(m_fDistOffset, m_fDistOffsetDest, 5.0f, dt, 0.05f);
        // Without a host there is no follow step and no collision; the login camera still turns
        // and changes its field of view.
        if (!_bLoginCam) return false;
        UpdateFieldOfView(dt);
        UpdateOrientation(dt);
        ApplyDirAndUp();
        return true;
    }
    m_bCurHasFarDest = false;
    // The mode is derived from m_bFreeCamera on each frame with a host, so a value from
    // SetCamCtrlMode lasts only until then.
    m_iCamCtrlMode = m_bFreeCamera ? CTRL_MODE::FREE_3D : CTRL_MODE::FOLLOW_YAW;
    // The destinations and the yaw bit must be settled before UpdateOrientation, which reads both.
    UpdateFollowDestinations();
    UpdateAutoYawBit();
    if (!bone && !transition) FollowLookAt(dt);
    InterpFloat(m_fDistOffset, m_fDistOffsetDest, 5.0f, dt, 0.05f);
    UpdateOrientation(dt);
    UpdateFieldOfView(dt);
    UpdateCloseUpOffset(dt);
    // The angles are final here; the collision trace and the position below need the matching
    // direction.
    ApplyDirAndUp();
    // The trace works on a copy, so m_fDistOffset keeps the wanted distance and the camera returns
    // to it once the obstacle is gone.
    float d = m_fDistOffset;
    if (!CollideDistance(d)) return true;
    m_vRealPos = m_vCamLookAt - m_vRealDir * d + m_vOffsetPos;
    return true;
}

void CECGameCamCtrl::FollowLookAt(float dt) {
    GameObject* target = LookAtGO();
    if (target == nullptr) target = Host();
    if (target == nullptr) return;
    // The look-at height rises with distance. A target height of 1.8 gives 1.53 near and 2.34 far,
    // so 1.935 halfway.
    const float h = _TargetHeiOff_Near + (_TargetHeiOff_Far - _TargetHeiOff_Near) * DistRatio();
    const Vector3 goal = target->transform()->position() + Vector3(0.0f, h, 0.0f);
    const Vector3 v = goal - m_vCamLookAt;
    const float speed = std::fmax(CAM_FOLLOW_SPEED_MIN, _HostRunSpeed * 1.5f);
    const float len = v.magnitude();
    // A gap above 5 is jumped rather than chased. Otherwise v keeps its full length, so each frame
    // covers a share of the gap: speed 7.5 and dt 0.02 cover 15%, and a gap of 0.15 or less closes
    // at once.
    if (len > 5.0f || len <= speed * dt)
        m_vCamLookAt = goal;
    else
        m_vCamLookAt += v * (speed * dt);
}

void CECGameCamCtrl::UpdateFollowDestinations() {
    GameObject* host = Host();
    // Past this check both destinations are rewritten every frame, so values set elsewhere last
    // only while one of these conditions holds.
    if (m_iCamCtrlMode != CTRL_MODE::FOLLOW_YAW || _eHomeCam != HOME_CAM_OP::Normal || m_bQuickRecover ||
        m_bIsCloseupMode || host == nullptr)
        return;
    const Vector3 f = FlatFacing(*host).normalized();
    m_fPitchDegDest = GetPitchDegDest();
    // The x-before-z order makes +z yaw 0 and +x yaw 90. Facing -x gives -90, outside WrapDeg360's
    // range, which users of this value must allow for.
    m_fYawDegDest = std::fmod(std::atan2(f.x, f.z) * Mathf::Rad2Deg, 360.0f);
}

void CECGameCamCtrl::UpdateAutoYawBit() {
    GameObject* host = Host();
    if (host != nullptr && m_bAutoOrient && FlatFacing(*host).magnitude() > 0.1f) {
        // During a manual turn the bit is left as it is, so following does not switch itself back
        // on under the player's hand.
        if (!m_bManualTurning) m_dwAutoOritMask |= AUTO_ORIENT_YAW;
    } else if (!m_bQuickRecover) {
        m_dwAutoOritMask &= ~AUTO_ORIENT_YAW;
    }
}

void CECGameCamCtrl::UpdateOrientation(float dt) {
    // A changing flag turns the pitch even with its automatic bit off. Quick recovery has first
    // claim on the speed, then a gradual change, then the automatic speed, which grows with the
    // gap: 90 degrees gives 20 + 0.5 * 70 = 55 degrees a second.
    if ((m_dwAutoOritMask & AUTO_ORIENT_PINTH) != 0 || m_bChangingPitch) {
        const float diff = WrapDiff180(m_fPitchDegDest - m_fPitchDeg);
        const float speed = m_bQuickRecover    ? m_fQuickPitchSpeed
                            : m_bChangingPitch ? m_fChangePitchSpeed
                                               : l_fCamMinPitchSpeed + std::fabs(diff) / 180.0f *
                                                                           (l_fCamMaxPitchSpeed - l_fCamMinPitchSpeed);
        const float step = speed * dt;
        if (diff > step) {
            m_fPitchDeg += step;
        } else if (diff < -step) {
            m_fPitchDeg -= step;
        } else {
            m_fPitchDeg = m_fPitchDegDest;
            m_bChangingPitch = false;
        }
        m_EulerAngle.x = m_fPitchDeg;
    }
    if ((m_dwAutoOritMask & AUTO_ORIENT_YAW) != 0 || m_bChangingYaw) {
        const float diff = WrapDiff180(m_fYawDegDest - m_fYawDeg);
        // The automatic speed peaks at a 90 degree gap with 60 degrees a second, is 30 at 45, and
        // falls to 0 at 180, so a camera looking straight at the host's front does not swing
        // round.
        const float speed = m_bQuickRecover  ? m_fQuickYawSpeed
                            : m_bChangingYaw ? m_fChangeYawSpeed
                                             : l_fCamMinYawSpeed + (1.0f - std::fabs(std::fabs(diff) - 90.0f) / 90.0f) *
                                                                       (l_fCamMaxYawSpeed - l_fCamMinYawSpeed);
        const float step = speed * dt;
        if (diff > step) {
            m_fYawDeg += step;
        } else if (diff < -step) {
            m_fYawDeg -= step;
        } else {
            m_fYawDeg = m_fYawDegDest;
            m_bChangingYaw = false;
        }
        m_fYawDeg = WrapDeg360(m_fYawDeg);
        m_EulerAngle.y = m_fYawDeg;
    }
    // Exact comparison works because the last step assigns the destination itself. The yaw
    // destination is wrapped first, since -90 is held as 270 in m_fYawDeg.
    if (m_bQuickRecover && m_fPitchDeg == m_fPitchDegDest && m_fYawDeg == WrapDeg360(m_fYawDegDest))
        m_bQuickRecover = false;
}

void CECGameCamCtrl::UpdateFieldOfView(float dt) {
    // The duration sets a rate, not an end time: 0.5 gives ratio 2, so each frame closes 2 * dt of
    // the remaining gap, and a frame as long as the duration arrives.
    if (m_bIsChangingFov && InterpFloat(m_fieldOfView, m_fieldOfViewDest, 1.0f / m_fChangeFovDuation, dt, 0.05f))
        m_bIsChangingFov = false;
}

void CECGameCamCtrl::UpdateCloseUpOffset(float dt) {
    if (!m_bIsChangingCloseUpPosOffset) return;
    const float ratio = 1.0f / m_fChangeCloseUpPosOffsetDuation;
    // Each axis is stepped into its own variable; chaining the calls with && would hold y and z
    // back until x had arrived.
    const bool x = InterpFloat(m_fCloseUpPosOffset.x, m_fCloseUpPosOffsetDest.x, ratio, dt, 0.05f);
    const bool y = InterpFloat(m_fCloseUpPosOffset.y, m_fCloseUpPosOffsetDest.y, ratio, dt, 0.05f);
    const bool z = InterpFloat(m_fCloseUpPosOffset.z, m_fCloseUpPosOffsetDest.z, ratio, dt, 0.05f);
    if (x && y && z) m_bIsChangingCloseUpPosOffset = false;
}

bool CECGameCamCtrl::CollideDistance(float& d) {
    if (d <= 0.0f) return true;
    // Zero means not chosen yet, so setting the mask to 0 brings back the terrain and water
    // default at the next trace.
    if (m_nCollideMask == 0) m_nCollideMask = VornicEngine::LayerMask::GetMask({"Terrain", "Water"});
    const Vector3 back = -m_vRealDir;
    RaycastHit sphere, ray;
    const bool sphereHit = Physics::SphereCast(m_vCamLookAt, _TraceExtraDist, back, sphere, d, m_nCollideMask);
    const bool rayHit = Physics::Raycast(m_vCamLookAt, back, ray, d, m_nCollideMask);
    // Example: a ray hit at height 5 over a sphere hit at height 3 differs by 2, more than 1.618,
    // so the camera goes above the ray's hit and the caller must not place it again.
    if (rayHit && (!sphereHit || ray.point.y - sphere.point.y > kLedgeHeight)) {
        m_vRealPos = ray.point + Vector3(0.0f, _TraceExtraDist, 0.0f) + m_vOffsetPos;
        return false;
    }
    if (sphereHit) d = std::fmax(0.0f, sphere.distance);
    return true;
}

// --- Angles ---

void CECGameCamCtrl::ChangeYawDeg(float fDelta, bool bGradually, float fYawSpeed) {
    // The delta counts from the current yaw, not from a pending destination: 350 plus 20 gives 10.
    // A gradual turn takes the short way, so 270 from yaw 0 turns back by 90.
    const float yaw = WrapDeg360(m_fYawDeg + fDelta);
    if (bGradually) {
        m_fYawDegDest = yaw;
        m_bChangingYaw = true;
        m_fChangeYawSpeed = fYawSpeed;
    } else {
        // The destination moves too, so automatic turning has no old target to pull back to. The
        // direction vectors follow at the next ApplyDirAndUp.
        m_fYawDeg = m_fYawDegDest = m_EulerAngle.y = yaw;
        m_bChangingYaw = false;
    }
}

void CECGameCamCtrl::ChangePitchDeg(float fDelta, bool bGradually, float fPitchSpeed) {
    const float pitch = ClipPitchDegree(m_fPitchDeg + fDelta);
    if (bGradually) {
        m_fPitchDegDest = pitch;
        m_bChangingPitch = true;
        m_fChangePitchSpeed = fPitchSpeed;
    } else {
        m_fPitchDeg = m_fPitchDegDest = m_EulerAngle.x = pitch;
        m_bChangingPitch = false;
    }
}

// --- Pose ---

void CECGameCamCtrl::SetEulerAngle(const Vector3& euler, const Vector3& vRefLookAt) {
    m_fPitchDeg = m_fPitchDegDest = euler.x;
    m_fYawDeg = m_fYawDegDest = euler.y;
    m_fRollDeg = m_fRollDegDest = euler.z;
    m_bChangingPitch = m_bChangingYaw = false;
    m_EulerAngle = euler;
    // The direction must be fresh here, because the distance and look-at point below are measured
    // along it.
    ApplyDirAndUp();
    if (vRefLookAt.x != kNoRefLookAt) {
        // The reference point is projected onto the view axis: from the origin looking along +z,
        // (2, 0, 7) gives distance 7 and look-at (0, 0, 7).
        const float d = Vector3::Dot(vRefLookAt - m_vRealPos, m_vRealDir);
        m_fDistOffset = m_fDistOffsetDest = d;
        m_vCamLookAt = m_vRealPos + m_vRealDir * d;
    } else {
        m_vCamLookAt = m_vRealPos + m_vRealDir * m_fDistOffset;
    }
}

void CECGameCamCtrl::SetPosAndEulerAngle(const Vector3& vPos, const Vector3& vEulerAngle, const Vector3& vRefLookPos) {
    // The position must be set first, since SetEulerAngle measures from it.
    m_vRealPos = vPos;
    SetEulerAngle(vEulerAngle, vRefLookPos);
}

void CECGameCamCtrl::SetCameraParam(float distance, float yaw, float pitch, float roll, bool bAtOnce) {
    m_fDistOffsetDest = Mathf::Clamp(distance, m_fCamMinOffsetDist, m_fCamMaxOffsetDist);
    m_fYawDegDest = WrapDeg360(yaw);
    m_fPitchDegDest = ClipPitchDegree(pitch);
    m_fRollDegDest = roll;
    // Without bAtOnce the distance eases in Tick, while yaw and pitch turn only when their
    // automatic bit or changing flag is on.
    if (!bAtOnce) return;
    m_fDistOffset = m_fDistOffsetDest;
    m_fYawDeg = m_fYawDegDest;
    m_fPitchDeg = m_fPitchDegDest;
    m_fRollDeg = m_fRollDegDest;
    m_EulerAngle = Vector3(m_fPitchDeg, m_fYawDeg, m_fRollDeg);
    m_bChangingPitch = m_bChangingYaw = false;
    // This comes after the distance, which sets the look-at height. With dt 0 the look-at point
    // jumps if it is more than 5 from its goal and otherwise stays.
    FollowLookAt(0.0f);
    ApplyDirAndUp();
}

void CECGameCamCtrl::SetMinMaxDist(float fMinDist, float fMaxDist) {
    m_fCamMinOffsetDist = std::fmax(fMinDist, 0.01f);
    // The minimum must be final first: limits 5 and 2 become 5 and 5.
    m_fCamMaxOffsetDist = std::fmax(fMaxDist, m_fCamMinOffsetDist);
}

void CECGameCamCtrl::SetTargetHei(float v) {
    _TargetHei = v;
    _TargetHeiOff_Near = v * s_fHeiOffRatio_Near;
    _TargetHeiOff_Far = v * s_fHeiOffRatio_Far;
}

void CECGameCamCtrl::SeteHomeCam(HOME_CAM_OP v) {
    // Only entering the home view from Normal starts it at the full distance; switching between
    // moving the camera and dragging an object keeps the distance.
    if (_eHomeCam == HOME_CAM_OP::Normal && v != HOME_CAM_OP::Normal) m_fDistOffset = m_fCamMaxOffsetDist;
    _eHomeCam = v;
}

void CECGameCamCtrl::SetHost(GameObject* host) {
    if (host == Host()) return;
    _hostbind = Ref<GameObject>(host);
    _lookAtGo = {};
}

// --- Position transitions ---

bool CECGameCamCtrl::SetDestPos(const Vector3& vDestPos, float fSmoothSpeed, bool bFarDest) {
    if (bFarDest) mFarDestPos = vDestPos;
    m_bCurHasFarDest = bFarDest;
    if (fSmoothSpeed > 0.0f) {
        InnerApplyDestPos(vDestPos, fSmoothSpeed, 0.0f, bFarDest);
        return true;
    }
    m_vRealPos = vDestPos;
    const float d = Vector3::Dot(m_vCamLookAt - vDestPos, m_vRealDir);
    m_fDistOffset = m_fDistOffsetDest = d;
    if (bFarDest) m_vCamLookAt = m_vRealPos + m_vRealDir * d;
    return true;
}

bool CECGameCamCtrl::InnerApplyDestPos(const Vector3& dest, float speed, float dt, bool changeLookAt) {
    mDestStartPos = m_vRealPos;
    mDestTransToPos = dest;
    // The speed must not be zero. A distance of 12 at speed 6 takes 2 seconds; a zero distance
    // leaves the duration 0, which means no transition.
    mDestPosTransDuration = (dest - m_vRealPos).magnitude() / speed;
    mDestPosTransTime = 0.0f;
    m_bDestTransChangeCamLookAt = changeLookAt;
    return ApplyByDestPosTrans(dt);
}

bool CECGameCamCtrl::ApplyByDestPosTrans(float dt) {
    if (mDestPosTransDuration == 0.0f) return false;
    mDestPosTransTime += dt;
    if (mDestPosTransTime >= mDestPosTransDuration) {
        m_vRealPos = mDestTransToPos;
        mDestPosTransDuration = 0.0f;
    } else {
        m_vRealPos = Vector3::LerpUnclamped(mDestStartPos, mDestTransToPos, mDestPosTransTime / mDestPosTransDuration);
    }
    const float d = Vector3::Dot(m_vCamLookAt - m_vRealPos, m_vRealDir);
    // Both distances are set together, so the easing in Tick does not pull the camera off its
    // path.
    m_fDistOffset = m_fDistOffsetDest = d;
    if (m_bDestTransChangeCamLookAt) m_vCamLookAt = m_vRealPos + m_vRealDir * d;
    return true;
}

// --- Bone focus ---

void CECGameCamCtrl::LookAtBone(GameObject* LookBoneModel, const std::string& strBone, float fDist, float fOffRight,
                                float fOffY, bool bSmooth) {
    mLookBoneOffsetY = fOffY;
    mLookAtBoneDist_Dest = fDist;
    mLookBoneOffsetX = fOffRight;
    mLookBoneModel = Ref<GameObject>(LookBoneModel);
    mLookAtBone = strBone;
    // A negative value tells ApplyLookAtBone to measure the real distance and start a position
    // transition.
    mLookAtBoneDist = bSmooth ? -1.0f : fDist;
    m_bLookingAtBone = true;
    ApplyLookAtBone(0.0f, true);
}

void CECGameCamCtrl::SetLookRefBone(GameObject* LookBoneModel, const std::string& strBone) {
    mLookBoneModel = Ref<GameObject>(LookBoneModel);
    mLookAtBone = strBone;
}

bool CECGameCamCtrl::ApplyLookAtBone(float dt, bool looking) {
    if (looking && !m_bLookingAtBone) return false;
    if (!VornicEngine::IsAlive(mLookBoneModel) || mLookAtBone.empty()) return false;
    GameObject* model = mLookBoneModel.Get();
    const Vector3 modelPos = model->transform()->position();
    if (GameObject* bone = LuaInterface::LuaSceneLookup::FindChild(model, mLookAtBone)) {
        // Only the bone's height is used; x and z come from the model, so sideways bone movement
        // does not shake the view.
        mBoneOffY_Dest = bone->transform()->position().y - modelPos.y;
        // The first height is taken as it is; later ones are eased, which also smooths a switch to
        // another bone.
        if (mBoneOffY == s_invalidBoneOffY)
            mBoneOffY = mBoneOffY_Dest;
        else
            InterpFloat(mBoneOffY, mBoneOffY_Dest, 0.8f, dt, 0.05f);
    }
    // A bone that is not found keeps the last known height; with none known, the focus is not
    // applied.
    if (mBoneOffY == s_invalidBoneOffY) return false;
    const Vector3 focus =
        Vector3(modelPos.x, modelPos.y + mBoneOffY - mLookBoneOffsetY, modelPos.z) + m_vRealRight * mLookBoneOffsetX;
    if (looking) m_vCamLookAt = focus;
    if (mLookAtBoneDist >= 0.0f) {
        InterpFloat(mLookAtBoneDist, mLookAtBoneDist_Dest, 2.0f, dt, 2.0f);
        m_fDistOffset = mLookAtBoneDist;
    } else {
        mLookAtBoneDist = (focus - m_vRealPos).magnitude();
        // A negative requested distance means keeping the one just measured.
        if (mLookAtBoneDist_Dest < 0.0f) mLookAtBoneDist_Dest = mLookAtBoneDist;
        InnerApplyDestPos(focus - m_vRealDir * mLookAtBoneDist_Dest, 6.0f, 0.0f, false);
    }
    return true;
}

void CECGameCamCtrl::StopLookAtBone() {
    m_bLookingAtBone = false;
    // Clearing the height makes the next focus start at its bone instead of easing from this one.
    mBoneOffY = mBoneOffY_Dest = s_invalidBoneOffY;
    mLookAtBoneDist = mLookAtBoneDist_Dest = -1.0f;
    // The normal limits apply again while the camera stays put: a focus at 0.5 with minimum 1
    // moves the look-at point out to 1.
    const float d =
        Mathf::Clamp(Vector3::Dot(m_vCamLookAt - m_vRealPos, m_vRealDir), m_fCamMinOffsetDist, m_fCamMaxOffsetDist);
    m_fDistOffset = m_fDistOffsetDest = d;
    m_vCamLookAt = m_vRealPos + m_vRealDir * d;
}

// --- Field of view and close-up offset commands ---

void CECGameCamCtrl::SetDefaultFOV(float v) {
    if (m_fDefaultFieldOfView >= 0.0f) return;
    m_fDefaultFieldOfView = m_fieldOfView = v;
}

void CECGameCamCtrl::ChangeFovDist(float dest, bool bGradually, float duation) {
    (bGradually ? m_fieldOfViewDest : m_fieldOfView) = dest;
    // An immediate change leaves the old destination stored, so clearing the flag is what stops
    // UpdateFieldOfView from moving back to it.
    m_bIsChangingFov = bGradually;
    m_fChangeFovDuation = duation;
}

void CECGameCamCtrl::ChangePosOffset(const Vector3& dest, bool bGradually, float duation) {
    (bGradually ? m_fCloseUpPosOffsetDest : m_fCloseUpPosOffset) = dest;
    // The flag works as for the field of view. This offset is added in RealPos, after collision,
    // and is not part of m_vRealPos.
    m_bIsChangingCloseUpPosOffset = bGradually;
    m_fChangeCloseUpPosOffsetDuation = duation;
}
