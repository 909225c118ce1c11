/*
 * Carries an entity in a straight line to a destination by a fixed deadline. SetData resolves the
 * destination height and derives the velocity and the deadline, Tick steps along that velocity,
 * and ChangeTargetPos bends the path without moving the deadline. Tick reports the end by
 * returning true; the finish callback is not called here.
 */
#include "world/entity/ECChargeBehavior.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "world/entity/ECBehaviorCache.h"
#include "world/entity/ECWorldServices.h"

using VornicEngine::Vector3;

Ref<ECChargeBehavior> ECChargeBehavior::Create() {
    // The Charge list has capacity 0, so this lookup finds nothing and a new object is made.
    if (Ref<ECBehavior> cached = ECBehaviorCache::Instance().GetBehavior(BehaviorType::Charge))
        return Ref<ECChargeBehavior>(static_cast<ECChargeBehavior*>(cached.Get()));
    return MakeRef<ECChargeBehavior>();
}

// With h = 5, a flying charge to y = 12 stays at 12 and one to y = 3 is lifted to 5; any other
// subtype gets 5.
float ECChargeBehavior::FlyingHeight(const Vector3& vDest, float h) const {
    const bool flying = m_eSubType == BehaviorSubType::StartFly || m_eSubType == BehaviorSubType::Flying;
    return flying && vDest.y >= h ? vDest.y : h;
}

bool ECChargeBehavior::SetData(bool bHostPlayer, int32_t idSkill, BehaviorSubType eSubType, const Vector3& vDest,
                               float time, OnBehaviorFinsh onFinish, float fExt, float fAboveH1, float fAboveH2,
                               float fAboveHFinal) {
    if (!(time > 0.0f)) {  // 0, negative or no number
        VornicEngine::Debug::LogWarning("Move time can not be 0 !!!!");
        m_valid = false;
        ReleaseUnreported(onFinish);
        return false;
    }
    VornicEngine::Transform* t = OwnerTransform();
    if (t == nullptr) {
        m_valid = false;
        ReleaseUnreported(onFinish);
        return false;
    }
    SetOnFinish(std::move(onFinish));
    _idSkill = idSkill;
    m_eSubType = eSubType;
    _bHostPlayer = bHostPlayer;
    _fExt = fExt;
    _fAboveH1 = fAboveH1;
    _fAboveH2 = fAboveH2;
    _fAboveHFinal = fAboveHFinal;
    const ECWorldServices& services = ECWorldServices::Current();
    const Vector3 cur = t->position();
    float h = vDest.y;
    if (bHostPlayer)
        h = services.GetDestPosHeightFromCurPos(vDest, cur, 1.0f, fExt, fAboveH1, fAboveH2, fAboveHFinal);
    else if (fAboveHFinal > 0.0f)
        h = services.GetSupportPlaneHeight({vDest.x, vDest.y + fAboveHFinal, vDest.z}, fExt);
    _Destination = Vector3(vDest.x, FlyingHeight(vDest, h), vDest.z);
    if (time < 0.01f) {
        // Placed at once, without a report.
        t->Setposition(_Destination);
        m_valid = false;
        // The callback has already been moved into the field, so it is released from there and not
        // from the parameter.
        ReleaseUnreported(m_onFinish);
        return false;
    }
    // Covering 10 units in 2 s gives 5 units per second, height difference included.
    _Velocity = (_Destination - cur) / time;
    _FinishedTime = VornicEngine::Time::time() + time;
    return true;
}

void ECChargeBehavior::ChangeTargetPos(const Vector3& vDest) {
    VornicEngine::Transform* t = OwnerTransform();
    if (t == nullptr) return;
    const ECWorldServices& services = ECWorldServices::Current();
    const Vector3 cur = t->position();
    const float h = _bHostPlayer ? services.GetDestPosHeightFromCurPos(vDest, cur, 1.0f, services.PlayerMoveExt(), 1.8f,
                                                                       3.8f, 50.0f)
                                 : services.GetSupportPlaneHeight({vDest.x, vDest.y + 50.0f, vDest.z}, 0.0f);
    _Destination = Vector3(vDest.x, FlyingHeight(vDest, h), vDest.z);
    // The new path must fit the time left: 6 units with 1.5 s to go means 4 units per second.
    // Below 0.05 s the entity is placed directly, which also keeps the division away from zero or
    // negative time.
    const float r = _FinishedTime - VornicEngine::Time::time();
    if (r < 0.05f) {
        t->Setposition(_Destination);
        // A deadline of 0 has already passed, so the next Tick finishes.
        _FinishedTime = 0.0f;
    } else {
        _Velocity = (_Destination - cur) / r;
    }
}

bool ECChargeBehavior::Tick(float dt) {
    VornicEngine::Transform* t = OwnerTransform();
    if (t == nullptr) return true;
    if (_FinishedTime <= VornicEngine::Time::time()) {
        t->Setposition(_Destination);
        return true;
    }
    const Vector3 r = _Destination - t->position();
    const Vector3 s = _Velocity * dt;
    // Prevents overshooting: with 0.3 units left and a step of 0.5, the entity lands exactly on
    // the destination and finishes before the deadline.
    if (r.magnitude() < s.magnitude()) {
        t->Setposition(_Destination);
        return true;
    }
    t->Setposition(t->position() + s);
    return false;
}

void ECChargeBehavior::DragToDestPos() {
    if (VornicEngine::Transform* t = OwnerTransform()) t->Setposition(_Destination);
}
