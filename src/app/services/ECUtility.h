#pragma once
// ECUtility: world math of the movement code, the camera, effects and the script API: angle
// conversion and clamping, rotation matrices, compressed directions and 8.8 fixed point of the
// movement wire format, horizontal vectors, and walkability of lines and arcs on the walk map.
// It also holds the host player's movement tuning values. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "app/services/ECPhysicsQueries.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

class ECUtility {
public:
    using Vector3 = VornicEngine::Vector3;
    using Matrix4x4 = VornicEngine::Matrix4x4;

    static constexpr float FloatError = 0.001f;
    // A coordinate value that marks a missing position.
    static constexpr float INVALID_POS = 9000000.0f;

    // Layer mask of the support-plane casts (the scripts' "supportplaneraycastmask").
    static int32_t SupportPlaneRaycastMask;

    // Host movement tuning.
    static float s_MoveRaiseHei;
    static float s_MoveFreefallHei;
    static float s_FlyGoundOff;
    static float s_Gravity;
    static float s_fFreeFallMaxSpeed;
    static float s_fFreeFallDirRatio;
    static float s_fTraceForwardDist;
    static float s_fPlayerMoveExt;
    static float s_fPlayerTurnSpeed;
    static float s_fPlayerTurnSpeed_Fly;
    static float s_fPlayerTurnSpeed_Jump;
    // The highest point a jump or a flight may reach; the scripts set it through the game instance.
    static inline float s_fMaxFlyHei = 800.0f;
    static float MaxFlyHei() { return s_fMaxFlyHei; }
    static void SetMaxFlyHei(float value) { s_fMaxFlyHei = value; }

    static int32_t supportplaneraycastmask() { return SupportPlaneRaycastMask; }
    static void Setsupportplaneraycastmask(int32_t value) { SupportPlaneRaycastMask = value; }

    static float RAD2DEG(float fRad) { return fRad * 57.29578f; }
    static float DEG2RAD(float fDeg) { return fDeg * 0.017453292f; }
    // Out of [fMin, fMax]: fMin when below fMin, else fMax.
    static void a_Clamp(float& fVal, float fMin, float fMax);

    // Rotation about the unit axis v by fRad radians.
    static void a_RotateAxis(Matrix4x4& outMat, const Vector3& v, float fRad);
    static void a_RotatePosAroundAxis(Vector3& outPos, const Vector3& vInPos, const Vector3& vAxis, float fRad);
    static void a_MatrixRotationYawPitchRoll(Matrix4x4& outMat, float yaw, float pitch, float roll);

    // vTo - vFrom with y = 0; DirH normalises it (zero stays zero), the three-argument form gives
    // vDef for a zero difference.
    static Vector3 DistH(const Vector3& vFrom, const Vector3& vTo);
    static Vector3 DirH(const Vector3& vFrom, const Vector3& vTo);
    static Vector3 DirH(const Vector3& vFrom, const Vector3& vTo, const Vector3& vDef);

    // Seconds from the millisecond tick count.
    static double GetTime();

    // UTF-16 little-endian bytes, no byte-order mark, and back.
    static std::vector<uint8_t> Utf8ToUnicode(const std::string& str);
    static std::string UnicodeToUtf8(const std::vector<uint8_t>& bytes);

    // True when any component is NaN or infinite.
    static bool IsVectorInvalid(float x, float y, float z);
    static bool IsVectorInvalid(const Vector3& v) { return IsVectorInvalid(v.x, v.y, v.z); }

    // Horizontal directions, angle atan2(z, x): 256 and 65,536 steps per turn.
    static uint8_t CompressDirH(float x, float z);
    static Vector3 DecompressDirH(uint8_t byDir);
    static uint16_t CompressDirH2(float x, float z);
    static Vector3 DecompressDirH2(uint16_t nDir);
    static Vector3 DecompressDir(uint16_t dir0, uint16_t dir1);
    // 8.8 fixed point.
    static int16_t FLOATTOFIX8(float x);
    static float FIX8TOFLOAT(int16_t x) { return static_cast<float>(x) * 0.00390625f; }

    // The physics the ground heights and the jump landing cast against (not owned); null (the
    // default) means the engine's physics (ECEnginePhysicsQueries).
    static void SetPhysicsQueries(const ECPhysicsQueries* physics);

    // The height of the support plane below vPos (0 below y 0 or without a hit).
    static float GetSupportPlaneHeight(const Vector3& vPos, float fRadius);
    static float GetPreciseSupportHeiByPos(const Vector3& curPos, float ext, float fAboveH1, float fAboveH2,
                                           float fAboveFinal);
    // Walks the ground from vCurPos to vDestPos in steps of fSplitDistH (at least 0.5).
    static float GetDestPosHeightFromCurPos(const Vector3& vDestPos, const Vector3& vCurPos, float fSplitDistH,
                                            float ext, float fAboveH1, float fAboveH2, float fAboveFinal);
    // The height of the "Terrain" layer below vPos (cast from y 500), or 0.
    static float GetTerrainHeight(const Vector3& vPos, float fRadius);
    // Where a jump lands; the references report the rise possible, the rising time and the time
    // used. fSplitTime must be above 0 (System::ArgumentOutOfRangeException otherwise).
    static Vector3 GetDestJumpPos(const Vector3& vStart, const Vector3& vSpeedH, float total_time, float upward_time,
                                  float up_height, float down_height, float fSplitTime, float& retUpHei,
                                  float& retUpTime, float& retTotalTime);

    // The walk map's line test on x and z; the stop point's x and z are written, y is kept.
    static bool CheckLinePointAvailable(bool bRealReachable, const Vector3& vStart, const Vector3& vEnd,
                                        Vector3& stoppoint);
    // A circular move around vAxis from vStart to vEnd, about one unit of arc at a time; a cell is
    // passable when the walk map does not call it blocked. The end point itself is not tested.
    static bool CheckArcPointAvailable(bool bRealReachable, const Vector3& vStart, const Vector3& vEnd,
                                       const Vector3& vAxis);
};
