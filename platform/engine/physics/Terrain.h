#pragma once
// VornicEngine::Terrain: a height-field component as data. It keeps its terrain data (the height
// field and the trees placed on it), how far and how finely trees, detail objects and the height
// field would be drawn, its lightmap placement (index -1 by default: none; scale-offset x, y scale
// and z, w offset, (1, 1, 0, 0) by default), its material settings and its four neighbours. Nothing
// is drawn: the drawing settings are read back as set. The terrain stands with its lowest corner at
// its object's position (terrains do not turn or scale). Every terrain alive is listed, and
// `activeTerrains` gives those that are enabled on an active object.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ReflectionProbeBlendInfo.h"
#include "engine/render/Renderer.h"
#include "engine/physics/TerrainData.h"
#include "engine/math/Vector4.h"

namespace VornicEngine {

// The engine's codes, passed through as numbers (the probe use is the renderers' ReflectionProbeUsage).
enum class TerrainMaterialType : int32_t {
    BuiltInStandard = 0,
    BuiltInLegacyDiffuse = 1,
    BuiltInLegacySpecular = 2,
    Custom = 3
};
// A flag set: bit 1 the height field, bit 2 the trees, bit 4 the details.
enum class TerrainRenderFlags : int32_t { heightmap = 1, trees = 2, details = 4, all = 7 };

class Terrain final : public Behaviour {
    SYSTEM_TYPE(Terrain, Behaviour, "VornicEngine.Terrain")
    COMPONENT_COPY(Terrain)
public:
    Terrain();
    Terrain(const Terrain& other);
    ~Terrain() override;

    // The first of the active terrains, null for none.
    static Terrain* activeTerrain();
    // The terrains enabled on an active object, oldest first.
    static std::vector<Terrain*> activeTerrains();
    // A new scene object named "Terrain" with a terrain and a terrain collider sharing the data
    // (none is allowed: both then have no data).
    static Ref<GameObject> CreateTerrainGameObject(TerrainData* assignTerrain);

    // Null when none is set or it was destroyed.
    TerrainData* terrainData() const { return IsAlive(m_s.data) ? m_s.data.Get() : nullptr; }
    void SetterrainData(Ref<TerrainData> data) { m_s.data = std::move(data); }

    float treeDistance() const { return m_s.treeDistance; }
    void SettreeDistance(float value) { m_s.treeDistance = value; }
    float treeBillboardDistance() const { return m_s.treeBillboardDistance; }
    void SettreeBillboardDistance(float value) { m_s.treeBillboardDistance = value; }
    float treeCrossFadeLength() const { return m_s.treeCrossFadeLength; }
    void SettreeCrossFadeLength(float value) { m_s.treeCrossFadeLength = value; }
    int32_t treeMaximumFullLODCount() const { return m_s.treeMaximumFullLODCount; }
    void SettreeMaximumFullLODCount(int32_t value) { m_s.treeMaximumFullLODCount = value; }
    float detailObjectDistance() const { return m_s.detailObjectDistance; }
    void SetdetailObjectDistance(float value) { m_s.detailObjectDistance = value; }
    float detailObjectDensity() const { return m_s.detailObjectDensity; }
    void SetdetailObjectDensity(float value) { m_s.detailObjectDensity = value; }
    float heightmapPixelError() const { return m_s.heightmapPixelError; }
    void SetheightmapPixelError(float value) { m_s.heightmapPixelError = value; }
    int32_t heightmapMaximumLOD() const { return m_s.heightmapMaximumLOD; }
    void SetheightmapMaximumLOD(int32_t value) { m_s.heightmapMaximumLOD = value; }
    float basemapDistance() const { return m_s.basemapDistance; }
    void SetbasemapDistance(float value) { m_s.basemapDistance = value; }

