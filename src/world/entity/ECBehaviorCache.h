#pragma once
// ECBehaviorCache: the process-wide recycling cache of finished behaviours, one last-in-first-out
// list per BehaviorType with a fixed capacity (MaxCacheNum): up to 100 generic moves, two host
// moves and two turns are kept; jumps, charges and the other host moves never are. Main thread.

#include <array>
#include <cstdint>
#include <vector>

#include "system/Ref.h"
#include "world/entity/ECBehavior.h"

class ECBehaviorCache {
public:
    static constexpr std::array<int32_t, 8> MaxCacheNum = {100, 2, 2, 0, 0, 0, 0, 0};

    static ECBehaviorCache& Instance();

    // The behaviour of type tp cached last (taken out of the cache), or null.
    Ref<ECBehavior> GetBehavior(BehaviorType tp);
    // Clears the owner (through the virtual setter), makes the behaviour valid and keeps it when
    // its type's list has room; otherwise it is let go. A behaviour of type Invalid is refused
    // with System::ArgumentException. A behaviour that is ticking loses its owner at once and is
    // taken when its tick returns.
    void CacheBehavior(const Ref<ECBehavior>& beh);
    void Clear();
    size_t Count(BehaviorType tp) const;

private:
    ECBehaviorCache() = default;
    std::array<std::vector<Ref<ECBehavior>>, 8> m_cache;
};
