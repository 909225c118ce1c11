/*
 * Supplies the steps that the host's movements are put together from: motion, height, turning,
 * banking and reports. A movement settles its subtype and turn when it is planned; on each tick it
 * advances the clocks, finds a motion, fits the height and writes the position. The subtype links
 * these steps: fitting the height can change it, and the report flags and turn speeds follow it.
 * Calls to the owner may end the movement, so StillRunning() is asked after them before more is
 * changed. The report timer is static and therefore carries over from one behaviour to the next.
 */
#include "world/host/ECHPBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/LuaSceneLookup.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "world/AutoMove.h"
#include "world/entity/ECHostComponentInfo.h"
#include "world/entity/ECObjectComponent.h"
#include "world/entity/ECWorldServices.h"

using VornicEngine::Mathf;
using VornicEngine::Transform;

namespace {

using Vector3 = VornicEngine::Vector3;

float Ground(const Vector3& at) { return ECWorldServices::Current().GetSupportPlaneHeight(at, 0.0f); }
float MaxFlyHei() { return ECWorldServices::Current().MaxFlyHei(); }

}  // namespace

// --- Owner and scene object ---

void ECHPBehavior::SetECObj(ECObjectComponent* obj) {
    // Setting the same owner again does no more than look for the shadow plane once more, and only
    // if the earlier one is gone.
    const bool changed = obj != m_ECObj;
    if (changed) {
        ECBehavior::SetECObj(obj);
        m_Trans = Ref<Transform>(OwnerTransform());
    }
    if (!changed && VornicEngine::IsAlive(m_ShadowTrans)) return;
    m_ShadowTrans = nullptr;
    Transform* own = OwnerTransform();
    if (own == nullptr || own->childCount() == 0) return;
    // The plane is used only while the shadow type is ShadowNone; in other cases m_ShadowTrans
    // stays null and SetPos skips it.
    if (!ECHostMoveServices::Installed() ||
        ECHostMoveServices::Current().CurShadowType() != ECHostMoveServices::ShadowNone)
        return;
    m_ShadowTrans =
        Ref<Transform>(LuaInterface::LuaSceneLookup::FindChildDirect_NotClone(own->GetChild(0), "shadowplane", false));
}

// Null once the transform is destroyed, so code that moves the host must test it. Position() and
// Facing() read the kept reference instead.
Transform* ECHPBehavior::Trans() const { return VornicEngine::IsAlive(m_Trans) ? m_Trans.Get() : nullptr; }

Transform* ECHPBehavior::ShadowTrans() const {
    return VornicEngine::IsAlive(m_ShadowTrans) ? m_ShadowTrans.Get() : nullptr;
}

ECHPBehavior::Vector3 ECHPBehavior::Position() const {
    // A transform destroyed since keeps its last position; the stop report of a removed host uses it.
    return m_Trans ? m_Trans->position() : Vector3{};
}

ECHPBehavior::Vector3 ECHPBehavior::Facing() const { return m_Trans ? m_Trans->forward() : Vector3::forward(); }

ECHostMoveTuning ECHPBehavior::Tuning() { return ECHostMoveServices::Current().Tuning(); }

void ECHPBehavior::TurnAboutUp(float degrees) {
    if (Transform* t = Trans()) t->Rotate(Vector3::up(), degrees, VornicEngine::Space::World);
}

void ECHPBehavior::SetPos(const Vector3& pos, float fGndHei) {
    if (Transform* t = Trans()) t->Setposition(pos);
    // Lifted by 0.01 so that the plane does not coincide with the ground surface.
    if (Transform* shadow = ShadowTrans()) shadow->Setposition({pos.x, fGndHei + 0.01f, pos.z});
}

// --- Ticks and ends ---

bool ECHPBehavior::TickInternal(float dt) {
    if (Trans() == nullptr) return false;
    // Three clocks with different uses: the time since the move began limits the plain turn, the
    // jump or fall time feeds BallisticMotion, and the shared timer measures the time since the
    // last report. They advance before the derived tick does its work, so that work sees times at
    // the end of the tick.
    m_fTimePlayed += dt;
    m_fJumpOrFreefallDur += dt;
    ECHostComponentInfo::m_fSyncPushMoveTimer += dt;
    return true;
}

