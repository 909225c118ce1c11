/*
 * Carries the host to a destination and ends on arrival, on landing or when blocked.
 * InnerChangeParam turns the destination into a direction and a remaining distance m_fDist, both
 * for SetData, which starts a move, and for ChangeParam, which redirects one. Each tick works out
 * its step, finishes if that covers the remaining distance, and otherwise probes for buildings,
 * checks the walk map, solves the height and places the host. A free step takes its progress off
 * m_fDist, while a slide leaves the straight line and has AdjustData measure direction and
 * distance afresh.
 */
#include "world/host/ECHPMoveBehavior.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"
#include "world/entity/ECBehaviorCache.h"
#include "world/entity/ECHostComponentInfo.h"
#include "world/entity/ECObjectComponent.h"

SYSTEM_TYPE_CREATABLE(ECHPMoveBehavior);

namespace {
using Vector3 = VornicEngine::Vector3;
constexpr float kSteepClimb = 0.70710677f;  // sin 45 degrees
}  // namespace

Ref<ECHPMoveBehavior> ECHPMoveBehavior::Create() {
    if (Ref<ECBehavior> cached = ECBehaviorCache::Instance().GetBehavior(BehaviorType::HPMove))
        if (auto* move = dynamic_cast<ECHPMoveBehavior*>(cached.Get())) return Ref<ECHPMoveBehavior>(move);
    return MakeRef<ECHPMoveBehavior>();
}

// Returns false with nothing changed when there is no live transform; SetData then neither stores
// the callback nor sends a report.
bool ECHPMoveBehavior::InnerChangeParam(BehaviorSubType eSubType, float fJumpOrFreefallDur, FlyUpDown eFlyUpDown,
                                        const Vector3& vDest, float speed, bool bSkillMove, bool bFreefallVertdown) {
    if (Trans() == nullptr) return false;
    m_fJumpOrFreefallDur = fJumpOrFreefallDur;
    m_eFlyUpDown = eFlyUpDown;
    m_fSpeed = speed;
    m_bIsSkillMove = bSkillMove;
    m_eSubType = eSubType;
    m_vDest = vDest;
    // May change the sub-state, so it must run before the InFlight tests below choose between
    // level and full distance.
    CheckSubType();

    const Vector3 p = Position();
    bool noDistance = false;
    // The zero vector means "no destination", so the world origin itself cannot be a target.
    if (!(vDest == Vector3::zero())) {
        m_bHasDestPos = true;
    } else {
        m_vDest = p;
        m_bHasDestPos = false;
        noDistance = true;
    }
    Vector3 d = Facing();
    if (!(m_vDest == p)) {
        d = m_vDest - p;
    } else {
        noDistance = true;
        // With nowhere to go the direction stays the facing, which carries a jump or fall forward;
        // a zero direction makes the fall vertical.
        if (m_eSubType == BehaviorSubType::FreeFall && bFreefallVertdown) d = Vector3::zero();
    }
    const Vector3 h(d.x, 0.0f, d.z);
    // Level travel time, used for the banking in flight: 12 units at speed 6 give 2 s. Speeds up
    // to 0.1 take 1 s instead of a division by almost nothing.
    m_fTotalTimeH = speed > 0.1f ? h.magnitude() / speed : 1.0f;
    CheckSetTurnDir(h);
    m_vDir = InFlight() ? d.normalized() : h.normalized();
    // Flight counts the full distance, the other states only the level part: a target 3 across and
    // 4 up is 5 away flying and 3 away walking. Zero lets a walking or flying host finish on its
    // first tick.
    m_fDist = noDistance ? 0.0f : (InFlight() ? d.magnitude() : h.magnitude());
    return true;
}

void ECHPMoveBehavior::SetData(BehaviorSubType eSubType, float fJumpOrFreefallDur, FlyUpDown eFlyUpDown,
                               const Vector3& vDest, float speed, OnBehaviorFinsh onFinish, bool bSkillMove,
                               float JumpSpeedV, float JumpUpG, float JumpDownG, float JumpMaxTime,
                               bool bFreefallVertdown) {
    if (!InnerChangeParam(eSubType, fJumpOrFreefallDur, eFlyUpDown, vDest, speed, bSkillMove, bFreefallVertdown))
        return;
    SetOnFinish(std::move(onFinish));
    m_fJumpSpeedV = JumpSpeedV;
    m_fJumpUpG = JumpUpG;
    m_fJumpDownG = JumpDownG;
    m_fJumpMaxTime = JumpMaxTime;
    // A direction left from an earlier slide would be taken as still in force at the first
    // building hit.
    m_vAdjustDir = Vector3::zero();
    SyncPushMoveToServer(false);
    m_bFinished = false;
}

