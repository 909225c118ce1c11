#pragma once
// CECGameCamCtrl: the pose of the third-person game camera. A look-at point near the host player, a
// distance behind it along the view direction, yaw, pitch and roll that turn towards their
// destinations at limited speeds, a field of view, and a position pulled in front of the terrain and
// the water. A reference object: the main camera owns the one instance (the scripts may hold it too),
// ticks it every late frame and copies the result onto its rig. Zoom, the close-up modes A and B, the
// threshold report and the gestures (CECGameCamCtrlZoom.cpp) move its destinations; the per-frame update moves towards them.
//
// Angles are degrees; yaw 0 looks along +z and yaw 90 along +x; positive pitch looks down.
// direction = (sy·cp, −sp, cy·cp), up = (sy·sp·cr − cy·sr, cp·cr, sy·sr + cy·sp·cr) and
// right = normalised up × direction: the third and second rows of the yaw-pitch-roll matrix.

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "system/Object.h"
#include "system/Ref.h"

class CECGameCamCtrl : public System::Object {
    SYSTEM_TYPE(CECGameCamCtrl, System::Object, "CECGameCamCtrl")
public:
    using Vector3 = VornicEngine::Vector3;
    using GameObject = VornicEngine::GameObject;

    enum class CTRL_MODE : int32_t { FREE_3D = 0, FOLLOW_YAW = 1 };
    enum class HOME_CAM_OP : int32_t { Normal = 0, MoveCam = 1, DragObj = 2 };
    enum class GESTURE_STATE : int32_t { BEGIN = 0, CHANGE = 1, END = 2 };

    static constexpr Vector3 g_vOrig{0, 0, 0};
    static constexpr Vector3 g_vAxisX{1, 0, 0};
    static constexpr Vector3 g_vAxisY{0, 1, 0};
    static constexpr Vector3 g_vAxisZ{0, 0, 1};
    static constexpr uint32_t AUTO_ORIENT_NONE = 0;
    static constexpr uint32_t AUTO_ORIENT_PINTH = 1;
    static constexpr uint32_t AUTO_ORIENT_YAW = 2;
    static constexpr float CAM_FOLLOW_SPEED_MIN = 6.0f;
    static constexpr float _TraceExtraDist = 0.5f;
    static constexpr float s_fDefTarHei = 1.8f;
    static constexpr float s_fHeiOffRatio_Near = 0.85f;
    static constexpr float s_fHeiOffRatio_Far = 1.3f;
    static constexpr float s_fDefMinDist = 1.0f;
    static constexpr float s_fDefMaxDist = 10.0f;
    static constexpr float l_fCamQuickRecoverDist = 8.0f;
    static constexpr float l_fFollowCameraPitchDeg = 25.0f;
    static constexpr float l_fCamMinYawSpeed = 0.0f;
    static constexpr float l_fCamMaxYawSpeed = 60.0f;
    static constexpr float l_fCamMinPitchSpeed = 20.0f;
    static constexpr float l_fCamMaxPitchSpeed = 90.0f;
    static constexpr float s_invalidBoneOffY = -10000.0f;
    // The x of a reference point that means "no reference point".
    static constexpr float kNoRefLookAt = 9000000.0f;
    // A ray hit this far above the sphere's hit is a ledge: the camera goes above the ray's hit.
    static constexpr float kLedgeHeight = 1.618f;

    CECGameCamCtrl();

    // --- The per-frame update ---
    bool Tick(float dt);

    // --- Pose ---
    void SetEulerAngle(const Vector3& euler, const Vector3& vRefLookAt);
    void SetPosAndEulerAngle(const Vector3& vPos, const Vector3& vEulerAngle, const Vector3& vRefLookPos);
    void SetCameraParam(float distance, float yaw, float pitch, float roll, bool bAtOnce);
    bool SetDestPos(const Vector3& vDestPos, float fSmoothSpeed, bool bFarDest);