void ECHPBehavior::OnRemoved(bool replace) {
    // When another behaviour replaces this one, no stop is reported and the glide state and tilt
    // are left alone.
    if (!replace) {
        SendStopReport();
        m_GlideInfo.Reset();
        // Stands a banked host upright but keeps its heading; the threshold is a tilt of about
        // 0.08 degrees.
        if (Transform* t = Trans(); t != nullptr && t->up().y < 0.999999f) {
            Vector3 forward = t->forward();
            forward.y = 0.0f;
            forward = forward.normalized();
            t->Setrotation(VornicEngine::Quaternion::LookRotation(forward, Vector3::up()));
        }
    }
    m_fTimePlayed = 0.0f;
}

bool ECHPBehavior::OnMoveEnd() {
    Transform* t = Trans();
    if (t == nullptr) return true;
    const ECHostMoveTuning tuning = Tuning();
    Vector3 p = t->position();
    // The probe starts above the host by the raise height, not at its feet.
    const float g = Ground({p.x, p.y + tuning.s_MoveRaiseHei, p.z});
    switch (m_eSubType) {
        case BehaviorSubType::StartFly:
        case BehaviorSubType::Flying:
        case BehaviorSubType::SpecJump:
            // Clearance above the ground wins over the flight ceiling: with a clearance of 1, a
            // ceiling of 100 and ground at 100.5, the host ends at 101.5.
            if (p.y < g + tuning.s_FlyGoundOff || g > MaxFlyHei())
                p.y = g + tuning.s_FlyGoundOff;
            else if (p.y > MaxFlyHei())
                p.y = MaxFlyHei();
            break;
        case BehaviorSubType::FreeFall:
            p.y = g;
            // Cleared before the stop report below, which therefore carries no free-fall flag.
            m_eSubType = BehaviorSubType::None;
            if (ECObjectComponent* owner = ECObj()) owner->SetObjStopFreefall(true);
            if (!StillRunning()) return true;
            break;
        case BehaviorSubType::None:
            p.y = g;
            break;
    }
    // Must come before the report, which reads the position back from the transform.
    SetPos(p, g);
    SendStopReport();
    return true;
}

void ECHPBehavior::SendStopReport() {
    if (m_bFinished) return;
    // Set before sending, so a move gives one stop report even if both its end and its removal ask
    // for one. Planning a new move clears it.
    m_bFinished = true;
    SyncPushMoveToServer(true);
}

// --- Move report ---

void ECHPBehavior::SyncPushMoveToServer(bool bStop) {
    if (!m_Trans) return;  // never had a scene object: nothing to report
    const Vector3 p = Position();
    const float t = ECHostComponentInfo::m_fSyncPushMoveTimer;

    ECHostMoveReport report;
    report.pos = p;
    report.flags = bStop ? ECHostMoveServices::FLAG_STOP : ECHostMoveServices::FLAG_MOVE;
    switch (m_eSubType) {
        case BehaviorSubType::StartFly:
        case BehaviorSubType::Flying:
            report.flags |= ECHostMoveServices::FLAG_FLY;
            break;
        case BehaviorSubType::FreeFall:
            report.flags |= ECHostMoveServices::FLAG_FREEFALL;
            break;
        case BehaviorSubType::SpecJump:
            report.flags |= ECHostMoveServices::FLAG_JUMP;
            break;
        case BehaviorSubType::None:
            break;
    }
    report.dirX = m_vDir.x;
    report.dirZ = m_vDir.z;

    // The measured speed, when the host clearly covered more ground than its nominal speed
    // explains (but not five times more).
    float v = m_fSpeed;
    // A very short interval would inflate the quotient, and a last position of exactly zero counts
    // as no earlier report.
    if (t > 0.005f && m_eSubType != BehaviorSubType::None && !(m_vLastSyncPos == Vector3::zero())) {
        const float measured = Vector3::Distance(m_vLastSyncPos, p) / t;
        // With a nominal speed of 5, covering 3 units in 0.5 seconds measures 6, a ratio of 1.2,
        // and 6 is reported; a measured 30 is six times too fast and 5 is kept. A nominal speed of
        // zero makes the ratio infinite or not a number, which also fails the test.
        const float k = measured / m_fSpeed;
        if (k > 1.05f && k < 5.0f) v = measured;
    }
    report.speed = v;
    m_vLastSyncPos = p;

    // Rounded up to whole milliseconds: 0.5004 seconds is reported as 501, and after a move report
    // the timer stands at -0.0006.
    const int64_t u = static_cast<int64_t>(std::ceil(t * 1000.0f));
    report.useTimeMs = u;
    report.skillMove = m_bIsSkillMove;
    ECHostMoveServices::Current().SendMove(report);

    // The fraction of a millisecond the report over-counted is carried into the next one.
    if (bStop)
        ECHostComponentInfo::m_fSyncPushMoveTimer = 0.0f;
    else
        ECHostComponentInfo::m_fSyncPushMoveTimer -= static_cast<float>(u) / 1000.0f;
}

