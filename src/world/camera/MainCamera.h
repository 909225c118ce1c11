#pragma once
// MainCamera: connects the follow camera controller to the engine camera that renders the world.
// Every late frame it ticks the controller and applies its pose to the driven camera's rig (the
// camera's parent takes position and rotation, the camera its field of view). It relays the input
// filter's gestures to the controller, remembering whether the player zoomed or turned so that the
// end of a manual operation can be reported to the scripts ("OnMainCameraEndOp"). The statics are
// the scripts' forwarders to the game instance's main camera.

#include <cstdint>
#include <string>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"
#include "world/camera/CECGameCamCtrl.h"

class MainCamera {
public:
    using Vector3 = VornicEngine::Vector3;
    using GESTURE_STATE = CECGameCamCtrl::GESTURE_STATE;

    // The game instance's main camera; the game instance installs it when it is constructed.
    static MainCamera* Instance() { return s_instance; }
    static void SetInstance(MainCamera* camera) { s_instance = camera; }

    // Nothing without a live driven camera that has a parent; always true.
    bool LateTick(float dt);

    // --- Gestures from the input filter ---
    void OnGestureYawPitch(GESTURE_STATE state, float fDiffX, float fDiffY);
    void OnPosOffset(GESTURE_STATE state, float fDiffX, float fDiffY);
    void OnGestureZoom(GESTURE_STATE state, float deltaDistRatio);
    // Keys and mouse wheel: reports the end of manual control first, then zooms by a fifth.
    static void s_OnGestureZoom(GESTURE_STATE state, float deltaDistRatio);
    void EndManualControl();
    void SetHasManuallyMove(bool moved) { _hasmanuallymove = moved; }
    void OnEndManualOp(bool bMove, bool bYaw, bool bPitch);
    void ResetCamera(bool reset);

    CECGameCamCtrl& GetGameCam() { return *_GameCam; }

    // --- The scripts' static forwarders to the game instance's controller ---
    static VornicEngine::Camera* CurCam();
    static void SetCurCam(VornicEngine::Camera* camera) { s_controledCamera = Ref<VornicEngine::Camera>(camera); }
    static CECGameCamCtrl* CamCtrl();
    static bool cgfollowmode();
    static void Setcgfollowmode(bool v);
    // The controller's settings the scripts reach as the main camera's static properties (nothing
    // without a game instance's main camera, where reads give false, 0 and none).
    static bool automovemode();
    static void Setautomovemode(bool v);
    static float hostrunspeed();
    static void Sethostrunspeed(float v);
    static float targethei();
    static void Settargethei(float v);
    static VornicEngine::GameObject* host();
    static void Sethost(VornicEngine::GameObject* v);
    static bool isLoginCam();
    static void SetisLoginCam(bool v);
    static CECGameCamCtrl::HOME_CAM_OP eHomeCam();
    static void SeteHomeCam(CECGameCamCtrl::HOME_CAM_OP v);
    static float minpitch();
    static void Setminpitch(float v);
    static float maxpitch();
    static void Setmaxpitch(float v);
    static void EnableChangeDist(bool bEnable);
    static bool ChangeDestDist(float deltaDistRatio);
    static void ChangeHostBind(VornicEngine::GameObject* newBind);
    static void ChangeLookAtGo(VornicEngine::GameObject* lookAtGo);
    static void ResetOffset();
    static void SetLookRefBone(VornicEngine::GameObject* model, const std::string& bone);
    static void LookAtBone(VornicEngine::GameObject* model, const std::string& bone, float fDist, float fOffRight,
                           float fOffY, bool bSmooth);
    static void StopLookAtBone();
    static bool SetDestPos(const Vector3& vDestPos, float fSmoothSpeed, bool bFarDest);
    static void SetMinMaxDist(float fMinDist, float fMaxDist);
    static void GetMinMaxDist(float& fMinDist, float& fMaxDist);
    static void ChangeYawDeg(float fDelta, bool bGradually, float fYawSpeed);
    static void ChangePitchDeg(float fDelta, bool bGradually, float fPitchSpeed);
    static void GetCameraParam(float& distance, float& yaw, float& pitch, float& roll);
    static void GetCameraPos(float& posx, float& posy, float& posz);
    static void SetCloseUpDuation(float fDuation);
    static void SetCloseUpEnable_B(bool bIsEnabled_B);
    static void ChangeFov(float fov, float duation);
    static void ForceLeaveCloseUpMode(bool bGradually);
    static void SetThreshold(double threshold);
    static void resetcamera(bool reset);

    // Pose setters that move the rig at once; nothing without a driven camera and rig.
    static void SetParamByPosAndDir(const Vector3& vCamPos, const Vector3& vDir, const Vector3& vRefLookPos);
    static void SetEulerAngle(const Vector3& vDir, const Vector3& vRefLookPos);
    static void SetCameraParam(float distance, float yaw, float pitch);

    // Close-up settings: the A value to mode A, then the B value to mode B.
    static void SetCloseUpMinMaxDistRatio(float fMinDistRatio_A, float fMaxDistRatio_A, float fMinDistRatio_B,
                                          float fMaxDistRatio_B);
    static void SetCloseUpEnterLeaveDistRatio(float fEnterDistRatio_A, float fLeaveDistRatio_A, float fEnterDistRatio_B,
                                              float fLeaveDistRatio_B);
    static void SetCloseUpYawPitchOffset(float fYaw_A, float fPitch_A, float fYaw_B, float fPitch_B);
    static void SetCloseUpFov(float fCloseUpFov_A, float fCloseUpFov_B);
    static void SetCloseUpPosOffset(const Vector3& vCloseUpPosOffset_A, const Vector3& vCloseUpPosOffset_B);
    static void SetCloseUpHeightImmediately(float fCloseUpHeight_A, float fCloseUpHeight_B);

    bool hasManuallyMove() const { return _hasmanuallymove; }
    bool hasManuallyYaw() const { return _hasmanuallyyaw; }
    bool hasManuallyPitch() const { return _hasmanuallypitch; }

private:
    // The driven camera's rig, or null when the camera or its parent is missing.
    static VornicEngine::Transform* Rig();
    // The rig takes the controller's reported position and rotation.
    void ApplyPoseToRig(VornicEngine::Transform& rig);

    bool _cgfollowmode = true;
    // Held by reference: the scripts keep the controller they were given.
    Ref<CECGameCamCtrl> _GameCam = MakeRef<CECGameCamCtrl>();
    bool _hasmanuallymove = false;
    bool _hasmanuallyyaw = false;
    bool _hasmanuallypitch = false;

    static inline Ref<VornicEngine::Camera> s_controledCamera;
    static inline MainCamera* s_instance = nullptr;
};
