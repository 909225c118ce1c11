#include "app/services/RegionList.h"

namespace {

// Lower edges inside, upper edges outside; a rectangle of negative extent holds no point.
bool Contains(const VornicEngine::Rect& rc, float x, float y) {
    return rc.x <= x && x < rc.x + rc.width && rc.y <= y && y < rc.y + rc.height;
}

}  // namespace

void RegionList::AddRegion(int32_t id, float l, float t, float r, float b) {
    m_RegionList.push_back({id, VornicEngine::Rect(l, t, r - l, b - t)});
}

int32_t RegionList::CurRegion() const {
    if (m_nCurRegion < 0 || static_cast<size_t>(m_nCurRegion) >= m_RegionList.size()) return -1;
    return m_RegionList[static_cast<size_t>(m_nCurRegion)].id;
}

bool RegionList::Tick(const VornicEngine::Vector2& pos) {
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
