/*
 * Stores rectangular regions in order and turns the current index back into a region id.
 */
#include "app/services/RegionList.h"

void RegionList::Regions::push_back(const Region& region) {
    if (m_count == 0)
        m_first = region;
    else
        m_more.push_back(region);
    ++m_count;
}

void RegionList::Regions::clear() {
    m_count = 0;
    // Swapping with an empty vector releases the block; clear() would keep its capacity.
    decltype(m_more)().swap(m_more);
}

void RegionList::AddRegion(int32_t id, float l, float t, float r, float b) {
    // Corners become origin and size: l = 2 and r = 5 give a width of 3.
    m_RegionList.push_back({id, VornicEngine::Rect(l, t, r - l, b - t)});
}

int32_t RegionList::CurRegion() const {
    // Also covers an index left over from before the list was cleared.
    if (m_nCurRegion < 0 || static_cast<size_t>(m_nCurRegion) >= m_RegionList.size()) return -1;
    return m_RegionList[static_cast<size_t>(m_nCurRegion)].id;
}