// --- Height ---

void ECHPBehavior::CheckSubType() {
    // Only these two subtypes can already be over when a move is planned: a take-off that has its
    // clearance becomes Flying, and a fall that has reached the ground becomes None.
    if (m_eSubType != BehaviorSubType::StartFly && m_eSubType != BehaviorSubType::FreeFall) return;
    Transform* t = Trans();
    if (t == nullptr) return;
    const ECHostMoveTuning tuning = Tuning();
    const Vector3 p = t->position();
    const float g = Ground({p.x, p.y + tuning.s_MoveRaiseHei, p.z});
    if (m_eSubType == BehaviorSubType::StartFly) {
        if (p.y >= g + tuning.s_FlyGoundOff) m_eSubType = BehaviorSubType::Flying;
    } else if (p.y <= g) {
        m_eSubType = BehaviorSubType::None;
        if (ECObjectComponent* owner = ECObj()) owner->SetObjStopFreefall(false);
    }
}

float ECHPBehavior::CheckSetPosHeight(bool bAllowAutoFreefall, Vector3 pos, bool& bChangeToFreeFall,
                                      bool bCheckJumpStop, bool& bJumpStopped, float& fGndHei, bool& bNeedSyncServer,
                                      bool& bMoveEnd, float fCurY, float fMove, float fDist, float fForceRaiseHigh) {
    // The flags are outputs and are cleared first, so a caller can read them whichever case
    // returns. The method returns the height to use and may change m_eSubType, but it does not
    // move the host; the caller does that with SetPos.
    bChangeToFreeFall = bJumpStopped = bNeedSyncServer = bMoveEnd = false;
    const ECHostMoveTuning tuning = Tuning();
    // A negative fForceRaiseHigh selects the tuned raise height.
    const float r = fForceRaiseHigh >= 0.0f ? fForceRaiseHigh : tuning.s_MoveRaiseHei;
    // Probes from above the higher of the current and the wanted height. With a raise of 2.45, a
    // step from 10 down to 8 probes from 12.45, and a step up to 12 probes from 14.45.
    const float g = Ground({pos.x, std::max(fCurY + r, pos.y + r), pos.z});
    fGndHei = g;
    const float maxFly = MaxFlyHei();
    ECObjectComponent* owner = ECObj();

    switch (m_eSubType) {
        case BehaviorSubType::None:
            // A drop deeper than the limit starts a fall and keeps the height, so the next ticks
            // bring the host down. Any smaller drop, and any rise, puts it straight on the ground.
            if (bAllowAutoFreefall && pos.y - g > tuning.s_MoveFreefallHei) {
                m_eSubType = BehaviorSubType::FreeFall;
                bChangeToFreeFall = true;
                return pos.y;
            }
            return g;
        case BehaviorSubType::FreeFall:
        case BehaviorSubType::SpecJump:
            if (pos.y <= g) {
                // Landing ends the move only if this step also covers the distance left; otherwise
                // a fall goes on as a walk.
                bMoveEnd = fMove >= fDist;
                bNeedSyncServer = true;
                if (m_eSubType == BehaviorSubType::FreeFall) {
                    m_eSubType = BehaviorSubType::None;
                    if (owner != nullptr) owner->SetObjStopFreefall(bMoveEnd);
                } else if (bCheckJumpStop) {
                    bJumpStopped = true;
                    if (owner != nullptr) owner->SetObjStopJump(bMoveEnd);
                }
                return g;
            }
            return std::min(pos.y, maxFly);
        case BehaviorSubType::Flying:
            if (pos.y < g + tuning.s_FlyGoundOff) return g + tuning.s_FlyGoundOff;
            // Ground above the ceiling: the clearance is kept and the ceiling ignored, as at the
            // end of a move.
            if (maxFly < g) return g + tuning.s_FlyGoundOff;
            return std::min(pos.y, maxFly);
        case BehaviorSubType::StartFly:
            if (pos.y < g) return g;
            // Take-off turns into flight as soon as the clearance is reached; until then the host
            // may be anywhere from the ground up.
            if (pos.y >= g + tuning.s_FlyGoundOff) m_eSubType = BehaviorSubType::Flying;
            return pos.y;
    }
    return g;
}

