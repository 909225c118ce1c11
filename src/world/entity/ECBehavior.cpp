#include "world/entity/ECBehavior.h"

#include <utility>

#include "world/entity/ECBehaviorCache.h"
#include "world/entity/ECObjectComponent.h"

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

void ECBehavior::CacheAfterItsTick() {
    m_cacheAfterTick = false;
    // The cache calls no script and throws only for a behaviour of type Invalid, which never ticks.
    ECBehaviorCache::Instance().CacheBehavior(Ref<ECBehavior>(this));
}