    // --- Angles ---
    void ChangeYawDeg(float fDelta, bool bGradually, float fYawSpeed);
    void ChangePitchDeg(float fDelta, bool bGradually, float fPitchSpeed);
    float GetCurYawDeg() const { return m_fYawDeg; }
    float GetCurPitchDeg() const { return m_fPitchDeg; }
    float GetCurRollDeg() const { return m_fRollDeg; }
    float GetDestYawDeg() const { return m_fYawDegDest; }
    float GetDestPitchDeg() const { return m_fPitchDegDest; }
    float GetDestRollDeg() const { return m_fRollDegDest; }
    Vector3 GetRealDir() const { return m_vRealDir; }
    Vector3 GetRealUp() const { return m_vRealUp; }
    Vector3 GetRealRight() const { return m_vRealRight; }

    // --- Distance ---
    // Min is raised to at least 0.01, max to at least min.
    void SetMinMaxDist(float fMinDist, float fMaxDist);
    float GetCurDist() const { return m_fDistOffset; }
    float GetDestDist() const { return m_fDistOffsetDest; }
    // The smaller of the minimum and a positive bone-focus distance while bone focus is on.
    float MinOffsetDist() const;
    float MaxOffsetDist() const { return m_fCamMaxOffsetDist; }

    // --- Field of view and close-up offset ---
    // Takes effect only until a default has been taken.
    void SetDefaultFOV(float v);
    void ChangeFovDist(float dest, bool bGradually, float duation);
    void ChangePosOffset(const Vector3& dest, bool bGradually, float duation);
    float FieldOfView() const { return m_fieldOfView; }

    // --- Bone focus ---
    void LookAtBone(GameObject* LookBoneModel, const std::string& strBone, float fDist, float fOffRight, float fOffY,
                    bool bSmooth);
    void SetLookRefBone(GameObject* LookBoneModel, const std::string& strBone);
    void StopLookAtBone();

    // --- Zoom, close-up modes, threshold report and gestures (CECGameCamCtrlZoom.cpp) ---
    bool ChangeDestDist(float fDistDeltaRatio);
    void OnGestureZoom(GESTURE_STATE state, float fDistDeltaRatio);
    void SetThreshold(double t) { m_threshold = t; }
    void SetCloseUpDistMinRatio_A(float v) { m_fCloseUpDistMin_A = DistOfRatio(v); }
    void SetCloseUpDistMaxRatio_A(float v) { m_fCloseUpDistMax_A = DistOfRatio(v); }
    void SetCloseUpDistWhenLeaveRatio_A(float v) { m_fCloseUpDistWhenLeave_A = DistOfRatio(v); }
    void SetCloseUpDistWhenEnterRatio_A(float v) { m_fCloseUpDistWhenEnter_A = DistOfRatio(v); }
    void SetfCloseUpYawWhenEnter_A(float v) { m_fCloseUpYawWhenEnter_A = v; }
    void SetCloseUpPitchWhenEnter_A(float v) { m_fCloseUpPitchWhenEnter_A = v; }
    void SetCloseUpFOV_A(float v) { m_fCloseUpFieldOfView_A = v; }
    void SetCloseUpPosOffset_A(const Vector3& v) { m_fCloseUpPosOffsetDefault_A = v; }
    void SetCloseUpHeightImmediately_A(float v);
    void SetCloseUpDistMinRatio_B(float v) { m_fCloseUpDistMin_B = DistOfRatio(v); }
    void SetCloseUpDistMaxRatio_B(float v) { m_fCloseUpDistMax_B = DistOfRatio(v); }
    void SetCloseUpDistWhenLeaveRatio_B(float v) { m_fCloseUpDistWhenLeave_B = DistOfRatio(v); }
    void SetCloseUpDistWhenEnterRatio_B(float v) { m_fCloseUpDistWhenEnter_B = DistOfRatio(v); }
    void SetfCloseUpYawWhenEnter_B(float v) { m_fCloseUpYawWhenEnter_B = v; }
    void SetCloseUpPitchWhenEnter_B(float v) { m_fCloseUpPitchWhenEnter_B = v; }
    void SetCloseUpFOV_B(float v) { m_fCloseUpFieldOfView_B = v; }
    void SetCloseUpPosOffset_B(const Vector3& v) { m_fCloseUpPosOffsetDefault_B = v; }
    void SetCloseUpHeightImmediately_B(float v);
    void SetCloseUpEnable_B(bool b) { m_bIsEnabled_B = b; }
    void SetCloseUpDuation(float v) { m_fCloseUpDuation = v; }
    void OnEnterCloseupMode_A(bool bEnter, bool bGradually);
    void OnEnterCloseupMode_B(bool bEnter, bool bGradually);
    void OnEnterCloseupMode(bool bEnter, bool bGradually);
    void ForceLeaveCloseUpMode(bool bGradually) { OnEnterCloseupMode(false, bGradually); }
    void OnGestureYawPitch(GESTURE_STATE state, float fDiffX, float fDiffY);
    void OnGestureMove(GESTURE_STATE state, float fDiffX, float fDiffY);
    void EndManualControl();
    void QuickRecoverCam(uint32_t dwUseTime);