// Redirects a running move: the finish callback, the jump speeds and any slide direction stay as
// they were, and no report is sent from here.
void ECHPMoveBehavior::ChangeParam(BehaviorSubType eSubType, float fJumpOrFreefallDur, FlyUpDown eFlyUpDown,
                                   const Vector3& vDest, float speed, bool bSkillMove, bool bFreefallVertdown) {
    InnerChangeParam(eSubType, fJumpOrFreefallDur, eFlyUpDown, vDest, speed, bSkillMove, bFreefallVertdown);
}

// Aims at the destination again from where the slide left the host, so it must run after SetPos.
// At the destination, or without one, the distance becomes 0 and a walking or flying host finishes
// on the next tick.
void ECHPMoveBehavior::AdjustData() {
    const Vector3 p = Position();
    const bool toDest = m_bHasDestPos && !(m_vDest == p);
    Vector3 d = toDest ? m_vDest - p : Facing();
    if (!InFlight()) d.y = 0.0f;
    m_vDir = d.normalized();
    m_fDist = toDest ? d.magnitude() : 0.0f;
    if (ECHostComponentInfo::m_fSyncPushMoveTimer > 0.5f) SyncPushMoveToServer(false);
}

// Ends a blocked move where the host stands, without the height snapping of OnMoveEnd; the tick
// passes the true on as its own result.
bool ECHPMoveBehavior::Stop() {
    SendStopReport();
    return true;
}

