#pragma once
// LightmapSavingData: the scene component that carries a scene's baked lighting: its lightmap
// textures and mode, and for every lightmapped renderer and terrain the index of its lightmap
// (relative to this component's first one) and the scale-offset of its lightmap coordinates. The
// values are authored with the scene; scripts call one of the load operations when the scene (or a
// part of it loaded into another scene) is shown, to put the textures into the engine's
// LightmapSettings and point the renderers and terrains at them. Indices are offset by the
// lightmaps the scene already has, so several components can add theirs to one scene.

#include <cstdint>
#include <vector>

#include "engine/render/LightmapsMode.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/Renderer.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Texture2D.h"
#include "engine/math/Vector4.h"
#include "system/Ref.h"

// One lightmap: lightmapFar becomes the entry's colour texture, lightmapNear its directional one.
struct TextureData {
    Ref<VornicEngine::Texture2D> lightmapFar;
    Ref<VornicEngine::Texture2D> lightmapNear;
};

// A lightmapped terrain; lightmapScaleOffset is (scale x, scale y, offset x, offset y).
struct TerrainData {
    Ref<VornicEngine::Terrain> terrain;
    int32_t lightmapIndex = 0;
    VornicEngine::Vector4 lightmapScaleOffset;
};

// A lightmapped renderer, as TerrainData.
struct RendererData {
    Ref<VornicEngine::Renderer> renderer;
    int32_t lightmapIndex = 0;
    VornicEngine::Vector4 lightmapScaleOffset;
};

class LightmapSavingData : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(LightmapSavingData, VornicEngine::MonoBehaviour, "LightmapSavingData")
    COMPONENT_COPY(LightmapSavingData)
public:
    bool isOverrideModeAndTexture = false;
    VornicEngine::LightmapsMode overrideLightmapsMode = VornicEngine::LightmapsMode::NonDirectional;
    std::vector<TextureData> overrideTextureDatas;
    VornicEngine::LightmapsMode lightmapsMode = VornicEngine::LightmapsMode::NonDirectional;
    std::vector<TextureData> textureDatas;
    std::vector<TerrainData> terrainDatas;
    std::vector<RendererData> rendererDatas;

    bool OverrideMode() const { return isOverrideModeAndTexture; }
    void SetOverrideMode(bool value) { isOverrideModeAndTexture = value; }
    bool HasOverrideTextureDatas() const { return !overrideTextureDatas.empty(); }
    VornicEngine::LightmapsMode EffectiveLightmapsMode() const {
        return isOverrideModeAndTexture ? overrideLightmapsMode : lightmapsMode;
    }
    const std::vector<TextureData>& EffectiveTextureDatas() const {
        return isOverrideModeAndTexture ? overrideTextureDatas : textureDatas;
    }

    // Appends the effective lightmaps after the scene's (this component's lightmap i lands at
    // base + i, base being the scene's count before), sets the mode, and gives every renderer and
    // terrain that still exists its index base + lightmapIndex and its scale-offset.
    void LoadData() { Load(false); }
    // The same, leaving every scale-offset as it is.
    void LoadLightmapIndex() { Load(true); }
    // Empties the scene's lightmaps, then LoadData (base 0).
    void ClearLightMapAndLoadData();
    // The scene's lightmaps become the effective ones alone; indices are lightmapIndex itself.
    void ReplaceData(bool indexOnly);
    // Puts the effective lightmap into the existing slot `index` (with several, the last one stays)
    // and points renderers and terrains at index + lightmapIndex with their scale-offsets; the mode
    // is kept. An index outside the scene's lightmaps changes nothing.
    void ApplyLightMapSettings(int32_t index);

    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

private:
    void Load(bool indexOnly);
    // Sets index base + lightmapIndex (and unless indexOnly the scale-offset) on each renderer and
    // terrain that exists; with `warnMissingRenderers`, the first missing renderer is reported.
    void ApplyToTargets(int32_t base, bool indexOnly, bool warnMissingRenderers) const;
};
