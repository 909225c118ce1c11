/*
 * Passes player input and script calls to one CECGameCamCtrl and shows its result on the engine
 * camera. Gestures change the controller at once, while the rig normally follows in LateTick; the
 * pose setters near the end write the rig directly. The manual-operation flags gather between two
 * calls of EndManualControl, which reports and clears them. The static functions depend on two
 * separate statics, the installed instance and the driven camera, and either can be missing.
 */
#include "world/camera/MainCamera.h"

#include "bridge/LuaDLL.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "engine/math/Quaternion.h"
#include "engine/core/Transform.h"

using LuaInterface::LuaDLL;
using VornicEngine::Quaternion;
using VornicEngine::Transform;
using Vector3 = VornicEngine::Vector3;

namespace {

// Keys and the mouse wheel zoom by this share of a touch zoom.
constexpr float kWheelZoomScale = 0.2f;
// The duration of a camera reset's quick recovery, in milliseconds.
constexpr uint32_t kResetRecoverMs = 200;

}  // namespace

VornicEngine::Camera* MainCamera::CurCam() {
    // The static reference can outlive the engine object it points to, so it is checked on every
    // use.
    return VornicEngine::IsAlive(s_controledCamera) ? s_controledCamera.Get() : nullptr;
}

Transform* MainCamera::Rig() {
    VornicEngine::Camera* camera = CurCam();
    return camera != nullptr ? camera->transform()->parent() : nullptr;
}

// Only the parent is moved, so an offset or shake set on the camera's own local transform is kept.
void MainCamera::ApplyPoseToRig(Transform& rig) {
    rig.Setposition(_GameCam->RealPos());
    rig.Setrotation(Quaternion::Euler(_GameCam->EulerAngle()));
}

bool MainCamera::LateTick(float dt) {
    Transform* rig = Rig();
    if (rig == nullptr) return true;
    VornicEngine::Camera* camera = CurCam();
    _GameCam->SetDefaultFOV(camera->fieldOfView());
    // Tick has to run before the pose and field of view are read, or the camera would show the
    // previous frame's state.
    _GameCam->Tick(dt);
    ApplyPoseToRig(*rig);
    camera->SetfieldOfView(_GameCam->FieldOfView());
    return true;
}

// --- Gestures ---

void MainCamera::OnGestureYawPitch(GESTURE_STATE state, float fDiffX, float fDiffY) {
    // Only a real movement counts: a gesture that begins and ends with zero differences is not
    // reported as a turn.
    if (fDiffX != 0.0f) _hasmanuallyyaw = true;
    if (fDiffY != 0.0f) _hasmanuallypitch = true;
    _GameCam->OnGestureYawPitch(state, fDiffX, fDiffY);
}

// Panning sets none of the manual flags, so the end report does not mention it.
void MainCamera::OnPosOffset(GESTURE_STATE state, float fDiffX, float fDiffY) {
    _GameCam->OnGestureMove(state, fDiffX, fDiffY);
}

void MainCamera::OnGestureZoom(GESTURE_STATE state, float deltaDistRatio) {
    if (deltaDistRatio != 0.0f) _hasmanuallymove = true;
    _GameCam->OnGestureZoom(state, deltaDistRatio);
}

// The move flag is set first so that the report sent by EndManualControl includes this zoom, even
// for a ratio of 0. The report goes out before the step, so the distance in it is the one from
// before this zoom. A ratio of 0.5 reaches the controller as 0.1, a tenth of the distance range.
void MainCamera::s_OnGestureZoom(GESTURE_STATE state, float deltaDistRatio) {
    MainCamera* main = Instance();
    if (main == nullptr) return;
    main->_hasmanuallymove = true;
    main->EndManualControl();
    main->_GameCam->OnGestureZoom(state, deltaDistRatio * kWheelZoomScale);
}

void MainCamera::EndManualControl() {
    _GameCam->EndManualControl();
    OnEndManualOp(_hasmanuallymove, _hasmanuallyyaw, _hasmanuallypitch);
    // Cleared after the report, which needs their values, and also when there is no Lua state to
    // report to.
    _hasmanuallymove = _hasmanuallyyaw = _hasmanuallypitch = false;
}

