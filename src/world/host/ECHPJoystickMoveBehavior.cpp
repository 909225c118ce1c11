/*
 * Steers the host by the stick for as long as the behaviour runs. SetData stores the speed, the
 * jump data and the start position and sends the first report. Each tick turns stick and camera
 * axes into a wish direction, turns the host, works out the step, slides it along a building,
 * checks the walk map, solves the height and places the host. Only a tick that ends the move
 * returns true; a blocked tick returns false and the next one tries again.
 */
#include "world/host/ECHPJoystickMoveBehavior.h"

#include <algorithm>
#include <utility>

#include "engine/render/Camera.h"
#include "world/entity/ECBehaviorCache.h"
#include "world/entity/ECHostComponentInfo.h"
#include "world/entity/ECObjectComponent.h"

SYSTEM_TYPE_CREATABLE(ECHPJoystickMoveBehavior);

namespace {
using Vector3 = VornicEngine::Vector3;
constexpr float kJoystickSteepClimb = 0.70710677f;

// The live object named `name`, found again once the cached one is gone.
VornicEngine::GameObject* Lookup(Ref<VornicEngine::GameObject>& cached, const char* name) {
    // A search that finds nothing leaves the cache dead, so the next call searches by name again.
    if (!VornicEngine::IsAlive(cached)) cached = Ref<VornicEngine::GameObject>(VornicEngine::GameObject::Find(name));
    return VornicEngine::IsAlive(cached) ? cached.Get() : nullptr;
}
}  // namespace

Ref<ECHPJoystickMoveBehavior> ECHPJoystickMoveBehavior::Create() {
    if (Ref<ECBehavior> cached = ECBehaviorCache::Instance().GetBehavior(BehaviorType::HPJoystickMove))
        if (auto* move = dynamic_cast<ECHPJoystickMoveBehavior*>(cached.Get()))
            return Ref<ECHPJoystickMoveBehavior>(move);
    return MakeRef<ECHPJoystickMoveBehavior>();
}

std::optional<Vector3> ECHPJoystickMoveBehavior::joystick() {
    VornicEngine::GameObject* go = Lookup(_joystick, JoystickObjectName);
    if (go == nullptr) return std::nullopt;
    return ECHostMoveServices::Current().JoyStickValue(go);
}

VornicEngine::Camera* ECHPJoystickMoveBehavior::camera() {
    VornicEngine::GameObject* go = Lookup(_camera, CameraObjectName);
    return go != nullptr ? go->GetComponent<VornicEngine::Camera>() : nullptr;
}

void ECHPJoystickMoveBehavior::SetData(BehaviorSubType eSubType, float fJumpOrFreefallDur, FlyUpDown eFlyUpDown,
                                       float s, OnBehaviorFinsh onFinish, bool isSkillMove, float JumpSpeedV,
                                       float JumpUpG, float JumpDownG, float JumpMaxTime) {
    if (Trans() == nullptr) return;
    m_eSubType = eSubType;
    SetJumpData(fJumpOrFreefallDur, eFlyUpDown, JumpSpeedV, JumpUpG, JumpDownG, JumpMaxTime);
    SetOnFinish(std::move(onFinish));
    m_fSpeed = s;
    // Set only here, so the direction built in the tick spans the whole move since set-up, not the
    // last step.
    m_vLastNotifyPos = Position();
    m_vDir = Facing();
    // Must follow the sub-state and precede the report, so that a take-off already high enough is
    // sent as Flying.
    CheckSubType();
    m_bIsSkillMove = isSkillMove;
    m_bFinished = false;
    SyncPushMoveToServer(false);
}