// --- Turning and banking ---

void ECHPBehavior::CheckSetTurnDir(Vector3 vDestDirH) {
    const ECHostMoveTuning tuning = Tuning();
    const Vector3 f = FlattenDir(Facing());
    if (InFlight())
        m_fTurnVel = tuning.s_fPlayerTurnSpeed_Fly;
    else if (m_eSubType == BehaviorSubType::SpecJump)
        m_fTurnVel =
            m_Type == BehaviorType::HPAutoMove ? tuning.s_fPlayerTurnSpeed_Fly : tuning.s_fPlayerTurnSpeed_Jump;
    else
        m_fTurnVel = tuning.s_fPlayerTurnSpeed;
    m_fTotalTurnAngle = Vector3::Angle(f, vDestDirH);
    // Taken before the sign is applied, so the time stays positive. For 90 degrees at 360 degrees
    // per second it is 0.25 seconds; if the cross product points down, the velocity then becomes
    // -360.
    m_fTotaltimeTurn = m_fTotalTurnAngle / m_fTurnVel;
    if (Vector3::Cross(f, vDestDirH).y < 0.0f) m_fTurnVel = -m_fTurnVel;
}

void ECHPBehavior::SetHostDirAndUp_FlyPush(Vector3 vMoveDir, float fDeltaTime) {
    if (ECObjectComponent* owner = ECObj()) owner->SetObjAnimFlyUpDown(vMoveDir.y, true);
    if (!StillRunning()) return;
    const Vector3 h = FlattenDir(vMoveDir);
    const Vector3 f = FlattenDir(Facing());
    const float a = Vector3::Angle(h, f);
    // A purely vertical move has no heading to turn to.
    if (h.magnitude() <= 0.00001f) return;
    // Limited to the angle left, so the turn does not overshoot: 360 degrees per second over 0.05
    // seconds would be 18 degrees, but with 10 left it turns 10.
    const float s = Mathf::Clamp(m_fTurnVel * std::min(m_fTotaltimeTurn, fDeltaTime), -a, a);
    if (std::fabs(s) >= 0.001f) TurnAboutUp(s);
}

