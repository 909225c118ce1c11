/*
 * Collects the movement code's math, from matrices and packed directions to ground heights and
 * jump landings. Two outside sources decide where a character can go: the walk map, asked through
 * AutoMove on x and z, and the physics queries, which are the engine's unless SetPhysicsQueries
 * installed others. The ground heights build on one another, from a single downward cast to a
 * probe at several heights to a walk along a line. GetDestJumpPos uses both sources in every pass
 * that the walk map lets through. The tuning values and the installed physics are plain statics
 * shared by all callers.
 */
#include "app/services/ECUtility.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/services/ECEnginePhysicsQueries.h"
#include "system/Exception.h"
#include "engine/core/Clock.h"
#include "system/Text/Utf.h"
#include "world/AutoMove.h"

// With 0 no layer is selected, so GetSupportPlaneHeight finds no ground until a mask has been set.
int32_t ECUtility::SupportPlaneRaycastMask = 0;
float ECUtility::s_MoveRaiseHei = 1.5f;
float ECUtility::s_MoveFreefallHei = 1.5f;
float ECUtility::s_FlyGoundOff = 0.0f;
float ECUtility::s_Gravity = -9.8f;
float ECUtility::s_fFreeFallMaxSpeed = -15.0f;
float ECUtility::s_fFreeFallDirRatio = 0.9f;
float ECUtility::s_fTraceForwardDist = 1.2f;
// GetDestJumpPos casts a sphere of this radius against buildings and keeps this much distance from
// what it hits.
float ECUtility::s_fPlayerMoveExt = 0.15f;
float ECUtility::s_fPlayerTurnSpeed = 1000.0f;
float ECUtility::s_fPlayerTurnSpeed_Fly = 600.0f;
float ECUtility::s_fPlayerTurnSpeed_Jump = 180.0f;

