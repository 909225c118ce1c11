/*
 * Gives checked access to a line's points. SetpositionCount has to make room before SetPosition
 * can write a point, while SetPositions replaces the whole list and its count in one step; a
 * failed check throws before the list is changed.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "system/Exception.h"

namespace VornicEngine {

void LineRenderer::SetpositionCount(int32_t count) {
    if (count < 0 || count > kMaxPositions) {
        throw System::ArgumentOutOfRangeException("line point count " + std::to_string(count) + " is outside 0.." +
                                                  std::to_string(kMaxPositions));
    }
    m_positions.resize(static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int32_t index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        throw System::IndexOutOfRangeException("line point " + std::to_string(index) + " is outside the line");
    }
    m_positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int32_t index) const {
    if (index < 0 || index >= positionCount()) {
        throw System::IndexOutOfRangeException("line point " + std::to_string(index) + " is outside the line");
    }
    return m_positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    // An oversized list is turned into a count that SetpositionCount rejects, so both ways in
    // throw the same exception and assign is not reached. The count in its message is 1048577,
    // whatever the list's size.
    if (positions.size() > static_cast<size_t>(kMaxPositions)) SetpositionCount(kMaxPositions + 1);
    m_positions.assign(positions.begin(), positions.end());
}

int32_t LineRenderer::GetPositions(std::span<Vector3> positions) const {
    const size_t n = std::min(positions.size(), m_positions.size());
    std::copy_n(m_positions.begin(), n, positions.begin());
    return static_cast<int32_t>(n);
}

}  // namespace VornicEngine