    // --- Properties ---
    Vector3 RealPos() const { return m_vRealPos + m_fCloseUpPosOffset; }
    // The camera position without the close-up offset (tests and the rig).
    Vector3 Position() const { return m_vRealPos; }
    void SetPosition(const Vector3& p) { m_vRealPos = p; }
    Vector3 vOffsetPos() const { return m_vOffsetPos; }
    void SetvOffsetPos(const Vector3& v) { m_vOffsetPos = v; }
    Vector3 EulerAngle() const { return m_EulerAngle; }
    float MinPitchDeg() const { return m_fMinPitchDeg; }
    void SetMinPitchDeg(float v) { m_fMinPitchDeg = v; }
    float MaxPitchDeg() const { return m_fMaxPitchDeg; }
    void SetMaxPitchDeg(float v) { m_fMaxPitchDeg = v; }
    float HostRunSpeed() const { return _HostRunSpeed; }
    void SetHostRunSpeed(float v) { _HostRunSpeed = v; }
    float TargetHei() const { return _TargetHei; }
    // Also sets the near and far look-at heights to 0.85 and 1.3 times it.
    void SetTargetHei(float v);
    bool IsLoginCam() const { return _bLoginCam; }
    void SetIsLoginCam(bool v) { _bLoginCam = v; }
    HOME_CAM_OP eHomeCam() const { return _eHomeCam; }
    // Leaving Normal first moves the current distance to the maximum.
    void SeteHomeCam(HOME_CAM_OP v);
    GameObject* Host() const { return VornicEngine::IsAlive(_hostbind) ? _hostbind.Get() : nullptr; }
    // A different host replaces the old one and clears the look-at object.
    void SetHost(GameObject* host);
    // The host, first looked up again as "HostPlayer" when it is missing (not for the login camera).
    GameObject* FindHost() {
        LookUpHost();
        return Host();
    }
    GameObject* LookAtGO() const { return VornicEngine::IsAlive(_lookAtGo) ? _lookAtGo.Get() : nullptr; }
    void SetLookAtGO(GameObject* go) { _lookAtGo = Ref<GameObject>(go); }
    bool EnableChangeDist() const { return m_bEnableChangeDist; }
    void SetEnableChangeDist(bool v) { m_bEnableChangeDist = v; }
    bool AutoOrient() const { return m_bAutoOrient; }
    void SetAutoOrient(bool v) { m_bAutoOrient = v; }
    Vector3 CamLookAt() const { return m_vCamLookAt; }
    void SetCamLookAt(const Vector3& v) { m_vCamLookAt = v; }
    CTRL_MODE CamCtrlMode() const { return m_iCamCtrlMode; }
    void SetCamCtrlMode(CTRL_MODE v) { m_iCamCtrlMode = v; }
    bool FreeCamera() const { return m_bFreeCamera; }
    void SetFreeCamera(bool v) { m_bFreeCamera = v; }
    int32_t CollideMask() const { return m_nCollideMask; }
    void SetCollideMask(int32_t v) { m_nCollideMask = v; }
    bool IsCloseupMode() const { return m_bIsCloseupMode; }
    bool IsQuickRecover() const { return m_bQuickRecover; }
    bool IsManualTurning() const { return m_bManualTurning; }
    uint32_t AutoOrientMask() const { return m_dwAutoOritMask; }
    Vector3 CloseUpPosOffset() const { return m_fCloseUpPosOffset; }
    float FieldOfViewDest() const { return m_fieldOfViewDest; }
    float DefaultFieldOfView() const { return m_fDefaultFieldOfView; }

