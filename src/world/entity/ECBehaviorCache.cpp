/*
 * Recycles behaviours through one list per type, indexed by the type's number. A behaviour taken
 * out leaves its list, so the cache keeps no reference to it while it is in use. One handed in
 * during its own tick is only marked, and its TickScope calls back into CacheBehavior after
 * lowering the ticking flag.
 */
#include "world/entity/ECBehaviorCache.h"

#include "system/Exception.h"

static_assert(ECBehaviorCache::MaxCacheNum.size() == static_cast<size_t>(BehaviorType::NumType), "MaxCacheNum");

ECBehaviorCache& ECBehaviorCache::Instance() {
    static ECBehaviorCache instance;
    return instance;
}

namespace {
bool InRange(BehaviorType tp) { return tp >= BehaviorType::Move && tp < BehaviorType::NumType; }
}  // namespace

Ref<ECBehavior> ECBehaviorCache::GetBehavior(BehaviorType tp) {
    if (!InRange(tp)) return {};
    auto& list = m_cache[static_cast<size_t>(tp)];
    if (list.empty()) return {};
    Ref<ECBehavior> beh = std::move(list.back());
    list.pop_back();
    return beh;
}

void ECBehaviorCache::CacheBehavior(const Ref<ECBehavior>& beh) {
    if (!beh) return;
    if (!InRange(beh->Type())) throw System::ArgumentException("a behaviour of type Invalid cannot be cached");
    beh->SetECObj(nullptr);
    if (beh->IsTicking()) {
        beh->CacheAfterTick();
        return;
    }
    beh->SetIsValid(true);
    auto& list = m_cache[static_cast<size_t>(beh->Type())];
    // A capacity of 0 makes 0 < 0 false, so a charge is dropped here.
    if (static_cast<int32_t>(list.size()) < MaxCacheNum[static_cast<size_t>(beh->Type())]) list.push_back(beh);
}

void ECBehaviorCache::Clear() {
    for (auto& list : m_cache) list.clear();
}

size_t ECBehaviorCache::Count(BehaviorType tp) const {
    return InRange(tp) ? m_cache[static_cast<size_t>(tp)].size() : 0;
}