// The scripts receive move, yaw, pitch, login camera and distance in that order, and the count
// given to Call has to match the pushes. The distance is the destination, which the camera may not
// have reached yet.
void MainCamera::OnEndManualOp(bool bMove, bool bYaw, bool bPitch) {
    LuaInterface::LuaState* state = LuaInterface::wLua::L;
    lua_State* L = state != nullptr ? state->L() : nullptr;
    if (L == nullptr) return;
    LuaDLL::lua_getglobal(L, "OnMainCameraEndOp");
    LuaDLL::lua_pushboolean(L, bMove);
    LuaDLL::lua_pushboolean(L, bYaw);
    LuaDLL::lua_pushboolean(L, bPitch);
    LuaDLL::lua_pushboolean(L, _GameCam->IsLoginCam());
    LuaDLL::lua_pushnumber(L, _GameCam->GetDestDist());
    state->Call(5);
}

// False does nothing. True starts the controller's recovery with 200 ms, so its turning speeds are
// five times the remaining angles.
void MainCamera::ResetCamera(bool reset) {
    if (reset) _GameCam->QuickRecoverCam(kResetRecoverMs);
}

// --- Static forwarders ---

CECGameCamCtrl* MainCamera::CamCtrl() { return s_instance != nullptr ? s_instance->_GameCam.Get() : nullptr; }

// This flag is kept here and not in the controller. It starts as true but reads as false while no
// instance is installed.
bool MainCamera::cgfollowmode() { return s_instance != nullptr && s_instance->_cgfollowmode; }
void MainCamera::Setcgfollowmode(bool v) {
    if (s_instance != nullptr) s_instance->_cgfollowmode = v;
}

// Looks the controller up once and skips the statement without one, in which case its arguments
// are not evaluated either. The do-while form makes each use a single statement.
#define WITH_CTRL(statement)                                   \
    do {                                                       \
        if (CECGameCamCtrl* ctrl = CamCtrl()) ctrl->statement; \
    } while (false)

