#include "world/entity/ECMoveBehavior.h"

#include <limits>

#include "world/entity/ECBehaviorCache.h"
#include "world/entity/ECObjectComponent.h"

using VornicEngine::Vector3;

Ref<ECMoveBehavior> ECMoveBehavior::Create() {
    if (Ref<ECBehavior> cached = ECBehaviorCache::Instance().GetBehavior(BehaviorType::Move))
        return Ref<ECMoveBehavior>(static_cast<ECMoveBehavior*>(cached.Get()));
    return MakeRef<ECMoveBehavior>();
}

void ECMoveBehavior::SetECObj(ECObjectComponent* obj) {
    ECBehavior::SetECObj(obj);
    VornicEngine::Transform* t = OwnerTransform();
    m_Trans = t != nullptr ? Ref<VornicEngine::Transform>(t) : Ref<VornicEngine::Transform>();
}

inline VornicEngine::Transform* ECMoveBehavior::Trans() const {
    return ECObj() != nullptr && VornicEngine::IsAlive(m_Trans) ? m_Trans.Get() : nullptr;
}

void ECMoveBehavior::SetData(BehaviorSubType eSubType, const Vector3& vDest, float s, OnBehaviorFinsh onFinish) {
    m_eSubType = eSubType;
    m_onFinish = std::move(onFinish);
    m_vDest = vDest;
    m_fSpeed = s;
    VornicEngine::Transform* t = Trans();
    if (t == nullptr) {
        m_valid = false;
        return;
    }
    const Vector3 offset = vDest - t->position();
    m_vDir = offset.normalized();
    m_fDist = offset.magnitude();
}

bool ECMoveBehavior::Tick(float dt) {
    VornicEngine::Transform* t = Trans();
    if (t == nullptr) return true;
    const Vector3 cur = t->position();
    if ((cur - m_vDest).magnitude() < 0.05f) {
        t->Setposition(m_vDest);
        return true;
    }
    const float step = m_fSpeed * dt;
    if (m_fDist <= step) {
        t->Setposition(m_vDest);
        return true;
    }
    // A speed that is no number, or infinitely backwards, moves nothing (a script's bad value must
    // not carry the entity off to no place).
    if (!(step >= -std::numeric_limits<float>::max())) return false;
    m_fDist -= step;
    t->Setposition(cur + m_vDir * step);
    return false;
}

void ECMoveBehavior::DragToDestPos() {
    if (VornicEngine::Transform* t = Trans()) t->Setposition(m_vDest);
}
