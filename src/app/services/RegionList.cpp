#include "app/services/RegionList.h"

void RegionList::AddRegion(int32_t id, float l, float t, float r, float b) {
    m_RegionList.push_back({id, VornicEngine::Rect(l, t, r - l, b - t)});
}

int32_t RegionList::CurRegion() const {
    if (m_nCurRegion < 0 || static_cast<size_t>(m_nCurRegion) >= m_RegionList.size()) return -1;
    return m_RegionList[static_cast<size_t>(m_nCurRegion)].id;
}
