#pragma once
// VornicEngine::TerrainData: a height field as data: `heightmapResolution` samples on each side,
// spread evenly over `size` (x and z: the footprint; y: the height of a sample of 1). Heights are
// 0..1, rows along z, each row along x. The trees placed on the terrain are kept as data (nothing is
// drawn).

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace VornicEngine {

// One tree placed on a terrain: its position in 0..1 of the terrain's size, scales, rotation
// (radians), colours, the prototype it draws and the engine's scratch distance.
struct TreeInstance {
    Vector3 position;
    float widthScale = 0.0f;
    float heightScale = 0.0f;
    float rotation = 0.0f;
    Color32 color;
    Color32 lightmapColor;
    int32_t prototypeIndex = 0;
    float temporaryDistance = 0.0f;
};

class TerrainData : public Object {
    SYSTEM_TYPE(TerrainData, Object, "VornicEngine.TerrainData")
public:
    int32_t heightmapResolution() const { return m_resolution; }
    // 2 or more; the heights are reset to 0.
    void SetheightmapResolution(int32_t resolution);
    const Vector3& size() const { return m_size; }
    void Setsize(const Vector3& size) { m_size = size; }

    float GetHeight(int32_t x, int32_t z) const;
    // Every sample, row by row (resolution × resolution values, each clamped to 0..1);
    // ArgumentException for another count.
    void SetHeights(const std::vector<float>& heights);
    // The bilinear height (world units above the terrain's base) at (x, z) in 0..1 of the footprint.
    // A NaN position reads as 0.
    float GetInterpolatedHeight(float x01, float z01) const;

    const std::vector<TreeInstance>& treeInstances() const { return m_trees; }
    int32_t treeInstanceCount() const { return static_cast<int32_t>(m_trees.size()); }
    void AddTreeInstance(const TreeInstance& instance) { m_trees.push_back(instance); }

private:
    int32_t m_resolution = 33;
    Vector3 m_size{100.0f, 100.0f, 100.0f};
    std::vector<float> m_heights = std::vector<float>(33 * 33, 0.0f);
    std::vector<TreeInstance> m_trees;
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::TreeInstance, "VornicEngine.TreeInstance");
