/*
 * Swings the host round a centre at a constant angular velocity until a planned time runs out.
 * SetData turns the angle, radius and speed into that time and a signed velocity; each tick spends
 * the time, rotates, then lets the base class fit the height. The clock alone ends the arc: the
 * position is not compared with the destination.
 */
#include "world/host/ECHPArcMoveBehavior.h"

#include <utility>

#include "world/entity/ECHostComponentInfo.h"

SYSTEM_TYPE_CREATABLE(ECHPArcMoveBehavior);

namespace {
using Vector3 = VornicEngine::Vector3;
}  // namespace

void ECHPArcMoveBehavior::SetData(BehaviorSubType eSubType, const Vector3& vDest, const Vector3& vO, float s,
                                  OnBehaviorFinsh onFinish) {
    if (Trans() == nullptr) return;
    m_eSubType = eSubType;
    SetOnFinish(std::move(onFinish));
    m_vDest = vDest;
    m_vO = vO;
    m_fSpeed = s;
    m_bFinished = false;
    CheckSubType();

    Vector3 p = Position();
    const float k = Vector3::Cross(p - vO, vDest - vO).y;
    Vector3 dest = vDest, o = vO;
    // On the ground only the horizontal angle and radius count, so differences in height do not
    // lengthen the arc.
    if (!InFlight()) p.y = dest.y = o.y = 0.0f;
    const float a = Vector3::Angle(p - o, dest - o);
    const float r = (p - o).magnitude();
    if (s > 0.0f && r > 0.0f) {
        // Arc length over speed: 90 degrees at radius 2 and speed 3.14 take about 1 second.
        m_ftime = a * 0.017453292f * r / s;
        m_fAngularVelocity = (k > 0.0f ? 1.0f : -1.0f) * s / r;
    } else {
        // No arc to travel: it ends at its first tick instead of never.
        m_ftime = 0.0f;
        m_fAngularVelocity = 0.0f;
    }
    SyncPushMoveToServer(false);
}

void ECHPArcMoveBehavior::ChangeSpeed(float s) {
    OnBehaviorFinsh callback = std::move(m_onFinish);
    SetData(m_eSubType, m_vDest, m_vO, s, std::move(callback));
}

bool ECHPArcMoveBehavior::TickInternal(float dt) {
    if (!ECHPBehavior::TickInternal(dt)) return false;
    m_ftime -= dt;
    if (m_ftime <= 0.0f) return OnMoveEnd();

    VornicEngine::Transform* t = Trans();
    const Vector3 before = t->position();
    t->RotateAround(m_vO, Vector3::up(), m_fAngularVelocity * dt * 57.29578f);
    const Vector3 turned = t->position();

    bool changeToFall, jumpStopped, needSync, moveEnd;
    float g;
    const float y = CheckSetPosHeight(false, turned, changeToFall, false, jumpStopped, g, needSync, moveEnd, turned.y,
                                      0.0f, 1.0f, -1.0f);
    // Fitting the height can call the owner, so the move may have ended by now.
    if (!StillRunning()) return false;
    SetPos({turned.x, y, turned.z}, g);

    const Vector3 step(turned.x - before.x, 0.0f, turned.z - before.z);
    if (!(step == Vector3::zero())) t->Setforward(step);

    if (needSync || ECHostComponentInfo::m_fSyncPushMoveTimer > 0.5f) SyncPushMoveToServer(false);
    return false;
}
