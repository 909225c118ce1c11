// The zoom step, the close-up modes A and B, the threshold report to the scripts, the turning and
// panning gestures and the quick recovery of CECGameCamCtrl: they move its destinations; Tick then
// moves the camera towards them.

#include <cmath>

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/core/Transform.h"
#include "world/AutoMove.h"
#include "world/camera/CECGameCamCtrl.h"

using LuaInterface::LuaDLL;
using VornicEngine::Mathf;
using Vector3 = VornicEngine::Vector3;

namespace {

// Degrees per pixel of a turning gesture.
constexpr float kGestureDegPerPixel = 0.2f;
// Speed of the glides a zoom starts towards a far destination or a bone.
constexpr float kZoomGlideSpeed = 6.0f;

// The x-z part of a vector, normalised.
Vector3 FlatUnit(const Vector3& v) { return Vector3(v.x, 0.0f, v.z).normalized(); }

}  // namespace

// A positive ratio zooms out and a negative one zooms in, as a share of the whole distance range:
// with limits 2 and 12, a ratio of 0.1 gives a delta of 1. A far destination (outwards) or a
// looked-at bone (inwards) takes the step instead of the follow distance. The result is false when
// zooming is disabled, the ratio is 0 or one of those two glides is refused.
bool CECGameCamCtrl::ChangeDestDist(float ratio) {
    if (ratio == 0.0f || !m_bEnableChangeDist) return false;
    const float lo = MinOffsetDist(), hi = m_fCamMaxOffsetDist;
    const float delta = (hi - lo) * ratio;

    if (ratio > 0.0f && m_bCurHasFarDest) {
        const Vector3 v = mFarDestPos - m_vRealPos;
        const float len = v.magnitude();
        // Zooming out only backs towards the far destination. One that lies ahead of the view
        // direction is refused, as is one already reached, which also keeps the division by len
        // away from zero.
        if (len < 0.001f || Vector3::Dot(v / len, m_vRealDir) > 0.0f) return false;
        // The smaller of delta and len keeps the glide from overshooting the destination.
        InnerApplyDestPos(m_vRealPos + (v / len) * std::fmin(delta, len), kZoomGlideSpeed, 0.05f, !m_bLookingAtBone);
        return true;
    }
    if (ratio < 0.0f && m_bLookingAtBone) {
        if (VornicEngine::IsAlive(mLookBoneModel) && !mLookAtBone.empty() && mLookAtBoneDist < 0.0f)
            return ApplyLookAtBone(0.0f, false);
        // The step runs along the line to the look-at point and stops at the minimum distance from
        // it: with len 5, lo 2 and delta -4, it is 3 rather than 4. The sign of delta is turned
        // because it is negative here.
        const Vector3 v = m_vCamLookAt - m_vRealPos;
        const float len = v.magnitude();
        if (len - lo <= 0.001f || Vector3::Dot(v, m_vRealDir) < 0.0f) return false;
        InnerApplyDestPos(m_vRealPos + (v / len) * std::fmin(-delta, len - lo), kZoomGlideSpeed, 0.05f, false);
        return true;
    }

    // D is the old destination and N the wanted one, so each test below fires only on the step
    // that crosses a limit. With an A maximum of 3, going from 2.8 to 3.3 leaves A, or enters B if
    // that is enabled. The mode change then sets the destination itself and N is dropped.
    const float D = m_fDistOffsetDest, N = D + delta;
    if (N > m_fCloseUpDistMax_A && D <= m_fCloseUpDistMax_A) {
        if (m_bIsEnabled_B)
            OnEnterCloseupMode_B(true, true);
        else
            OnEnterCloseupMode_A(false, true);
    } else if (N <= m_fCloseUpDistMin_A && D > m_fCloseUpDistMin_A) {
        OnEnterCloseupMode_A(true, true);
    } else if (!m_bIsEnabled_B) {
        m_fDistOffsetDest = N;
    } else if (N > m_fCloseUpDistMax_B && D <= m_fCloseUpDistMax_B) {
        OnEnterCloseupMode_B(false, true);
    } else if (N <= m_fCloseUpDistMin_B && D > m_fCloseUpDistMin_B) {
        OnEnterCloseupMode_A(true, true);
    }
    // The threshold check receives the requested delta, before the clamp and whatever distance a
    // mode change has chosen.
    CheckZoomThreshold(delta);
    // The clamp comes last so that a mode's enter or leave distance also ends up within the
    // limits.
    m_fDistOffsetDest = Mathf::Clamp(m_fDistOffsetDest, lo, hi);
    return true;
}

