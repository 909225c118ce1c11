#pragma once
// VornicEngine::TerrainCollider: the height field of a TerrainData, placed with its lowest corner at
// the object's position (terrains do not turn or scale). The surface is two triangles a cell (split
// from the cell's lowest corner to its highest), met exactly by every query; what lies under the
// surface counts as inside (a cast starting there does not hit it, an overlap there touches it).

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
    void Pieces(const Vector3& lo, const Vector3& hi, std::vector<PhysicsGeometry::Convex>& out) const override;
    // The cells under the way a shape moves, walked from its start in steps of at most a cell.
    bool PiecesAlong(const std::vector<PhysicsGeometry::Convex>& shape, const Vector3& direction, double length,
                     std::vector<PhysicsGeometry::Convex>& out) const override;
    bool Solid() const override { return false; }
    bool Below(const Vector3& point) const override;

private:
    Ref<TerrainData> m_data;
};

}  // namespace VornicEngine