bool MainCamera::automovemode() { return CamCtrl() != nullptr && CamCtrl()->AutoOrient(); }
void MainCamera::Setautomovemode(bool v) { WITH_CTRL(SetAutoOrient(v)); }
float MainCamera::hostrunspeed() { return CamCtrl() != nullptr ? CamCtrl()->HostRunSpeed() : 0.0f; }
void MainCamera::Sethostrunspeed(float v) { WITH_CTRL(SetHostRunSpeed(v)); }
float MainCamera::targethei() { return CamCtrl() != nullptr ? CamCtrl()->TargetHei() : 0.0f; }
void MainCamera::Settargethei(float v) { WITH_CTRL(SetTargetHei(v)); }
// Reads go through FindHost, while Sethost and ChangeHostBind both end in SetHost.
VornicEngine::GameObject* MainCamera::host() { return CamCtrl() != nullptr ? CamCtrl()->FindHost() : nullptr; }
void MainCamera::Sethost(VornicEngine::GameObject* v) { WITH_CTRL(SetHost(v)); }
bool MainCamera::isLoginCam() { return CamCtrl() != nullptr && CamCtrl()->IsLoginCam(); }
void MainCamera::SetisLoginCam(bool v) { WITH_CTRL(SetIsLoginCam(v)); }
CECGameCamCtrl::HOME_CAM_OP MainCamera::eHomeCam() {
    return CamCtrl() != nullptr ? CamCtrl()->eHomeCam() : CECGameCamCtrl::HOME_CAM_OP::Normal;
}
void MainCamera::SeteHomeCam(CECGameCamCtrl::HOME_CAM_OP v) { WITH_CTRL(SeteHomeCam(v)); }
float MainCamera::minpitch() { return CamCtrl() != nullptr ? CamCtrl()->MinPitchDeg() : 0.0f; }
void MainCamera::Setminpitch(float v) { WITH_CTRL(SetMinPitchDeg(v)); }
float MainCamera::maxpitch() { return CamCtrl() != nullptr ? CamCtrl()->MaxPitchDeg() : 0.0f; }
void MainCamera::Setmaxpitch(float v) { WITH_CTRL(SetMaxPitchDeg(v)); }
void MainCamera::EnableChangeDist(bool bEnable) { WITH_CTRL(SetEnableChangeDist(bEnable)); }
// False means either that there is no controller or that it refused the step.
bool MainCamera::ChangeDestDist(float deltaDistRatio) {
    CECGameCamCtrl* ctrl = CamCtrl();
    return ctrl != nullptr && ctrl->ChangeDestDist(deltaDistRatio);
}
void MainCamera::ChangeHostBind(VornicEngine::GameObject* newBind) { WITH_CTRL(SetHost(newBind)); }
void MainCamera::ChangeLookAtGo(VornicEngine::GameObject* lookAtGo) { WITH_CTRL(SetLookAtGO(lookAtGo)); }
void MainCamera::ResetOffset() { WITH_CTRL(SetvOffsetPos(Vector3::zero())); }
void MainCamera::SetLookRefBone(VornicEngine::GameObject* model, const std::string& bone) {
    WITH_CTRL(SetLookRefBone(model, bone));
}
void MainCamera::LookAtBone(VornicEngine::GameObject* model, const std::string& bone, float fDist, float fOffRight,
                            float fOffY, bool bSmooth) {
    WITH_CTRL(LookAtBone(model, bone, fDist, fOffRight, fOffY, bSmooth));
}
void MainCamera::StopLookAtBone() { WITH_CTRL(StopLookAtBone()); }
bool MainCamera::SetDestPos(const Vector3& vDestPos, float fSmoothSpeed, bool bFarDest) {
    CECGameCamCtrl* ctrl = CamCtrl();
    return ctrl != nullptr && ctrl->SetDestPos(vDestPos, fSmoothSpeed, bFarDest);
}
void MainCamera::SetMinMaxDist(float fMinDist, float fMaxDist) { WITH_CTRL(SetMinMaxDist(fMinDist, fMaxDist)); }
void MainCamera::GetMinMaxDist(float& fMinDist, float& fMaxDist) {
    // The outputs are set before the lookup, so a caller without a controller gets zeros rather
    // than untouched variables.
    fMinDist = fMaxDist = 0.0f;
    if (CECGameCamCtrl* ctrl = CamCtrl()) {
        // This is the same lower limit that ChangeDestDist uses for its step and its clamp.
        fMinDist = ctrl->MinOffsetDist();
        fMaxDist = ctrl->MaxOffsetDist();
    }
}
void MainCamera::ChangeYawDeg(float fDelta, bool bGradually, float fYawSpeed) {
    WITH_CTRL(ChangeYawDeg(fDelta, bGradually, fYawSpeed));
}
void MainCamera::ChangePitchDeg(float fDelta, bool bGradually, float fPitchSpeed) {
    WITH_CTRL(ChangePitchDeg(fDelta, bGradually, fPitchSpeed));
}
// Fills all four outputs with 0 first, for the same reason as GetMinMaxDist.
void MainCamera::GetCameraParam(float& distance, float& yaw, float& pitch, float& roll) {
    distance = yaw = pitch = roll = 0.0f;
    if (CECGameCamCtrl* ctrl = CamCtrl()) {
        distance = ctrl->GetCurDist();
        yaw = ctrl->GetCurYawDeg();
        pitch = ctrl->GetCurPitchDeg();
        roll = ctrl->GetCurRollDeg();
    }
}
// Gives the controller's position, which the rig takes on the next LateTick, and the origin when
// there is no controller.
void MainCamera::GetCameraPos(float& posx, float& posy, float& posz) {
    const Vector3 p = CamCtrl() != nullptr ? CamCtrl()->RealPos() : Vector3::zero();
    posx = p.x;
    posy = p.y;
    posz = p.z;
}
void MainCamera::SetCloseUpDuation(float fDuation) { WITH_CTRL(SetCloseUpDuation(fDuation)); }
void MainCamera::SetCloseUpEnable_B(bool bIsEnabled_B) { WITH_CTRL(SetCloseUpEnable_B(bIsEnabled_B)); }
// The change is gradual in every case; the flag is not offered to the scripts.
void MainCamera::ChangeFov(float fov, float duation) { WITH_CTRL(ChangeFovDist(fov, true, duation)); }
void MainCamera::ForceLeaveCloseUpMode(bool bGradually) { WITH_CTRL(ForceLeaveCloseUpMode(bGradually)); }
void MainCamera::SetThreshold(double threshold) { WITH_CTRL(SetThreshold(threshold)); }
void MainCamera::resetcamera(bool reset) {
    if (s_instance != nullptr) s_instance->ResetCamera(reset);
}

// vDir holds Euler angles in degrees, not a direction vector. The rig is set at once so the pose
// shows without waiting for LateTick, and the controller gets the same pose because LateTick would
// otherwise put its old one back.
void MainCamera::SetParamByPosAndDir(const Vector3& vCamPos, const Vector3& vDir, const Vector3& vRefLookPos) {
    Transform* rig = Rig();
    if (rig == nullptr || s_instance == nullptr) return;
    rig->Setposition(vCamPos);
    rig->Setrotation(Quaternion::Euler(vDir));
    s_instance->_GameCam->SetPosAndEulerAngle(vCamPos, vDir, vRefLookPos);
}

