#pragma once
// RegionList: which of a set of rectangular map regions a ground position (world x, z) lies in,
// and whether that changed since the last position. Regions are tested in the order they were
// added; the first one that contains the point wins.

#include <cstdint>
#include <vector>

#include "engine/BehaviourPoolAllocator.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

class RegionList {
public:
    struct Region {
        int32_t id = 0;
        VornicEngine::Rect rc;
    };

    // Appends a region spanning from (l, t) to (r, b); the current region is not re-evaluated.
    void AddRegion(int32_t id, float l, float t, float r, float b);
    // The id of the current region, or -1 when the last position lay in none.
    int32_t CurRegion() const;
    // Updates the current region for `pos`; true when it changed. A region contains the point when
    // l <= x < r and t <= y < b.
    // (Inline: every entity calls it every frame.)
    bool Tick(const VornicEngine::Vector2& pos) {
        for (size_t i = 0; i < m_RegionList.size(); ++i) {
            if (!Contains(m_RegionList[i].rc, pos.x, pos.y)) continue;
            if (static_cast<int32_t>(i) == m_nCurRegion) return false;
            m_nCurRegion = static_cast<int32_t>(i);
            return true;
        }
        if (m_nCurRegion == -1) return false;
        m_nCurRegion = -1;
        return true;
    }

    // Read by every entity every frame: kept in the behaviour pool, beside the other entities' lists.
    std::vector<Region, VornicEngine::BehaviourPoolAllocator<Region>> m_RegionList;
    int32_t m_nCurRegion = -1;

private:
    // Lower edges inside, upper edges outside; a rectangle of negative extent holds no point.
    static bool Contains(const VornicEngine::Rect& rc, float x, float y) {
        return rc.x <= x && x < rc.x + rc.width && rc.y <= y && y < rc.y + rc.height;
    }
};
