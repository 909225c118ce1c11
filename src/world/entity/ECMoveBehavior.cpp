/*
 * Sets up a straight move and caches the owner's transform, so that the step in the header needs
 * little more than the move's own numbers. The owner must be linked before SetData, which refuses
 * the move when it finds no transform.
 */
#include "world/entity/ECMoveBehavior.h"

#include <limits>

#include "engine/math/Mathf.h"

#include "world/entity/ECBehaviorCache.h"
#include "world/entity/ECObjectComponent.h"

using VornicEngine::Vector3;

Ref<ECMoveBehavior> ECMoveBehavior::Create() {
    if (Ref<ECBehavior> cached = ECBehaviorCache::Instance().GetBehavior(BehaviorType::Move))
        return Ref<ECMoveBehavior>(static_cast<ECMoveBehavior*>(cached.Get()));
    return MakeRef<ECMoveBehavior>();
}

void ECMoveBehavior::SetECObj(ECObjectComponent* obj) {
    // The base links the owner first, because OwnerTransform is read through that link.
    ECBehavior::SetECObj(obj);
    VornicEngine::Transform* t = OwnerTransform();
    m_Trans = t != nullptr ? Ref<VornicEngine::Transform>(t) : Ref<VornicEngine::Transform>();
}

inline VornicEngine::Transform* ECMoveBehavior::Trans() const {
    return ECObj() != nullptr && VornicEngine::IsAlive(m_Trans) ? m_Trans.Get() : nullptr;
}

void ECMoveBehavior::SetData(BehaviorSubType eSubType, const Vector3& vDest, float s, OnBehaviorFinsh onFinish) {
    m_eSubType = eSubType;
    SetOnFinish(std::move(onFinish));
    m_vDest = vDest;
    m_fSpeed = s;
    VornicEngine::Transform* t = Trans();
    if (t == nullptr) {
        m_valid = false;
        ReleaseUnreported(m_onFinish);
        return;
    }
    const Vector3 offset = vDest - t->position();
    // From (0, 0, 0) to (3, 0, 4) the direction is (0.6, 0, 0.8) and the distance 5; at speed 10 a
    // tick of 0.1 s takes 1 off it.
    m_vDir = offset.normalized();
    m_fDist = offset.magnitude();
}

bool ECMoveBehavior::Tick(float dt) { return ECObj() == nullptr || TickForOwner(dt); }

void ECMoveBehavior::DragToDestPos() {
    if (VornicEngine::Transform* t = Trans()) t->Setposition(m_vDest);
}
