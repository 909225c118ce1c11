#include "world/entity/ECBehavior.h"

#include <utility>

#include "world/entity/ECObjectComponent.h"

ECObjectComponent* ECBehavior::ECObj() const {
    return m_ECObj != nullptr && VornicEngine::IsAlive(m_ECObj) ? m_ECObj : nullptr;
}

void ECBehavior::InvokeFinish(BehaviorFinishState state) {
    if (!m_onFinish) return;
    OnBehaviorFinsh callback = std::move(m_onFinish);
    m_onFinish = nullptr;
    callback(state);
}

VornicEngine::Transform* ECBehavior::OwnerTransform() const {
    ECObjectComponent* owner = ECObj();
    return owner != nullptr && owner->gameObject() != nullptr ? owner->transform() : nullptr;
}