// The step is measured from the current distance, not from the destination. Starting exactly on
// the threshold counts as crossing it, ending on it does not: with a threshold of 5, moving from
// 4.5 to 5.5 reports true and from 5 to 4 reports false, while 4.5 to 5 reports nothing.
void CECGameCamCtrl::CheckZoomThreshold(float delta) {
    const double c = m_fDistOffset, t = m_threshold, next = c + static_cast<double>(delta);
    bool zoomOut;
    if (t < next && c <= t)
        zoomOut = true;
    else if (t > next && c >= t)
        zoomOut = false;
    else
        return;
    LuaInterface::LuaState* state = LuaInterface::wLua::L;
    lua_State* L = state != nullptr ? state->L() : nullptr;
    if (L == nullptr) return;
    // The saved stack top is restored at the end, so whatever the call leaves on the stack, an
    // error value included, is dropped.
    const int top = LuaDLL::lua_gettop(L);
    LuaDLL::lua_getglobal(L, "OnCameraZoomAcrossThreshold");
    LuaDLL::lua_pushnumber(L, t);
    LuaDLL::lua_pushboolean(L, zoomOut);
    if (!state->PCall(2, 0)) VornicEngine::Debug::LogError("OnCameraZoomAcrossThreshold failed");
    LuaDLL::lua_settop(L, top);
}

// Copies one mode's settings into the fields without a suffix, which are the ones
// OnEnterCloseupMode reads. It therefore has to run before that method, on leaving as well,
// because the leave distance differs by mode.
void CECGameCamCtrl::LoadCloseUpSet(bool modeB) {
    m_fCloseUpDistMin = modeB ? m_fCloseUpDistMin_B : m_fCloseUpDistMin_A;
    m_fCloseUpDistMax = modeB ? m_fCloseUpDistMax_B : m_fCloseUpDistMax_A;
    m_fCloseUpDistWhenLeave = modeB ? m_fCloseUpDistWhenLeave_B : m_fCloseUpDistWhenLeave_A;
    m_fCloseUpDistWhenEnter = modeB ? m_fCloseUpDistWhenEnter_B : m_fCloseUpDistWhenEnter_A;
    m_fCloseUpYawWhenEnter = modeB ? m_fCloseUpYawWhenEnter_B : m_fCloseUpYawWhenEnter_A;
    m_fCloseUpPitchWhenEnter = modeB ? m_fCloseUpPitchWhenEnter_B : m_fCloseUpPitchWhenEnter_A;
    m_fCloseUpPosOffsetDefault = modeB ? m_fCloseUpPosOffsetDefault_B : m_fCloseUpPosOffsetDefault_A;
    m_fCloseUpFieldOfView = modeB ? m_fCloseUpFieldOfView_B : m_fCloseUpFieldOfView_A;
}

void CECGameCamCtrl::OnEnterCloseupMode_A(bool bEnter, bool bGradually) {
    LoadCloseUpSet(false);
    OnEnterCloseupMode(bEnter, bGradually);
}

void CECGameCamCtrl::OnEnterCloseupMode_B(bool bEnter, bool bGradually) {
    LoadCloseUpSet(true);
    OnEnterCloseupMode(bEnter, bGradually);
}