void ECHPBehavior::SetHostDirAndUp_FlyGlide(float fMoveTime, Vector3 vMoveDir, float fDeltaTime) {
    const Vector3 h = FlattenDir(vMoveDir);
    const Vector3 f = FlattenDir(Facing());
    const float a = Vector3::Angle(h, f);
    GLIDEINFO& gi = m_GlideInfo;
    gi.m_fGlideSpan += fDeltaTime;

    // A banked turn starts only for an angle of at least 5 degrees and a move of at least 0.6
    // seconds. One already under way needs just the angle, since the time of the move was checked
    // when it began.
    bool banked = a >= 5.0f && h.magnitude() >= 0.00001f && (gi.m_bGliding || fMoveTime >= 0.6f);
    // The glide ends when this tick would cover the remaining angle or its planned time is used
    // up; the plain turn below then takes over.
    if (banked && gi.m_bGliding && (std::fabs(gi.m_fGlideVel * fDeltaTime) >= a || gi.m_fGlideSpan >= gi.m_fGlideTime))
        banked = false;

    if (banked) {
        if (!gi.m_bGliding) {
            // The angle, time and velocity are fixed once, at the start of the glide. Later ticks
            // measure progress against m_fGlideAng, so these must not be worked out again while
            // m_bGliding is set.
            gi.m_fGlideSpan = 0.0f;
            // ang_vel_fly acts as seconds per degree here, and the turn is never planned to last
            // longer than the move.
            gi.m_fGlideTime = std::min(fMoveTime, a * ang_vel_fly);
            const float c = Vector3::Cross(f, h).y;
            // The bank has the opposite sign to the turn.
            gi.m_fGlidePitch = c > 0.0f ? -(a * pitch_co_flysword) : a * pitch_co_flysword;
            gi.m_fGlideAng = c > 0.0f ? a : -a;
            gi.m_fGlideVel = gi.m_fGlideAng / gi.m_fGlideTime;
            gi.m_bGliding = true;
        }
        // The share of the turn already done: 45 degrees left of a 90 degree glide gives 0.5.
        const float p = Mathf::Clamp(1.0f - std::fabs(a / gi.m_fGlideAng), -1.0f, 1.0f);
        TurnAboutUp(Mathf::Clamp(gi.m_fGlideVel * fDeltaTime, -a, a));

        float bank;
        // Up to sidle_co the bank is blended from its current value towards m_fGlidePitch; beyond
        // it the bank is scaled down from there. Both formulas give m_fGlidePitch at sidle_co
        // itself, so there is no jump where they meet.
        if (p > sidle_co) {
            bank = gi.m_fGlidePitch * (1.0f - (p - sidle_co) / sidle_co_r);
        } else {
            const float q = p / sidle_co;
            bank = gi.m_fCurPitch * (1.0f - q) + q * gi.m_fGlidePitch;
        }
        bank = Mathf::Clamp(bank, -lean_max_ang, lean_max_ang);
        const float previous = gi.m_fCurPitch;
        gi.m_fCurPitch = bank;
        // The transform already holds the previous bank, so only the difference is applied, about
        // the level forward axis.
        if (std::fabs(bank - previous) >= 0.0001f) {
            if (Transform* t = Trans())
                t->Rotate(FlattenDir(t->forward()), bank - previous, VornicEngine::Space::World);
        }
        return;
    }

    if (m_fTimePlayed <= m_fTotaltimeTurn && h.magnitude() > 0.00001f) TurnAboutUp(m_fTurnVel * fDeltaTime);
    if (gi.m_bGliding) {
        gi.m_bGliding = false;
        gi.m_fCurPitch = 0.0f;
    }
}

void ECHPBehavior::ClipMoveDir(Vector3& outdir, const Vector3& indir, const Vector3& normal) {
    // Removes the part of the direction that runs into the surface, which leaves a slide along it.
    // For (0.6, 0, 0.8) against the normal (-1, 0, 0), d is -0.6 and the result is (0, 0, 0.8). It
    // is not normalized again, so the slide is shorter than the input. A direction leading away
    // from the surface is kept.
    const float d = Vector3::Dot(indir, normal);
    outdir = d > 0.0f ? indir : indir - normal * d;
}

// --- Shared move steps ---

bool ECHPBehavior::StepAllowed(const Vector3& p, const Vector3& e) const {
    float stopX = p.x, stopZ = p.z;
    // This map binds every subtype; the second check below applies only to walking.
    if (!AutoMove::exp_CheckLinePointAvailable(true, p.x, p.z, e.x, e.z, stopX, stopZ)) return false;
    if (m_eSubType != BehaviorSubType::None) return true;
    if (AutoMove::exp_CheckLinePointAvailable(false, p.x, p.z, e.x, e.z, stopX, stopZ)) return true;
    // Off the movable map already: the host may walk back into it.
    const bool startPassable = AutoMove::exp_GetPixel_Reachable(p.x, p.z) && AutoMove::exp_GetPixel_Movable(p.x, p.z);
    return !startPassable;
}

