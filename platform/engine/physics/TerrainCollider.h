#pragma once
// VornicEngine::TerrainCollider: the height field of a TerrainData, placed with its lowest corner at
// the object's position (terrains do not turn or scale). Casts from above the surface hit it; a
// cast that starts below the surface does not. The surface is found by stepping along the cast a
// quarter of a height-field cell at a time and then halving the last step; a sphere cast treats the
// surface as locally flat below the sphere (its lowest point meets the height there).

#include "engine/physics/Collider.h"
#include "engine/physics/TerrainData.h"

namespace VornicEngine {

class TerrainCollider : public Collider {
    SYSTEM_TYPE(TerrainCollider, Collider, "VornicEngine.TerrainCollider")
    COMPONENT_COPY(TerrainCollider)
public:
    // Null when none is set or it was destroyed.
    TerrainData* terrainData() const { return IsAlive(m_data) ? m_data.Get() : nullptr; }
    void SetterrainData(Ref<TerrainData> data) { m_data = std::move(data); }

    // The surface height at world (x, z), false outside the footprint or without data.
    bool SampleHeight(float x, float z, float& height) const;

    Bounds bounds() const override;
    bool Cast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
              RaycastHit& hit) const override;

private:
    Ref<TerrainData> m_data;
};

}  // namespace VornicEngine