    // An angle wrapped into [0, 360] by whole turns; one that is not finite gives 0.
    static float WrapDeg360(float deg);

    // Moves value towards destination by ratio·dt of the gap; true when it arrived. Within dt·threshold
    // of the destination it stays where it is and reports false.
    static bool InterpFloat(float& value, float destination, float ratio, float dt, float threshold);

private:
    friend class CECGameCamCtrlTestAccess;

    // The distance of a ratio between the current limits.
    float DistOfRatio(float r) const { return m_fCamMinOffsetDist + (m_fCamMaxOffsetDist - m_fCamMinOffsetDist) * r; }
    // The current distance clamped to the limits, as a share of the range.
    float DistRatio() const;
    float GetPitchDegDest() const { return l_fFollowCameraPitchDeg * DistRatio(); }
    void ApplyDirAndUp();
    bool ApplyLookAtBone(float dt, bool looking);
    bool ApplyByDestPosTrans(float dt);
    bool InnerApplyDestPos(const Vector3& dest, float speed, float dt, bool changeLookAt);
    float ClipPitchDegree(float pitch) const;
    void FollowLookAt(float dt);
    void UpdateFollowDestinations();
    void UpdateAutoYawBit();
    void UpdateOrientation(float dt);
    void UpdateFieldOfView(float dt);
    void UpdateCloseUpOffset(float dt);
    // The collision step: the distance to use, or false when a ledge placed the camera already.
    bool CollideDistance(float& d);
    // Finds the host again when it is missing (not for the login camera).
    void LookUpHost();
    // Copies one mode's eight values into the active set.
    void LoadCloseUpSet(bool modeB);
    void CheckZoomThreshold(float delta);
    // The BEGIN and END of a turning or panning gesture; true for CHANGE, which the caller applies.
    bool ManualGestureStep(GESTURE_STATE state);

