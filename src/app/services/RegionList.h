#pragma once
// RegionList: which of a set of rectangular map regions a ground position (world x, z) lies in,
// and whether that changed since the last position. Regions are tested in the order they were
// added; the first one that contains the point wins.
//
// Most entities have one region: it lies in the list itself, so the frame's test reads no other
// block. The second and later ones go to a block of the behaviour pool.

#include <cstdint>
#include <vector>

#include "engine/core/BehaviourPoolAllocator.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

class RegionList {
public:
    struct Region {
        int32_t id = 0;
        VornicEngine::Rect rc;
    };

    // The regions in the order they were added: the first in place, the others in a pool block.
    class Regions {
    public:
        size_t size() const { return m_count; }
        bool empty() const { return m_count == 0; }
        const Region& operator[](size_t i) const { return i == 0 ? m_first : m_more[i - 1]; }
        void push_back(const Region& region);
        // No regions again, and the block of the others given back.
        void clear();
        // The second and later regions hold a block of their own.
        bool UsesBlock() const { return m_more.capacity() != 0; }

    private:
        Region m_first;
        uint32_t m_count = 0;
        std::vector<Region, VornicEngine::BehaviourPoolAllocator<Region>> m_more;
    };

    // Appends a region spanning from (l, t) to (r, b); the current region is not re-evaluated.
    void AddRegion(int32_t id, float l, float t, float r, float b);
    // The id of the current region, or -1 when the last position lay in none.
    int32_t CurRegion() const;
    // Updates the current region for `pos`; true when it changed. A region contains the point when
    // l <= x < r and t <= y < b.
    // (Inline: every entity calls it every frame.)
    bool Tick(const VornicEngine::Vector2& pos) {
        const size_t count = m_RegionList.size();
        for (size_t i = 0; i < count; ++i) {
            if (!Contains(m_RegionList[i].rc, pos.x, pos.y)) continue;
            if (static_cast<int32_t>(i) == m_nCurRegion) return false;
            m_nCurRegion = static_cast<int32_t>(i);
            return true;
        }
        if (m_nCurRegion == -1) return false;
        m_nCurRegion = -1;
        return true;
    }

    // Read by every entity every frame.
    Regions m_RegionList;
    int32_t m_nCurRegion = -1;

private:
    // Lower edges inside, upper edges outside; a rectangle of negative extent holds no point.
    static bool Contains(const VornicEngine::Rect& rc, float x, float y) {
        return rc.x <= x && x < rc.x + rc.width && rc.y <= y && y < rc.y + rc.height;
    }
};