namespace {

// The most steps a ground walk looks down at, and the most passes a jump takes: far above any real
// walk or jump, they keep a script's far destination or endless time from holding the frame.
constexpr double kMaxWalkSteps = 65536.0;
constexpr int32_t kMaxJumpSteps = 65536;

// Converts toward zero to a 32-bit integer, as the wire format's encoders do; values beyond the
// 32-bit range (never a real angle or speed) saturate instead of being undefined.
int32_t Truncate(double v) {
    // NaN fails both range tests below and would reach the cast, which is undefined for it, so it
    // is sorted out first.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// The angle runs from -180 to 180 degrees: 0 along +x, 90 along +z.
float AngleDegrees(float x, float z) { return std::atan2(z, x) * 57.29578f; }

bool Passable(bool real, float x, float z) { return !AutoMove::exp_GetPixel_Block(real, x, z); }

// Interpolates direction by angle and length linearly between a and b.
VornicEngine::Vector3 Slerp(const VornicEngine::Vector3& a, const VornicEngine::Vector3& b, float t) {
    const float la = a.magnitude();
    const float lb = b.magnitude();
    // A vector this short has no usable direction to divide out, so the two are blended linearly.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const VornicEngine::Vector3 ua = a / la;
    const VornicEngine::Vector3 ub = b / lb;
    const float dot = std::clamp(VornicEngine::Vector3::Dot(ua, ub), -1.0f, 1.0f);
    const float theta = std::acos(dot);
    const float len = la + (lb - la) * t;
    // For nearly equal directions sin(theta) is close to 0 and the division further down would
    // blow up; a normalised linear blend is as good here.
    if (theta < 1e-6f) return (ua + (ub - ua) * t).normalized() * len;
    const float s = std::sin(theta);
    VornicEngine::Vector3 dir;
    // At half a turn the sine vanishes too, and no single plane of rotation follows from the
    // inputs. From (1, 0, 0) to (-1, 0, 0) the halfway direction is (0, 0, 1).
    if (s < 1e-6f) {
        // Opposite directions: turn through the perpendicular in the horizontal plane.
        const VornicEngine::Vector3 perp(-ua.z, 0.0f, ua.x);
        const float ang = theta * t;
        dir = ua * std::cos(ang) + perp * std::sin(ang);
    } else {
        dir = ua * (std::sin((1.0f - t) * theta) / s) + ub * (std::sin(t * theta) / s);
    }
    return dir.normalized() * len;
}

}  // namespace

void ECUtility::a_Clamp(float& fVal, float fMin, float fMax) {
    if (fVal < fMin || fVal > fMax) fVal = fMin > fVal ? fMin : fMax;
}

// Fills the upper 3x3 part by the axis-angle formula, which holds only for a unit axis. About (0,
// 1, 0) entry (1, 1) becomes c + k = 1, (0, 2) is -s and (2, 0) is s.
void ECUtility::a_RotateAxis(Matrix4x4& outMat, const Vector3& v, float fRad) {
    const float c = std::cos(fRad);
    const float s = std::sin(fRad);
    const float k = 1.0f - c;
    const float x = v.x, y = v.y, z = v.z;
    outMat = Matrix4x4::identity();
    outMat(0, 0) = c + x * x * k;
    outMat(0, 1) = x * y * k + z * s;
    outMat(0, 2) = x * z * k - y * s;
    outMat(1, 0) = x * y * k - z * s;
    outMat(1, 1) = c + y * y * k;
    outMat(1, 2) = y * z * k + x * s;
    outMat(2, 0) = x * z * k + y * s;
    outMat(2, 1) = y * z * k - x * s;
    outMat(2, 2) = c + z * z * k;
}

void ECUtility::a_RotatePosAroundAxis(Vector3& outPos, const Vector3& vInPos, const Vector3& vAxis, float fRad) {
    Matrix4x4 m;
    a_RotateAxis(m, vAxis, fRad);
    outPos = m.MultiplyPoint(vInPos);
}

// Uses the same sign layout as a_RotateAxis: with only one angle set, the result equals that
// function's matrix about y for yaw, x for pitch or z for roll.
void ECUtility::a_MatrixRotationYawPitchRoll(Matrix4x4& outMat, float yaw, float pitch, float roll) {
    const float sy = std::sin(yaw), cy = std::cos(yaw);
    const float sp = std::sin(pitch), cp = std::cos(pitch);
    const float sr = std::sin(roll), cr = std::cos(roll);
    outMat = Matrix4x4::identity();
    outMat(0, 0) = cy * cr + sy * sp * sr;
    outMat(0, 1) = cp * sr;
    outMat(0, 2) = cy * sp * sr - sy * cr;
    outMat(1, 0) = sy * sp * cr - cy * sr;
    outMat(1, 1) = cp * cr;
    outMat(1, 2) = sy * sr + cy * sp * cr;
    outMat(2, 0) = sy * cp;
    outMat(2, 1) = -sp;
    outMat(2, 2) = cy * cp;
}

ECUtility::Vector3 ECUtility::DistH(const Vector3& vFrom, const Vector3& vTo) {
    Vector3 d = vTo - vFrom;
    d.y = 0.0f;
    return d;
}

ECUtility::Vector3 ECUtility::DirH(const Vector3& vFrom, const Vector3& vTo) { return DistH(vFrom, vTo).normalized(); }

ECUtility::Vector3 ECUtility::DirH(const Vector3& vFrom, const Vector3& vTo, const Vector3& vDef) {
    const Vector3 dir = DirH(vFrom, vTo);
    // vDef is returned as it is, neither flattened nor normalised.
    return dir == Vector3::zero() ? vDef : dir;
}

double ECUtility::GetTime() { return static_cast<double>(VornicEngine::ClockService::TickCount64()) / 1000.0; }

std::vector<uint8_t> ECUtility::Utf8ToUnicode(const std::string& str) {
    const std::u16string units = System::Text::Utf::ToUtf16(str);
    std::vector<uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    // Low byte first, so "A" becomes 41 00 in hex. A character beyond 16 bits arrives as two
    // surrogate units and takes four bytes.
    for (const char16_t u : units) {
        bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    return bytes;
}

std::string ECUtility::UnicodeToUtf8(const std::vector<uint8_t>& bytes) {
    // A trailing odd byte is no whole UTF-16 unit and is left out.
    std::u16string units(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(bytes[2 * i] | (static_cast<unsigned>(bytes[2 * i + 1]) << 8));
    return System::Text::Utf::ToUtf8(units);
}

bool ECUtility::IsVectorInvalid(float x, float y, float z) {
    return !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z);
}

uint8_t ECUtility::CompressDirH(float x, float z) {
    // Close to the z axis the code is fixed at a quarter or three quarters of a turn. A zero
    // vector also ends up here and gives 192.
    if (std::fabs(x) < 0.00001f) return z > 0 ? 64 : 192;
    // Negative angles wrap through the unsigned casts: -100 degrees gives -71.1, cut to -71, and
    // the low byte is 185. DecompressDirH turns that into 260.16 degrees, which is -99.84.
    return static_cast<uint8_t>(static_cast<uint32_t>(Truncate(AngleDegrees(x, z) * 0.7111111f)));
}

ECUtility::Vector3 ECUtility::DecompressDirH(uint8_t byDir) {
    const float rad = DEG2RAD(byDir * 1.40625f);
    return {std::cos(rad), 0.0f, std::sin(rad)};
}

uint16_t ECUtility::CompressDirH2(float x, float z) {
    if (std::fabs(x) < 0.00001f) return z > 0 ? 0x4000 : 0xC000;
    // Same wrapping as CompressDirH on 16 bits: -100 degrees gives -18204, stored as 47332.
    return static_cast<uint16_t>(static_cast<uint32_t>(Truncate(AngleDegrees(x, z) * 182.04445f)));
}

ECUtility::Vector3 ECUtility::DecompressDirH2(uint16_t nDir) {
    const float rad = DEG2RAD(nDir * 0.0054931640625f);
    return {std::cos(rad), 0.0f, std::sin(rad)};
}

// dir1 is the angle from straight up and dir0 the heading in the horizontal plane. A dir1 of 0
// points up; 0x4000 is 90 degrees and gives a level direction.
ECUtility::Vector3 ECUtility::DecompressDir(uint16_t dir0, uint16_t dir1) {
    const float a = DEG2RAD(dir0 * 0.0054931640625f);
    const float b = DEG2RAD(dir1 * 0.0054931640625f);
    return {std::sin(b) * std::cos(a), std::cos(b), std::sin(b) * std::sin(a)};
}

int16_t ECUtility::FLOATTOFIX8(float x) {
    // Only the low 16 bits are kept, so values must lie from -128 to just under 128. 1.5 becomes
    // 384, while 128 becomes 32768 and reads back as -128.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(Truncate(x * 256.0f + 0.5f))));
}

bool ECUtility::CheckLinePointAvailable(bool bRealReachable, const Vector3& vStart, const Vector3& vEnd,
                                        Vector3& stoppoint) {
    float stopX = stoppoint.x;
    float stopZ = stoppoint.z;
    const bool ok =
        AutoMove::exp_CheckLinePointAvailable(bRealReachable, vStart.x, vStart.z, vEnd.x, vEnd.z, stopX, stopZ);
    // The incoming x and z were handed to the walk map as starting values, so whatever it leaves
    // alone returns unchanged.
    stoppoint.x = stopX;
    stoppoint.z = stopZ;
    return ok;
}

bool ECUtility::CheckArcPointAvailable(bool bRealReachable, const Vector3& vStart, const Vector3& vEnd,
                                       const Vector3& vAxis) {
    const Vector3 a = DistH(vAxis, vStart);
    const Vector3 b = DistH(vAxis, vEnd);
    const float r = a.magnitude();
    const float lb = b.magnitude();
    // The clamp keeps rounding from pushing the cosine outside acos's domain. The angle is at most
    // half a turn, so the arc tested is the shorter way round.
    const float theta = r > 0 && lb > 0 ? std::acos(std::clamp(Vector3::Dot(a, b) / (r * lb), -1.0f, 1.0f)) : 0.0f;
    const float arc = theta * r;
    const int32_t n = Truncate(std::ceil(arc));
    // An arc of one unit or less has no intermediate point, so it passes without asking the walk
    // map.
    if (n < 2) return true;

    const auto cell = [](float v) { return Truncate(v); };
    const bool real = bRealReachable;
    Vector3 prev = vStart;
    for (int32_t i = 1; i < n; ++i) {
        // With radius 5 and a quarter turn the arc is 7.85 long, n is 8, and points 1 to 7 are
        // tested at fractions i / 7.85. If the two radii differ, the radius changes evenly along
        // the way.
        const Vector3 p = Slerp(a, b, static_cast<float>(i) / arc) + vAxis;
        const bool sameX = cell(p.x) == cell(prev.x);
        const bool sameZ = cell(p.z) == cell(prev.z);
        bool ok;
        if (sameX && sameZ) {
            ok = Passable(real, p.x, p.z);
        } else if (sameX) {
            // When only the z cell changes, the neighbours one unit to either side in x must be
            // free as well, at both the old and the new point.
            ok = Passable(real, p.x, p.z) && Passable(real, p.x + 1, p.z) && Passable(real, p.x - 1, p.z) &&
                 Passable(real, prev.x, prev.z) && Passable(real, prev.x + 1, prev.z) &&
                 Passable(real, prev.x - 1, prev.z);
        } else if (sameZ) {
            ok = Passable(real, p.x, p.z) && Passable(real, p.x, p.z + 1) && Passable(real, p.x, p.z - 1) &&
                 Passable(real, prev.x, prev.z) && Passable(real, prev.x, prev.z + 1) &&
                 Passable(real, prev.x, prev.z - 1);
        } else {
            // On a diagonal change the two corner cells are tested too, so the move cannot slip
            // between blocked corners.
            ok = Passable(real, p.x, p.z) && Passable(real, p.x, prev.z) && Passable(real, prev.x, p.z) &&
                 Passable(real, prev.x, prev.z);
        }
        if (!ok) return false;
        prev = p;
    }
    return true;
}

namespace {

// Not owned: an installed object must outlive its use here, or be replaced first.
const ECPhysicsQueries* s_physics = nullptr;

// The installed world, else the engine's physics.
const ECPhysicsQueries& PhysicsQueries() {
    return s_physics != nullptr ? *s_physics : ECEnginePhysicsQueries::Instance();
}

// A cast of a ray (radius 0) or a sphere.
bool Cast(const ECUtility::Vector3& origin, float radius, const ECUtility::Vector3& dir, float dist, int32_t mask,
          ECCastHit& hit) {
    const ECPhysicsQueries& physics = PhysicsQueries();
    return radius != 0.0f ? physics.SphereCast(origin, radius, dir, dist, mask, hit)
                          : physics.Raycast(origin, dir, dist, mask, hit);
}

}  // namespace

void ECUtility::SetPhysicsQueries(const ECPhysicsQueries* physics) { s_physics = physics; }

float ECUtility::GetSupportPlaneHeight(const Vector3& vPos, float fRadius) {
    if (vPos.y < 0) return 0.0f;
    ECCastHit hit;
    // The cast ends 50 below y 0: from y 10 it is 60 long. A result of 0 can therefore mean ground
    // at 0 or no hit at all.
    return Cast(vPos, fRadius, Vector3::down(), vPos.y + 50.0f, SupportPlaneRaycastMask, hit) ? hit.point.y : 0.0f;
}

float ECUtility::GetPreciseSupportHeiByPos(const Vector3& curPos, float ext, float fAboveH1, float fAboveH2,
                                           float fAboveFinal) {
    const auto above = [&](float h) { return GetSupportPlaneHeight({curPos.x, curPos.y + h, curPos.z}, ext); };
    const float r1 = above(fAboveH1);
    float r = r1;
    if (fAboveH2 > fAboveH1) r = above(fAboveH2);
    // When both probes find ground, the lower start wins, so a roof overhead is not taken for the
    // floor. Standing at 10 under a roof at 12, probes from 11 and 13 see 10 and 12, and 10 is
    // returned.
    if (r > 0) return r1 > 0 ? r1 : r;
    if (fAboveFinal > fAboveH1 && fAboveFinal > fAboveH2) return above(fAboveFinal);
    return r;
}

float ECUtility::GetDestPosHeightFromCurPos(const Vector3& vDestPos, const Vector3& vCurPos, float fSplitDistH,
                                            float ext, float fAboveH1, float fAboveH2, float fAboveFinal) {
    float split = std::max(fSplitDistH, 0.5f);
    const Vector3 d = DistH(vCurPos, vDestPos);
    const Vector3 u = d.normalized();
    // Each step looks down: a walk longer than kMaxWalkSteps steps takes that many longer ones, and
    // one whose length or split is no finite number looks at the destination alone.
    const double length = d.magnitude();
    double steps = std::isfinite(length) && std::isfinite(split) ? std::floor(length / split) : 0.0;
    if (steps > kMaxWalkSteps) {
        split = static_cast<float>(length / kMaxWalkSteps);
        steps = kMaxWalkSteps;
    }
    const int64_t n = static_cast<int64_t>(steps);
    float y = vCurPos.y;
    // The height found at one step is the start for the next, which lets the walk follow slopes
    // and stairs. For length 10 and split 3 it looks at 3 and 6, then at the destination itself.
    for (int64_t i = 1; i < n; ++i) {
        const Vector3 p = vCurPos + u * (static_cast<float>(i) * split);
        y = GetPreciseSupportHeiByPos({p.x, y, p.z}, ext, fAboveH1, fAboveH2, fAboveFinal);
    }
    return GetPreciseSupportHeiByPos({vDestPos.x, y, vDestPos.z}, ext, fAboveH1, fAboveH2, fAboveFinal);
}

float ECUtility::GetTerrainHeight(const Vector3& vPos, float fRadius) {
    ECCastHit hit;
    const int32_t mask = PhysicsQueries().GetMask("Terrain");
    // Covers y 500 down to -50; terrain outside that span is not found and gives 0.
    return Cast({vPos.x, 500.0f, vPos.z}, fRadius, Vector3::down(), 550.0f, mask, hit) ? hit.point.y : 0.0f;
}

ECUtility::Vector3 ECUtility::GetDestJumpPos(const Vector3& vStart, const Vector3& vSpeedH, float total_time,
                                             float upward_time, float up_height, float down_height, float fSplitTime,
                                             float& retUpHei, float& retUpTime, float& retTotalTime) {
    retUpHei = up_height;
    retUpTime = upward_time;
    retTotalTime = total_time;
    // Times that do not fit together yield the start point, with the three outputs already set to
    // the requested values.
    if (upward_time > total_time || total_time <= 0 || upward_time < 0) return vStart;
    if (!(fSplitTime > 0)) throw System::ArgumentOutOfRangeException("the jump's step time must be above 0");
    // Each pass moves the time on by one step: a jump of more passes than the bound (an endless time,
    // a step too small to move the time on) is refused rather than walked for ever.
    if (!(total_time / fSplitTime <= static_cast<float>(kMaxJumpSteps))) {
        throw System::ArgumentOutOfRangeException("the jump takes more than " + std::to_string(kMaxJumpSteps) +
                                                  " steps of its step time");
    }

    const float T = total_time, Tu = upward_time, H = up_height, dt = fSplitTime;
    float apex = std::min(vStart.y + H, MaxFlyHei());
    bool rising = Tu > 0;
    // Speed and deceleration are chosen so that the rise reaches H with no speed left at Tu. For H
    // 2 and Tu 0.5 they are 8 and 16, giving 1.5 at t 0.25 and 2 at 0.5.
    const float vi = rising ? 2 * H / Tu : 0.0f;
    const float a = rising ? 2 * H / (Tu * Tu) : 0.0f;
    const float land = apex - down_height;
    const float Td = T - Tu;
    // Works out to down_height / Td², so the fall covers down_height in exactly Td: for 4 and 0.5
    // it is 16, and at t 0.25 the drop is 1.
    const float f = Td > 0 ? ((apex - land) * 2 / (Td * Td)) * 0.5f : 0.0f;
    const Vector3 step = vSpeedH * dt;
    const float ext = s_fPlayerMoveExt;
    const ECPhysicsQueries& physics = PhysicsQueries();
    const int32_t buildingMask = physics.GetMask("Building");
    const int32_t terrainMask = physics.GetMask("Terrain");

    Vector3 P = vStart;
    // tp is the time within the current phase and restarts at 0 when the fall begins; tt is the
    // time of the whole jump.
    float tp = 0, tt = 0;
    for (;;) {
        const Vector3 N = P + step;
        const float t = tp + dt;
        const bool startedRising = rising;
        float y2, tp2;
        bool nextRising = false, goOn = true;
        if (rising) {
            const float yUp = vStart.y + vi * t - (a / 2) * t * t;
            // Once the upward speed is spent or Tu is reached, the pass goes to the apex and the
            // next one starts falling.
            if (vi > a * t && t < Tu) {
                y2 = yUp <= apex ? yUp : N.y;
                nextRising = true;
                tp2 = t;
            } else {
                y2 = apex;
                tp2 = 0;
            }
        } else {
            const float yF = apex - f * t * t;
            // The curve has reached the landing height, so this pass keeps its height and is the
            // last.
            if (yF <= land) {
                y2 = N.y;
                goOn = false;
            } else {
                y2 = yF;
            }
            tp2 = t;
        }

        Vector3 stop = P;
        // The walk map blocks the step: the jump ends at P, and the time of this pass is not
        // counted in tt.
        if (!CheckLinePointAvailable(true, P, N, stop)) {
            if (startedRising) retUpTime = t;
            break;
        }

        const float tt2 = tt + dt;
        const Vector3 target(N.x, y2, N.z);
        const Vector3 d = target - P;
        const float len = d.magnitude();
        const Vector3 dir = d.normalized();
        ECCastHit b, tr;
        const bool hitB = physics.SphereCast(P, ext, dir, len, buildingMask, b);
        const bool hitT = physics.Raycast(P, dir, len, terrainMask, tr);
        tp = tp2;
        tt = tt2;
        // Terrain above the building hit cancels this pass's movement, but its time still counts.
        if (hitT && (!hitB || tr.point.y > b.point.y)) {
            // The ground is in the way: stay.
        } else if (!hitB && !hitT) {
            P = target;
        } else {
            // hitB is true here, since terrain alone was handled above. The sphere's centre
            // advances to the contact distance less its own radius.
            if (b.point.y >= P.y || b.point.y >= y2) P += dir * std::max(0.0f, b.distance - ext);
            if (!nextRising) break;
            if (apex > P.y) {
                ECCastHit up;
                // Blocked while rising, the jump goes straight up as far as the ceiling allows:
                // from y 10 with apex 13, a hit at distance 2 and a radius of 0.15, the apex drops
                // to 11.85. land stays as it was, so the fall reaches it sooner.
                if (physics.SphereCast(P, ext, Vector3::up(), apex - P.y, buildingMask, up)) {
                    apex = std::max(P.y + std::max(0.0f, up.distance - ext), P.y);
                    retUpHei = apex - vStart.y;
                }
                P.y = apex;
                tp += dt;
                tt += dt;
            }
            if (apex < P.y) P.y = apex;
            retUpTime = tp;
            tp = 0;
            nextRising = false;
        }
        rising = nextRising;
        // A rise always continues; a fall continues until Td has passed or the landing height is
        // reached.
        if (!rising && !(tp < Td && goOn)) break;
    }
    // Whole steps can overrun the requested time, so both reported times are capped, and the rise
    // never exceeds the total.
    retTotalTime = std::min(tt, T);
    retUpTime = std::min(std::min(retUpTime, Tu), retTotalTime);
    return P;
}
