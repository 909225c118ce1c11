#include "engine/physics/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "system/Exception.h"

namespace VornicEngine {

void TerrainData::SetheightmapResolution(int32_t resolution) {
    if (resolution < 2) throw System::ArgumentException("heightmapResolution must be 2 or more");
    m_resolution = resolution;
    m_heights.assign(static_cast<size_t>(resolution) * static_cast<size_t>(resolution), 0.0f);
}

float TerrainData::GetHeight(int32_t x, int32_t z) const {
    x = std::clamp(x, 0, m_resolution - 1);
    z = std::clamp(z, 0, m_resolution - 1);
    return m_heights[static_cast<size_t>(z) * static_cast<size_t>(m_resolution) + static_cast<size_t>(x)] * m_size.y;
}

void TerrainData::SetHeights(const std::vector<float>& heights) {
    if (heights.size() != m_heights.size())
        throw System::ArgumentException("SetHeights needs " + std::to_string(m_heights.size()) + " values, got " +
                                        std::to_string(heights.size()));
    for (size_t i = 0; i < heights.size(); ++i) m_heights[i] = std::clamp(heights[i], 0.0f, 1.0f);
}

float TerrainData::GetInterpolatedHeight(float x01, float z01) const {
    // std::clamp passes NaN through, and NaN cannot become a sample index.
    if (std::isnan(x01)) x01 = 0.0f;
    if (std::isnan(z01)) z01 = 0.0f;
    const float fx = std::clamp(x01, 0.0f, 1.0f) * static_cast<float>(m_resolution - 1);
    const float fz = std::clamp(z01, 0.0f, 1.0f) * static_cast<float>(m_resolution - 1);
    const int32_t x0 = static_cast<int32_t>(std::floor(fx));
    const int32_t z0 = static_cast<int32_t>(std::floor(fz));
    const float ax = fx - static_cast<float>(x0);
    const float az = fz - static_cast<float>(z0);
    const float h00 = GetHeight(x0, z0), h10 = GetHeight(x0 + 1, z0);
    const float h01 = GetHeight(x0, z0 + 1), h11 = GetHeight(x0 + 1, z0 + 1);
    return (h00 * (1 - ax) + h10 * ax) * (1 - az) + (h01 * (1 - ax) + h11 * ax) * az;
}

}  // namespace VornicEngine