bool ECHPMoveBehavior::TickInternal(float dt) {
    if (!ECHPBehavior::TickInternal(dt)) return false;
    const ECHostMoveTuning tuning = Tuning();
    const Vector3 p = Position();
    const BehaviorSubType s0 = m_eSubType;
    ECObjectComponent* owner = ECObj();

    // Climb or descent towards the destination.
    if ((m_eFlyUpDown == FlyUpDown::Up || m_eFlyUpDown == FlyUpDown::Down) && InFlight()) {
        const Vector3 u = m_eFlyUpDown == FlyUpDown::Up ? Vector3::up() : Vector3::down();
        const Vector3 t = m_vDest == p ? Vector3::zero() : (m_vDest - p).normalized();
        // Rebuilt from the destination each tick, so the added up or down does not pile up: a
        // level target gives a 45 degree climb, and a host already at its destination goes
        // straight up or down.
        m_vDir = (t + u).normalized();
        if (owner != nullptr) owner->SetObjAnimFlyUpDown(m_vDir.y, true);
        if (!StillRunning()) return false;
    }

    // Motion of this tick: w the direction, L the length along it, P the progress against m_fDist.
    const float v = m_fSpeed;
    const float f = v * dt;
    Vector3 w = m_vDir;
    float L = f, P = f, U = 0.0f, S = 0.0f;
    bool finish = false, rising = false;
    if (BallisticMotion(m_vDir, v, dt, w, L, U, S, rising)) {
        P = L;  // a fall never finishes by distance
        if (m_eSubType == BehaviorSubType::SpecJump && JumpTimeOver()) {
            // Past its longest time a jump with a destination is stopped but the move lives on
            // until 1.5 times that time; without a destination it ends at once. With a limit of 2
            // s, the first ends after 3 s and the second after 2 s.
            const bool result = m_fJumpOrFreefallDur > 1.5f * m_fJumpMaxTime || !m_bHasDestPos;
            if (result) SendStopReport();
            if (owner != nullptr) owner->SetObjStopJump(result);
            return result;
        }
    }
    switch (m_eSubType) {
        case BehaviorSubType::StartFly:
            if (m_vDir.y <= kSteepClimb) {
                w = (FlattenDir(m_vDir) * v + Vector3::up() * v).normalized();
                U = v;
                // Only the part of the climb that lies along m_vDir counts as progress: for a
                // level direction a 0.3 step is raised to 45 degrees and counts about 0.21.
                // Counting it whole would end the take-off short of its target.
                P = f * VornicEngine::Mathf::Clamp(Vector3::Dot(w, m_vDir), -1.0f, 1.0f);
            }
            // A steeper climb moves along m_vDir itself and counts the whole step.
            finish = m_fDist <= P;
            break;
        case BehaviorSubType::SpecJump:
        case BehaviorSubType::FreeFall:
            break;
        case BehaviorSubType::None:
        case BehaviorSubType::Flying:
            // Finishes before a step that would reach or pass the target: with 0.2 left and a step
            // of 0.3, the host ends where it is now instead of overshooting.
            finish = m_fDist <= f;
            break;
    }

    if (InFlight()) SetHostDirAndUp_FlyGlide(m_fTotalTimeH, w, dt);
    if (finish) return OnMoveEnd();

    // Probe for buildings in the way.
    const bool ballistic = m_eSubType == BehaviorSubType::FreeFall || m_eSubType == BehaviorSubType::SpecJump;
    // A jump or fall probes exactly its own step; walking and flying look ahead by the tuned
    // distance, whatever the step.
    const float c = ballistic ? L : tuning.s_fTraceForwardDist;
    Vector3 n;
    Vector3 e = p + w * L;
    bool verticalDrop = false;
    bool slide = false;
    if (ProbeBuilding(p, w, c, n)) {
        if (s0 == BehaviorSubType::SpecJump) {
            bool blocked = false;
            Vector3 unused;
            ClipMoveDir(m_vAdjustDir, w, n);
            // Once the jump no longer rises, it ends if the slide would carry the host backwards
            // or meets a second building.
            if (!rising) {
                blocked = Vector3::Angle(Facing(), m_vAdjustDir) > 90.0f || ProbeBuilding(p, m_vAdjustDir, c, unused);
                e = p + m_vAdjustDir * L;
            } else if (!ProbeBuilding(p, m_vAdjustDir, c, unused)) {
                e = p + m_vAdjustDir * L;
            } else {
                // A rising jump caught between two buildings keeps only its upward part, so it may
                // still clear the edge; a building overhead ends it.
                m_vAdjustDir = Vector3::up();
                blocked = ProbeBuilding(p, Vector3::up(), U * dt, unused);
                e = p + Vector3(0.0f, U * dt, 0.0f);
            }
            if (blocked || !StepAllowed(p, e)) {
                SendStopReport();
                if (owner != nullptr) owner->SetObjStopJump(true);
                return true;
            }
            slide = true;
        } else if (m_eSubType == BehaviorSubType::FreeFall) {
            // The falling host drops straight down.
            w = Vector3::down();
            // S is negative in a fall, so the length along down is -S.
            L = -S;
            e = p + w * L;
            verticalDrop = true;
        } else {
            // Computed only when no slide is under way, so later hits keep the same direction
            // instead of changing it with each normal.
            if (m_vAdjustDir == Vector3::zero()) {
                // The double cross product leaves the part of w along the wall: with n = (-1, 0,
                // 0) and w = (0.6, 0, 0.8) it gives (0, 0, 0.8), normalised to (0, 0, 1), so the
                // slide keeps the full step length.
                Vector3 along = Vector3::Cross(Vector3::Cross(n, w), n);
                if (m_eSubType == BehaviorSubType::None) along.y = 0.0f;
                m_vAdjustDir = along.normalized();
            }
            Vector3 unused;
            e = p + m_vAdjustDir * L;
            if (Vector3::Angle(Facing(), m_vAdjustDir) > 90.0f || ProbeBuilding(p, m_vAdjustDir, c, unused) ||
                !StepAllowed(p, e))
                return Stop();
            slide = true;
        }
    }
    if (slide) {
        // Slide along the building; the slide direction holds until a free step clears it.
        bool changeToFall, jumpStopped, needSync, moveEnd;
        float g;
        const float y = CheckSetPosHeight(true, e, changeToFall, !rising, jumpStopped, g, needSync, moveEnd, p.y, P,
                                          m_fDist, -1.0f);
        if (!StillRunning()) return false;
        SetPos({e.x, y, e.z}, g);
        AdjustData();
        if (changeToFall && owner != nullptr) owner->SetObjStartFreefall(g, false);
        return false;
    }

    // A free step to e.
    if (!StepAllowed(p, e)) {
        if (m_eSubType == BehaviorSubType::FreeFall) {
            w = Vector3::down();
            e = p + w * (-S);
            verticalDrop = true;
        } else {
            if (s0 == BehaviorSubType::SpecJump && owner != nullptr) owner->SetObjStopJump(true);
            return Stop();
        }
    }
    bool changeToFall, jumpStopped, needSync, moveEnd;
    float g;
    const float y =
        CheckSetPosHeight(true, e, changeToFall, !rising, jumpStopped, g, needSync, moveEnd, p.y, P, m_fDist, -1.0f);
    if (!StillRunning()) return false;
    SetPos({e.x, y, e.z}, g);
    if (changeToFall) {
        if (owner != nullptr) owner->SetObjStartFreefall(g, false);
        return false;
    }
    // A straight drop that landed, or a fall without destination that landed, ends the move with
    // one stop report.
    if ((verticalDrop || (!m_bHasDestPos && s0 == BehaviorSubType::FreeFall)) && m_eSubType == BehaviorSubType::None) {
        SendStopReport();
        needSync = false;
        moveEnd = true;
    }
    if (!moveEnd) {
        if (jumpStopped) return false;
        if (needSync || ECHostComponentInfo::m_fSyncPushMoveTimer > 0.5f) SyncPushMoveToServer(false);
        // Takes off the progress P, not the length L: after a take-off step of 0.3 that counts
        // 0.21, a distance of 1 becomes 0.79.
        m_fDist -= P;
        m_vAdjustDir = Vector3::zero();
        return false;
    }
    if (needSync) SendStopReport();
    // Skipped when CheckSetPosHeight already reported the jump as stopped, so that the stop is not
    // told again here.
    if (s0 == BehaviorSubType::SpecJump && !jumpStopped && owner != nullptr) owner->SetObjStopJump(true);
    m_bFinished = true;
    return true;
}