bool ECHPBehavior::ProbeBuilding(const Vector3& p, const Vector3& dir, float length, Vector3& normal) {
    const int32_t mask = VornicEngine::LayerMask::GetMask({"Building"});
    // No layer has that name, so there is nothing to hit.
    if (mask == 0) return false;
    VornicEngine::RaycastHit hit;
    // The sphere is cast from 0.6 above the given point, with the host's move extent as its
    // radius. The normal is written only on a hit.
    if (!VornicEngine::Physics::SphereCast(p + Vector3(0.0f, 0.6f, 0.0f), Tuning().s_fPlayerMoveExt, dir, hit, length,
                                           mask))
        return false;
    normal = hit.normal;
    return true;
}

void ECHPBehavior::SetJumpData(float fJumpOrFreefallDur, FlyUpDown eFlyUpDown, float JumpSpeedV, float JumpUpG,
                               float JumpDownG, float JumpMaxTime) {
    // The time already spent in the jump or fall is taken over, so a new behaviour can go on in
    // the middle of one.
    m_fJumpOrFreefallDur = fJumpOrFreefallDur;
    m_eFlyUpDown = eFlyUpDown;
    m_fJumpSpeedV = JumpSpeedV;
    m_fJumpUpG = JumpUpG;
    m_fJumpDownG = JumpDownG;
    m_fJumpMaxTime = JumpMaxTime;
}

bool ECHPBehavior::BallisticMotion(const Vector3& dir, float v, float dt, Vector3& w, float& L, float& U, float& S,
                                   bool& rising) const {
    // The time at the end of this tick, since TickInternal has already added dt. For other
    // subtypes the method returns false and leaves the caller's values as they were.
    const float T = m_fJumpOrFreefallDur;
    if (m_eSubType == BehaviorSubType::SpecJump) {
        const float vu = m_fJumpSpeedV + m_fJumpUpG * T;
        if (vu > 0.0f) {
            // The rise over the tick is the speed at its midpoint times dt. With a jump speed of
            // 10, an acceleration of -10, T = 0.5 and dt = 0.1 it is 5.5 * 0.1 = 0.55, while U is
            // the end speed of 5.
            S = (m_fJumpSpeedV + m_fJumpUpG * 0.5f * (2.0f * T - dt)) * dt;
            U = vu;
            rising = true;
        } else {
            // After the apex: the fall's own acceleration from the apex time on.
            const float apex = m_fJumpUpG < -0.001f ? m_fJumpSpeedV / -m_fJumpUpG : 0.0f;
            const float T2 = std::max(T - apex, 0.0f);
            S = m_fJumpDownG * 0.5f * (2.0f * T2 - dt) * dt;
            U = m_fJumpDownG * T2;
        }
    } else if (m_eSubType == BehaviorSubType::FreeFall) {
        const ECHostMoveTuning tuning = Tuning();
        const float g = tuning.s_Gravity;
        const float m = tuning.s_fFreeFallMaxSpeed;
        // The values are compared with their signs, downward being negative: with g = -10 and m =
        // -30, at T = 2 the speed is -20 and the fall still gains speed; from just past T = 3 it
        // is held at -30.
        if (m <= g * T) {
            U = g * T;
            S = g * 0.5f * dt * (2.0f * T - dt);
        } else {
            U = m;  // at the fastest fall
            S = m * dt;
        }
    } else {
        return false;
    }
    w = (dir * v + Vector3::up() * U).normalized();
    // Stretches the vertical distance S to a length along w; both are negative in a fall, so the
    // length is positive.
    L = w.y == 0.0f ? S : S / w.y;
    // S is an average over the tick but w uses the end speed, so the slanted step can go too far
    // sideways. With a level dir, v = 3, U = 4, S = 0.44 and dt = 0.1, L is 0.55 and its
    // horizontal part 0.33; as that exceeds 0.3, L is shortened to about 0.53.
    if (dt > 0.0f && v < std::sqrt(std::max(0.0f, L * L - S * S)) / dt) L = std::sqrt(S * S + (v * dt) * (v * dt));
    return true;
}