    int32_t lightmapIndex() const { return m_s.lightmapIndex; }
    void SetlightmapIndex(int32_t index) { m_s.lightmapIndex = index; }
    int32_t realtimeLightmapIndex() const { return m_s.realtimeLightmapIndex; }
    void SetrealtimeLightmapIndex(int32_t index) { m_s.realtimeLightmapIndex = index; }
    const Vector4& lightmapScaleOffset() const { return m_s.lightmapScaleOffset; }
    void SetlightmapScaleOffset(const Vector4& scaleOffset) { m_s.lightmapScaleOffset = scaleOffset; }
    const Vector4& realtimeLightmapScaleOffset() const { return m_s.realtimeLightmapScaleOffset; }
    void SetrealtimeLightmapScaleOffset(const Vector4& scaleOffset) { m_s.realtimeLightmapScaleOffset = scaleOffset; }
    bool castShadows() const { return m_s.castShadows; }
    void SetcastShadows(bool on) { m_s.castShadows = on; }
    ReflectionProbeUsage reflectionProbeUsage() const { return m_s.reflectionProbeUsage; }
    void SetreflectionProbeUsage(ReflectionProbeUsage usage) { m_s.reflectionProbeUsage = usage; }
    TerrainMaterialType materialType() const { return m_s.materialType; }
    void SetmaterialType(TerrainMaterialType type) { m_s.materialType = type; }
    // Null when none is set or it was destroyed.
    Material* materialTemplate() const { return IsAlive(m_s.materialTemplate) ? m_s.materialTemplate.Get() : nullptr; }
    void SetmaterialTemplate(Ref<Material> material) { m_s.materialTemplate = std::move(material); }
    const Color& legacySpecular() const { return m_s.legacySpecular; }
    void SetlegacySpecular(const Color& color) { m_s.legacySpecular = color; }
    float legacyShininess() const { return m_s.legacyShininess; }
    void SetlegacyShininess(float value) { m_s.legacyShininess = value; }
    bool drawHeightmap() const { return m_s.drawHeightmap; }
    void SetdrawHeightmap(bool on) { m_s.drawHeightmap = on; }
    bool drawTreesAndFoliage() const { return m_s.drawTreesAndFoliage; }
    void SetdrawTreesAndFoliage(bool on) { m_s.drawTreesAndFoliage = on; }
    float treeLODBiasMultiplier() const { return m_s.treeLODBiasMultiplier; }
    void SettreeLODBiasMultiplier(float value) { m_s.treeLODBiasMultiplier = value; }
    bool collectDetailPatches() const { return m_s.collectDetailPatches; }
    void SetcollectDetailPatches(bool on) { m_s.collectDetailPatches = on; }
    TerrainRenderFlags editorRenderFlags() const { return m_s.editorRenderFlags; }
    void SeteditorRenderFlags(TerrainRenderFlags flags) { m_s.editorRenderFlags = flags; }

    // Fills `result` with the enabled reflection probes on active objects of the loaded scenes whose
    // boxes meet the terrain's box, nearest first, sharing a weight of 1 equally.
    void GetClosestReflectionProbes(std::vector<ReflectionProbeBlendInfo>& result) const;
    // The surface height under a world position (world units, relative to the terrain's base);
    // outside the footprint the nearest edge's; 0 without terrain data. A NaN coordinate reads as
    // the terrain's own corner.
    float SampleHeight(const Vector3& worldPosition) const;
    // Height changes are applied at once here, so there is nothing delayed to apply.
    void ApplyDelayedHeightmapModification() {}
    // Adds the tree to the terrain data's trees; InvalidOperationException without terrain data.
    void AddTreeInstance(const TreeInstance& instance);
    // Null entries clear that side.
    void SetNeighbors(Terrain* left, Terrain* top, Terrain* right, Terrain* bottom);
    // Null when that side has none or it was destroyed.
    Terrain* leftNeighbor() const { return IsAlive(m_s.left) ? m_s.left.Get() : nullptr; }
    Terrain* topNeighbor() const { return IsAlive(m_s.top) ? m_s.top.Get() : nullptr; }
    Terrain* rightNeighbor() const { return IsAlive(m_s.right) ? m_s.right.Get() : nullptr; }
    Terrain* bottomNeighbor() const { return IsAlive(m_s.bottom) ? m_s.bottom.Get() : nullptr; }
    Vector3 GetPosition() const;
    // Nothing is pending here: changes take effect at once. Counted, so a caller can be checked.
    void Flush() { ++m_flushes; }
    int32_t flushCount() const { return m_flushes; }
    // A copy of the block's values is kept (null: none); Get copies them into the given block (null:
    // nothing to fill; with none kept the block is emptied).
    void SetSplatMaterialPropertyBlock(const MaterialPropertyBlock* properties);
    void GetSplatMaterialPropertyBlock(MaterialPropertyBlock* dest) const;

private:
    struct Settings {
        Ref<TerrainData> data;
        float treeDistance = 5000.0f;
        float treeBillboardDistance = 50.0f;
        float treeCrossFadeLength = 5.0f;
        int32_t treeMaximumFullLODCount = 50;
        float detailObjectDistance = 80.0f;
        float detailObjectDensity = 1.0f;
        float heightmapPixelError = 5.0f;
        int32_t heightmapMaximumLOD = 0;
        float basemapDistance = 1000.0f;
        int32_t lightmapIndex = -1;
        int32_t realtimeLightmapIndex = -1;
        Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
        Vector4 realtimeLightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
        bool castShadows = true;
        ReflectionProbeUsage reflectionProbeUsage = ReflectionProbeUsage::BlendProbes;
        TerrainMaterialType materialType = TerrainMaterialType::BuiltInStandard;
        Ref<Material> materialTemplate;
        Color legacySpecular{0.5f, 0.5f, 0.5f, 1.0f};
        float legacyShininess = 0.078125f;
        bool drawHeightmap = true;
        bool drawTreesAndFoliage = true;
        float treeLODBiasMultiplier = 1.0f;
        bool collectDetailPatches = true;
        TerrainRenderFlags editorRenderFlags = TerrainRenderFlags::all;
        Ref<Terrain> left, top, right, bottom;
        Ref<MaterialPropertyBlock> splat;
    };
    Settings m_s;
    int32_t m_flushes = 0;
};

}  // namespace VornicEngine