// Turns the rig without moving it; a position that the controller works out from the new angles
// shows at the next LateTick.
void MainCamera::SetEulerAngle(const Vector3& vDir, const Vector3& vRefLookPos) {
    Transform* rig = Rig();
    if (rig == nullptr || s_instance == nullptr) return;
    rig->Setrotation(Quaternion::Euler(vDir));
    s_instance->_GameCam->SetEulerAngle(vDir, vRefLookPos);
}

// Here the order is reversed: the controller first works out a pose from distance and angles, and
// the rig then copies it. Without a rig the controller is left unchanged as well.
void MainCamera::SetCameraParam(float distance, float yaw, float pitch) {
    Transform* rig = Rig();
    if (rig == nullptr || s_instance == nullptr) return;
    s_instance->_GameCam->SetCameraParam(distance, yaw, pitch, 0.0f, true);
    s_instance->ApplyPoseToRig(*rig);
}

void MainCamera::SetCloseUpMinMaxDistRatio(float fMinDistRatio_A, float fMaxDistRatio_A, float fMinDistRatio_B,
                                           float fMaxDistRatio_B) {
    WITH_CTRL(SetCloseUpDistMinRatio_A(fMinDistRatio_A));
    WITH_CTRL(SetCloseUpDistMaxRatio_A(fMaxDistRatio_A));
    WITH_CTRL(SetCloseUpDistMinRatio_B(fMinDistRatio_B));
    WITH_CTRL(SetCloseUpDistMaxRatio_B(fMaxDistRatio_B));
}
// Within each mode the enter ratio comes before the leave ratio, and both A values come before the
// B values.
void MainCamera::SetCloseUpEnterLeaveDistRatio(float fEnterDistRatio_A, float fLeaveDistRatio_A,
                                               float fEnterDistRatio_B, float fLeaveDistRatio_B) {
    WITH_CTRL(SetCloseUpDistWhenEnterRatio_A(fEnterDistRatio_A));
    WITH_CTRL(SetCloseUpDistWhenLeaveRatio_A(fLeaveDistRatio_A));
    WITH_CTRL(SetCloseUpDistWhenEnterRatio_B(fEnterDistRatio_B));
    WITH_CTRL(SetCloseUpDistWhenLeaveRatio_B(fLeaveDistRatio_B));
}
// The two angles are used differently on entry. The yaw is added to the host's heading, so 180
// with a host heading of 90 aims at 270, whereas the pitch is the target angle itself.
void MainCamera::SetCloseUpYawPitchOffset(float fYaw_A, float fPitch_A, float fYaw_B, float fPitch_B) {
    WITH_CTRL(SetfCloseUpYawWhenEnter_A(fYaw_A));
    WITH_CTRL(SetCloseUpPitchWhenEnter_A(fPitch_A));
    WITH_CTRL(SetfCloseUpYawWhenEnter_B(fYaw_B));
    WITH_CTRL(SetCloseUpPitchWhenEnter_B(fPitch_B));
}
void MainCamera::SetCloseUpFov(float fCloseUpFov_A, float fCloseUpFov_B) {
    WITH_CTRL(SetCloseUpFOV_A(fCloseUpFov_A));
    WITH_CTRL(SetCloseUpFOV_B(fCloseUpFov_B));
}
void MainCamera::SetCloseUpPosOffset(const Vector3& vCloseUpPosOffset_A, const Vector3& vCloseUpPosOffset_B) {
    WITH_CTRL(SetCloseUpPosOffset_A(vCloseUpPosOffset_A));
    WITH_CTRL(SetCloseUpPosOffset_B(vCloseUpPosOffset_B));
}
// Both heights are stored, but at most one moves the camera now, because the destination distance
// cannot lie in A's and B's range at once.
void MainCamera::SetCloseUpHeightImmediately(float fCloseUpHeight_A, float fCloseUpHeight_B) {
    WITH_CTRL(SetCloseUpHeightImmediately_A(fCloseUpHeight_A));
    WITH_CTRL(SetCloseUpHeightImmediately_B(fCloseUpHeight_B));
}

#undef WITH_CTRL