    Vector3 m_vRealPos;
    Vector3 m_vOffsetPos;
    Vector3 m_EulerAngle;
    Vector3 m_vRealDir = g_vAxisZ;
    Vector3 m_vRealUp = g_vAxisY;
    Vector3 m_vRealRight = g_vAxisX;
    float m_fYawDeg = 0.0f;
    float m_fPitchDeg = 0.0f;
    float m_fRollDeg = 0.0f;
    float m_fYawDegDest = 0.0f;
    bool m_bChangingYaw = false;
    float m_fChangeYawSpeed = 20.0f;
    float m_fPitchDegDest = 0.0f;
    bool m_bChangingPitch = false;
    float m_fChangePitchSpeed = 20.0f;
    float m_fRollDegDest = 0.0f;
    float m_fMinPitchDeg = -65.0f;
    float m_fMaxPitchDeg = 80.0f;
    float _HostRunSpeed = 5.0f;
    float _TargetHei = s_fDefTarHei;
    float _TargetHeiOff_Near = s_fDefTarHei * s_fHeiOffRatio_Near;
    float _TargetHeiOff_Far = s_fDefTarHei * s_fHeiOffRatio_Far;
    bool _bLoginCam = false;
    HOME_CAM_OP _eHomeCam = HOME_CAM_OP::Normal;
    Ref<GameObject> _hostbind;
    Ref<GameObject> _lookAtGo;
    float m_fCamMinOffsetDist = s_fDefMinDist;
    float m_fCamMaxOffsetDist = s_fDefMaxDist;
    float m_fDistOffset = 5.5f;
    float m_fDistOffsetDest = 5.5f;
    Vector3 m_fCloseUpPosOffset;
    Vector3 m_fCloseUpPosOffsetDest;
    bool m_bIsChangingCloseUpPosOffset = false;
    float m_fChangeCloseUpPosOffsetDuation = 1.0f;
    float m_fDefaultFieldOfView = -1.0f;
    float m_fieldOfView = -1.0f;
    float m_fieldOfViewDest = 90.0f;
    bool m_bIsChangingFov = false;
    float m_fChangeFovDuation = 1.0f;
    bool m_bEnableChangeDist = true;
    bool m_bAutoOrient = false;
    Vector3 m_vCamLookAt;
    CTRL_MODE m_iCamCtrlMode = CTRL_MODE::FREE_3D;
    bool m_bFreeCamera = false;
    int32_t m_nCollideMask = 0;
    Vector3 mFarDestPos;
    bool m_bCurHasFarDest = false;
    bool m_bDestTransChangeCamLookAt = false;
    float mDestPosTransDuration = 0.0f;
    float mDestPosTransTime = 0.0f;
    Vector3 mDestStartPos;
    Vector3 mDestTransToPos;
    Ref<GameObject> mLookBoneModel;
    std::string mLookAtBone;
    bool m_bLookingAtBone = false;
    float mLookAtBoneDist = -1.0f;
    float mLookAtBoneDist_Dest = 1.0f;
    float mLookBoneOffsetX = 0.0f;
    float mLookBoneOffsetY = 0.0f;
    float mBoneOffY = s_invalidBoneOffY;
    float mBoneOffY_Dest = s_invalidBoneOffY;
    float m_fQuickYawSpeed = 0.0f;
    float m_fQuickPitchSpeed = 0.0f;
    uint32_t m_dwAutoOritMask = AUTO_ORIENT_NONE;
    bool m_bQuickRecover = false;
    bool m_bManualTurning = false;

    // Close-up modes: A, B and the active set (initial values are ratios of the default limits).
    float m_fCloseUpDistMin_A = 4.6f;
    float m_fCloseUpDistMax_A = 6.4f;
    float m_fCloseUpDistWhenLeave_A = 9.1f;
    float m_fCloseUpDistWhenEnter_A = 1.9f;
    float m_fCloseUpYawWhenEnter_A = 180.0f;
    float m_fCloseUpPitchWhenEnter_A = 20.0f;
    Vector3 m_fCloseUpPosOffsetDefault_A;
    float m_fCloseUpFieldOfView_A = 30.0f;
    bool m_bIsEnabled_B = false;
    float m_fCloseUpDistMin_B = 4.6f;
    float m_fCloseUpDistMax_B = 6.4f;
    float m_fCloseUpDistWhenLeave_B = 9.1f;
    float m_fCloseUpDistWhenEnter_B = 1.9f;
    float m_fCloseUpYawWhenEnter_B = 180.0f;
    float m_fCloseUpPitchWhenEnter_B = 20.0f;
    Vector3 m_fCloseUpPosOffsetDefault_B;
    float m_fCloseUpFieldOfView_B = 30.0f;
    Vector3 m_fCloseUpPosOffsetDefault;
    float m_fCloseUpDistMax = 6.4f;
    float m_fCloseUpDistMin = 4.6f;
    float m_fCloseUpDistWhenLeave = 9.1f;
    float m_fCloseUpDistWhenEnter = 1.9f;
    float m_fCloseUpYawWhenEnter = 180.0f;
    float m_fCloseUpPitchWhenEnter = 20.0f;
    float m_fCloseUpFieldOfView = 30.0f;
    bool m_bIsCloseupMode = false;
    float m_fCloseUpDuation = 0.5f;
    double m_threshold = 4.0;
};