// Shared by both modes and working on the set loaded last. Without a host it returns before
// touching the mode flag or the destination, although the caller has already replaced the active
// set. Leaving restores the field of view and the offset but does not turn the camera back.
void CECGameCamCtrl::OnEnterCloseupMode(bool bEnter, bool bGradually) {
    GameObject* host = Host();
    if (host == nullptr) return;
    m_bIsCloseupMode = bEnter;
    if (bEnter) {
        m_fDistOffsetDest = m_fCloseUpDistWhenEnter;
        const Vector3 f = host->transform()->forward();
        // With x as the first argument, the heading is 0 along +z and 90 along +x.
        const float h = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
        const float yawDelta = std::fmod(h + m_fCloseUpYawWhenEnter - m_fYawDeg + 180.0f, 360.0f) - 180.0f;
        const float pitchDelta = std::fmod(m_fCloseUpPitchWhenEnter - m_fPitchDeg + 90.0f, 180.0f) - 90.0f;
        // Dividing both angles by the same duration gives the longer turn the higher speed: 90 and
        // 30 degrees with a duration of 0.5 give 180 and 60.
        ChangeYawDeg(yawDelta, bGradually, std::fabs(yawDelta) / m_fCloseUpDuation);
        ChangePitchDeg(pitchDelta, bGradually, std::fabs(pitchDelta) / m_fCloseUpDuation);
        ChangeFovDist(m_fCloseUpFieldOfView, bGradually, m_fCloseUpDuation);
        ChangePosOffset(m_fCloseUpPosOffsetDefault, bGradually, m_fCloseUpDuation);
    } else {
        m_fDistOffsetDest = Mathf::Clamp(m_fCloseUpDistWhenLeave, m_fCamMinOffsetDist, m_fCamMaxOffsetDist);
        ChangeFovDist(m_fDefaultFieldOfView, bGradually, m_fCloseUpDuation);
        ChangePosOffset(Vector3::zero(), bGradually, m_fCloseUpDuation);
    }
}

// The height is stored for the next time set A is loaded. It reaches the active offset only while
// the destination lies within A's minimum, and then glides there over half the close-up duration.
// Only y changes.
void CECGameCamCtrl::SetCloseUpHeightImmediately_A(float v) {
    m_fCloseUpPosOffsetDefault_A.y = v;
    if (m_fDistOffsetDest > m_fCloseUpDistMin_A) return;
    m_fCloseUpPosOffsetDefault.y = v;
    ChangePosOffset(m_fCloseUpPosOffsetDefault, true, m_fCloseUpDuation * 0.5f);
}

void CECGameCamCtrl::SetCloseUpHeightImmediately_B(float v) {
    m_fCloseUpPosOffsetDefault_B.y = v;
    // B's range begins where A's ends, so the two height setters never both act on the active
    // offset. With minimums of 2 for A and 4 for B, a destination of 3 is adjusted here, while 1.5
    // and 4.5 only store the value.
    if (m_fDistOffsetDest <= m_fCloseUpDistMin_A || m_fDistOffsetDest > m_fCloseUpDistMin_B) return;
    m_fCloseUpPosOffsetDefault.y = v;
    ChangePosOffset(m_fCloseUpPosOffsetDefault, true, m_fCloseUpDuation * 0.5f);
}

// Unlike turning and panning, a zoom leaves m_bQuickRecover and the auto-orientation mask as they
// are.
void CECGameCamCtrl::OnGestureZoom(GESTURE_STATE /*state*/, float fDistDeltaRatio) {
    m_bManualTurning = false;
    ChangeDestDist(fDistDeltaRatio);
}

// Common start of the turning and panning gestures. Every state cancels a quick recovery, but only
// CHANGE returns true and lets the caller move something. END keeps the auto-orientation mask; the
// other states clear it.
bool CECGameCamCtrl::ManualGestureStep(GESTURE_STATE state) {
    m_bQuickRecover = false;
    if (state == GESTURE_STATE::END) {
        m_bManualTurning = false;
        return false;
    }
    m_bManualTurning = true;
    m_dwAutoOritMask = AUTO_ORIENT_NONE;
    return state == GESTURE_STATE::CHANGE;
}

void CECGameCamCtrl::OnGestureYawPitch(GESTURE_STATE state, float fDiffX, float fDiffY) {
    if (ManualGestureStep(state)) {
        // Current angle, destination and Euler angle get the same value, so no remaining
        // difference pulls the camera away from the player's choice. A drag of 100 pixels turns it
        // by 20 degrees.
        m_fYawDeg = m_fYawDegDest = m_EulerAngle.y = WrapDeg360(m_fYawDeg + fDiffX * kGestureDegPerPixel);
        m_fPitchDeg = m_fPitchDegDest = m_EulerAngle.x = ClipPitchDegree(m_fPitchDeg + fDiffY * kGestureDegPerPixel);
        m_bChangingYaw = m_bChangingPitch = false;
    }
    ApplyDirAndUp();
}