bool ECHPJoystickMoveBehavior::TickInternal(float dt) {
    if (!ECHPBehavior::TickInternal(dt)) return false;
    const std::optional<Vector3> stick = joystick();
    if (!stick) return false;
    VornicEngine::Camera* cam = camera();
    if (cam == nullptr || cam->transform() == nullptr) return false;  // no view to steer by

    const ECHostMoveTuning tuning = Tuning();
    const Vector3 p = Position();
    const BehaviorSubType s0 = m_eSubType;
    ECObjectComponent* owner = ECObj();

    // The wish direction relative to the view.
    const float jx = stick->x, jy = stick->y;
    Vector3 F = cam->transform()->forward();
    // In flight the camera's pitch stays in F, so looking up while pushing forward climbs; on the
    // ground it is dropped and the wish stays level.
    if (!InFlight()) F = FlattenDir(F);
    const Vector3 R = FlattenDir(cam->transform()->right());
    Vector3 q = F * jy + R * jx;
    Vector3 h;
    bool released = false;
    if ((m_eFlyUpDown == FlyUpDown::Up || m_eFlyUpDown == FlyUpDown::Down) && InFlight()) {
        // The stick is not normalised before up or down is added, so its deflection sets the
        // slope: with a level view, 1 gives a 45 degree climb, 0.5 about 63, and an idle stick
        // goes straight up.
        q = (q + (m_eFlyUpDown == FlyUpDown::Up ? Vector3::up() : Vector3::down())).normalized();
        h = FlattenDir(q);
    } else if (jx == 0.0f && jy == 0.0f) {
        // An idle stick sends nothing; a fall goes on straight down until it lands.
        if (m_eSubType != BehaviorSubType::FreeFall) return false;
        q = Facing();
        h = Vector3::zero();
        released = true;
    } else {
        // Drops the deflection's size: a stick pushed halfway still moves the host at full speed.
        q = q.normalized();
        h = FlattenDir(q);
    }
    CheckSetTurnDir(q);

    // Facing.
    if (InFlight()) {
        SetHostDirAndUp_FlyPush(q, dt);
        if (!StillRunning()) return false;
    } else {
        // Larger turns are spread over ticks, and the min stops an overshoot: at 300 degrees a
        // second with 0.02 s left, a 0.05 s tick turns 6 degrees, not 15.
        if (m_fTotalTurnAngle > 5.0f)
            TurnAboutUp(m_fTurnVel * std::min(m_fTotaltimeTurn, dt));
        else if (!released && Trans() != nullptr && !(h == Vector3::zero()))
            Trans()->Setforward(h);
        // A jump travels where the host faces, so the stick bends it only by turning the host.
        if (m_eSubType == BehaviorSubType::SpecJump) h = q = FlattenDir(Facing());
    }

    // Motion of this tick.
    const float v = m_fSpeed;
    Vector3 w = q;
    float L = v * dt, U = 0.0f, S = 0.0f;
    bool rising = false;
    if (BallisticMotion(h, v, dt, w, L, U, S, rising) && m_eSubType == BehaviorSubType::SpecJump && JumpTimeOver()) {
        // The argument matches the tick's return value here and below: false while the move goes
        // on, true when it ends.
        if (owner != nullptr) owner->SetObjStopJump(false);
        return false;
    }
    // A take-off flatter than 45 degrees is raised to exactly that, even with Down held; L is
    // unchanged, so a 0.3 step gains about 0.21 forward and 0.21 up.
    if (m_eSubType == BehaviorSubType::StartFly && w.y <= kJoystickSteepClimb)
        w = (h * v + Vector3::up() * v).normalized();

    // Probe for buildings: slide along one, stop at a second.
    const bool ballistic = m_eSubType == BehaviorSubType::FreeFall || m_eSubType == BehaviorSubType::SpecJump;
    const float c = ballistic ? L : tuning.s_fTraceForwardDist;
    Vector3 n;
    if (ProbeBuilding(p, w, c, n)) {
        if (ECHostComponentInfo::m_fSyncPushMoveTimer > 0.5f) SyncPushMoveToServer(false);
        ClipMoveDir(w, w, n);
        if (ProbeBuilding(p, w, c, n)) {
            if (s0 == BehaviorSubType::SpecJump && owner != nullptr) owner->SetObjStopJump(false);
            return false;
        }
    }

    // The step on the walk map.
    Vector3 e = p + w * L;
    if (!StepAllowed(p, e)) {
        if (ECHostComponentInfo::m_fSyncPushMoveTimer > 0.5f) SyncPushMoveToServer(false);
        if (m_eSubType == BehaviorSubType::FreeFall) {
            e = p + Vector3::up() * S;  // straight down
        } else {
            if (s0 == BehaviorSubType::SpecJump && owner != nullptr) owner->SetObjStopJump(false);
            return false;
        }
    }

    bool changeToFall, jumpStopped, needSync, moveEnd;
    float g;
    // A landing ends the move only when the stick was released.
    const float y = CheckSetPosHeight(true, e, changeToFall, !rising, jumpStopped, g, needSync, moveEnd, p.y, 0.0f,
                                      released ? 0.0f : 1.0f, -1.0f);
    if (!StillRunning()) return false;
    SetPos({e.x, y, e.z}, g);

    // Reports carry the direction from the set-up position to the current one.
    const Vector3 moved = Position() - m_vLastNotifyPos;
    m_vDir = moved == Vector3::zero() ? Facing() : moved;

    if (moveEnd) {
        // The report goes out before the owner hears of the jump, whose script may remove this
        // move.
        if (needSync) SendStopReport();
        if (s0 == BehaviorSubType::SpecJump && !jumpStopped && owner != nullptr) owner->SetObjStopJump(true);
        m_bFinished = true;
        return true;
    }
    if (changeToFall) {
        if (owner != nullptr) owner->SetObjStartFreefall(g, false);
        return false;
    }
    if (jumpStopped) return false;
    if (needSync || ECHostComponentInfo::m_fSyncPushMoveTimer > 0.5f) SyncPushMoveToServer(false);
    return false;
}
