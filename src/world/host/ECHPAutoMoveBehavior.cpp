/*
 * Drives the host along a straight leg. Plan() fixes the direction, the distance left and the
 * turn; each tick then aims, works out the motion, tests for arrival, checks the walk map, fits
 * the height and only then moves the host. m_fDist counts down by the progress made, and
 * m_vLastPos shows whether something else moved the host between ticks.
 */
#include "world/host/ECHPAutoMoveBehavior.h"

#include <utility>

#include "engine/math/Mathf.h"
#include "world/AutoMove.h"
#include "world/entity/ECHostComponentInfo.h"
#include "world/entity/ECObjectComponent.h"

SYSTEM_TYPE_CREATABLE(ECHPAutoMoveBehavior);

namespace {
using Vector3 = VornicEngine::Vector3;
// The y of a unit direction that climbs at 45 degrees.
constexpr float kAutoSteepClimb = 0.70710677f;
}  // namespace

void ECHPAutoMoveBehavior::SetData(BehaviorSubType eSubType, float fJumpOrFreefallDur, FlyUpDown eFlyUpDown,
                                   const Vector3& vDest, float s, OnBehaviorFinsh onFinish, float JumpSpeedV,
                                   float JumpUpG, float JumpDownG, float JumpMaxTime) {
    if (Trans() == nullptr) return;
    m_eSubType = eSubType;
    SetJumpData(fJumpOrFreefallDur, eFlyUpDown, JumpSpeedV, JumpUpG, JumpDownG, JumpMaxTime);
    SetOnFinish(std::move(onFinish));
    m_vDest = vDest;
    m_fSpeed = s;
    m_bFinished = false;
    Plan();
}

void ECHPAutoMoveBehavior::Plan() {
    // Comes first, because it can change the subtype, and the report sent at the end carries the
    // subtype's flag.
    CheckSubType();
    const Vector3 p = Position();
    // At the destination the difference has no direction, so the facing stands in for it.
    const Vector3 d = m_vDest == p ? Facing() : m_vDest - p;
    const Vector3 h(d.x, 0.0f, d.z);
    m_fTotalTimeH = m_fSpeed > 0.1f ? h.magnitude() / m_fSpeed : 1.0f;
    CheckSetTurnDir(h);
    m_vDir = InFlight() ? d.normalized() : h.normalized();
    // A leg set up within 0.2 of its destination ends in its first tick.
    if (Vector3::Distance(m_vDest, p) < 0.2f)
        m_fDist = -1.0f;
    else
        m_fDist = InFlight() ? d.magnitude() : h.magnitude();
    m_vLastPos = p;
    SyncPushMoveToServer(false);
}

bool ECHPAutoMoveBehavior::TickInternal(float dt) {
    if (!ECHPBehavior::TickInternal(dt)) return false;
    const Vector3 p = Position();
    ECObjectComponent* owner = ECObj();

    // Aim.
    const bool climbOrDescent = m_eFlyUpDown == FlyUpDown::Up || m_eFlyUpDown == FlyUpDown::Down;
    if (climbOrDescent && InFlight()) {
        const Vector3 u = m_eFlyUpDown == FlyUpDown::Up ? Vector3::up() : Vector3::down();
        m_vDir = ((m_vDest - p).normalized() + u).normalized();
        if (owner != nullptr) owner->SetObjAnimFlyUpDown(m_vDir.y, true);
    } else if (!climbOrDescent && m_eSubType == BehaviorSubType::Flying) {
        if (!(p == m_vDest)) m_vDir = (m_vDest - p).normalized();
        if (owner != nullptr) owner->SetObjAnimFlyUpDown(m_vDir.y, true);
    }
    if (!StillRunning()) return false;

    // Motion of this tick.
    const float v = m_fSpeed;
    const float f = v * dt;
    // w is the direction of this step and L its length; P is what the step takes off m_fDist.
    Vector3 w = m_vDir;
    float L = f, P = f, U = 0.0f, S = 0.0f;
    bool rising = false;
    // The jump and the fall progress by f, as walking does.
    if (BallisticMotion(m_vDir, v, dt, w, L, U, S, rising) && m_eSubType == BehaviorSubType::SpecJump &&
        JumpTimeOver()) {
        if (owner != nullptr) owner->SetObjStopJump(false);
        return false;
    }
    // A shallow take-off is steepened by adding an upward speed equal to the horizontal one. P
    // counts only the part along the aim: for a level aim and f = 1 it is about 0.71.
    if (m_eSubType == BehaviorSubType::StartFly && m_vDir.y <= kAutoSteepClimb) {
        w = (FlattenDir(m_vDir) * v + Vector3::up() * v).normalized();
        P = f * VornicEngine::Mathf::Clamp(Vector3::Dot(w, m_vDir), -1.0f, 1.0f);
    }
    // A free fall does not end by distance; reaching the ground ends it.
    const bool done = m_eSubType != BehaviorSubType::FreeFall && m_fDist <= P;

    if (InFlight()) SetHostDirAndUp_FlyGlide(m_fTotalTimeH, w, dt);
    if (done) return OnMoveEnd();

    // Moved by other means since the last step: plan the leg again from here.
    if (Vector3::Distance(p, m_vLastPos) > 0.1f) {
        Plan();
        return false;
    }

    const Vector3 e = p + w * L;
    float stopX = p.x, stopZ = p.z;
    if (!AutoMove::exp_CheckLinePointAvailable(true, p.x, p.z, e.x, e.z, stopX, stopZ)) {
        if (m_eSubType == BehaviorSubType::SpecJump && owner != nullptr) owner->SetObjStopJump(true);
        // Sent before returning true; it marks the move finished, so the removal sends no second
        // stop report.
        SendStopReport();
        return true;
    }

    // A jump still rising passes false for bCheckJumpStop, so touching ground on the way up does
    // not tell the owner that the jump stopped.
    bool changeToFall, jumpStopped, needSync, moveEnd;
    float g;
    // No automatic free fall; the ground is probed from 2.45 above the higher of the two heights.
    const float y =
        CheckSetPosHeight(false, e, changeToFall, !rising, jumpStopped, g, needSync, moveEnd, p.y, P, m_fDist, 2.45f);
    if (!StillRunning()) return false;
    SetPos({e.x, y, e.z}, g);
    m_vLastPos = {e.x, y, e.z};

    if (moveEnd) return true;  // the stop report comes with the removal
    if (jumpStopped) return false;
    if (needSync || ECHostComponentInfo::m_fSyncPushMoveTimer > 0.5f) SyncPushMoveToServer(false);
    m_fDist -= P;
    return false;
}