void CECGameCamCtrl::OnGestureMove(GESTURE_STATE state, float fDiffX, float fDiffY) {
    if (ManualGestureStep(state)) {
        const float dpi = VornicEngine::Screen::dpi();
        // Dividing by the screen density makes a drag of the same physical length pan equally far:
        // at 200 dpi a pixel moves 0.025. The fixed 0.1 covers a density reported as 0.
        const float s = dpi > 0.0f ? 5.0f / dpi : 0.1f;
        const Vector3 dir = FlatUnit(m_vRealDir), right = FlatUnit(m_vRealRight);
        // The drag is projected on the flattened view axes. Looking along +z with right along +x,
        // a equals fDiffY and b equals fDiffX, so a drag to the right lowers the x offset.
        const float a = fDiffX * dir.x + fDiffY * dir.z;
        const float b = fDiffX * right.x + fDiffY * right.z;
        // In a home view the pan stops at the walk map's edge.
        float w = 0.0f, h = 0.0f;
        // The map is taken as centred on the origin, so a width of 40 allows x from -20 to 20.
        // Passing the edge on one axis refuses the whole step, not just that axis.
        const bool refused = _eHomeCam != HOME_CAM_OP::Normal && !_bLoginCam && AutoMove::exp_GetMovableMapSize(w, h) &&
                             (std::fabs(m_vRealPos.x - s * b) > w / 2.0f || std::fabs(m_vRealPos.z + s * a) > h / 2.0f);
        if (!refused) {
            m_vOffsetPos.x -= s * b;
            m_vOffsetPos.z += s * a;
        }
    }
    ApplyDirAndUp();
}

void CECGameCamCtrl::EndManualControl() {
    m_bManualTurning = false;
    m_dwAutoOritMask = AUTO_ORIENT_NONE;
}

// The time is in milliseconds, and 0 stands for one second. The speeds are the remaining angles
// divided by that time: 90 degrees in 200 ms gives 450 degrees per second.
void CECGameCamCtrl::QuickRecoverCam(uint32_t dwUseTime) {
    GameObject* host = Host();
    if (host == nullptr) return;
    const float t = dwUseTime == 0 ? 1.0f : static_cast<float>(dwUseTime) * 0.001f;
    m_bQuickRecover = true;
    m_bManualTurning = false;
    m_fDistOffsetDest = l_fCamQuickRecoverDist;
    const float lo = MinOffsetDist(), hi = m_fCamMaxOffsetDist;
    // The pitch grows linearly with the recovery distance: with limits 2 and 12, a distance of 7
    // gives half of l_fFollowCameraPitchDeg. An empty range gives 0 instead of dividing by zero.
    m_fPitchDegDest =
        hi > lo ? l_fFollowCameraPitchDeg * (Mathf::Clamp(l_fCamQuickRecoverDist, lo, hi) - lo) / (hi - lo) : 0.0f;
    const Vector3 f = host->transform()->forward();
    const float angle =
        std::acos(Mathf::Clamp(Vector3::Dot(Vector3::forward(), f.normalized()), -1.0f, 1.0f)) * Mathf::Rad2Deg;
    // acos only yields 0 to 180, so the sign of x picks the half of the circle: a host facing -x
    // has an angle of 90 and a yaw of 270. The clamp above keeps rounding from pushing acos out of
    // its domain.
    m_fYawDegDest = f.x < 0.0f ? 360.0f - angle : angle;
    m_fQuickYawSpeed = std::fabs(m_fYawDegDest - m_fYawDeg) / t;
    m_fQuickPitchSpeed = std::fabs(m_fPitchDegDest - m_fPitchDeg) / t;
    m_dwAutoOritMask |= AUTO_ORIENT_PINTH | AUTO_ORIENT_YAW;
}
