#include "world/entity/ECMoveBehavior.h"

#include <limits>

#include "engine/Mathf.h"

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

namespace {

// (a distance) < 0.05, decided from its square: the square root only where the rounding of the
// squares could tip the answer. A square that is no number falls through to the root (false).
bool WithinSnap(float squared) {
    constexpr float kSnap = 0.05f;
    if (squared < 0.0024f) return true;   // sqrt(0.0024) = 0.04899 < 0.05
    if (squared > 0.0026f) return false;  // sqrt(0.0026) = 0.05099 > 0.05
    return VornicEngine::Mathf::Sqrt(squared) < kSnap;
}

}  // namespace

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

bool ECMoveBehavior::Tick(float dt) { return ECObj() == nullptr || TickForOwner(dt); }

bool ECMoveBehavior::TickForOwner(float dt) {
    // The owner's transform is set with the owner (SetECObj): a behaviour without one has none.
    if (!VornicEngine::IsAlive(m_Trans)) return true;
    VornicEngine::Transform* t = m_Trans.Get();
    const Vector3 cur = t->position();
    if (WithinSnap((cur - m_vDest).sqrMagnitude())) {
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
