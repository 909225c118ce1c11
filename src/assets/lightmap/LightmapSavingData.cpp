/*
 * Puts a component's baked lightmaps into the scene-wide list and points its renderers and
 * terrains at them. Each operation picks a base slot, edits a local list, hands it to
 * LightmapSettings and ends in ApplyToTargets, which adds the base to the stored relative indices.
 * They differ in the base: the end of the current list, zero, or a slot the caller names.
 */
#include "assets/lightmap/LightmapSavingData.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstantiateMap.h"
#include "engine/render/LightmapSettings.h"

using VornicEngine::IsAlive;
using VornicEngine::LightmapData;
using VornicEngine::LightmapSettings;

namespace {

Ref<LightmapData> EntryOf(const TextureData& t) { return MakeRef<LightmapData>(t.lightmapFar, t.lightmapNear); }

// Index and (unless indexOnly) scale-offset of every target that still exists; true when one was missing.
template <typename Data, typename Target>
bool SetTargets(const std::vector<Data>& datas, Ref<Target> Data::*target, int32_t base, bool indexOnly) {
    // A missing target is skipped and remembered, so the ones after it are still set.
    bool missing = false;
    for (const Data& d : datas) {
        Target* t = (d.*target).Get();
        if (!IsAlive(t)) {
            missing = true;
            continue;
        }
        t->SetlightmapIndex(base + d.lightmapIndex);
        if (!indexOnly) t->SetlightmapScaleOffset(d.lightmapScaleOffset);
    }
    return missing;
}

}  // namespace

void LightmapSavingData::Load(bool indexOnly) {
    std::vector<Ref<LightmapData>> lightmaps = LightmapSettings::lightmaps();
    // Must be counted before the new entries are appended. With 3 lightmaps in the scene and two
    // pairs here, the pairs land in slots 3 and 4, and a stored index of 1 becomes 4.
    const auto base = static_cast<int32_t>(lightmaps.size());
    LightmapSettings::SetlightmapsMode(EffectiveLightmapsMode());
    for (const TextureData& t : EffectiveTextureDatas()) lightmaps.push_back(EntryOf(t));
    LightmapSettings::Setlightmaps(lightmaps);
    ApplyToTargets(base, indexOnly, true);
}

void LightmapSavingData::ClearLightMapAndLoadData() {
    LightmapSettings::Setlightmaps({});
    LoadData();
}

// Unlike ClearLightMapAndLoadData, this can leave the scale-offsets alone and does not warn about
// missing renderers.
void LightmapSavingData::ReplaceData(bool indexOnly) {
    LightmapSettings::Setlightmaps({});
    LightmapSettings::SetlightmapsMode(EffectiveLightmapsMode());
    std::vector<Ref<LightmapData>> lightmaps;
    for (const TextureData& t : EffectiveTextureDatas()) lightmaps.push_back(EntryOf(t));
    LightmapSettings::Setlightmaps(lightmaps);
    ApplyToTargets(0, indexOnly, false);
}

void LightmapSavingData::ApplyLightMapSettings(int32_t index) {
    std::vector<Ref<LightmapData>> lightmaps = LightmapSettings::lightmaps();
    if (index < 0 || static_cast<size_t>(index) >= lightmaps.size()) return;
    // The pairs take the slots from `index` on, one each; a set that would run past the scene's list is
    // refused (the renderers would point at slots that do not exist).
    const std::vector<TextureData>& pairs = EffectiveTextureDatas();
    // The check above keeps index below the size, so the unsigned subtraction cannot wrap. With 5
    // slots and index 3, two pairs fit and three are refused before anything has changed.
    if (pairs.size() > lightmaps.size() - static_cast<size_t>(index)) {
        VornicEngine::Debug::LogError("LightmapSavingData.ApplyLightMapSettings: " + std::to_string(pairs.size()) +
                                      " lightmaps from slot " + std::to_string(index) + " do not fit the " +
                                      std::to_string(lightmaps.size()) + " slots of the scene");
        return;
    }
    for (size_t i = 0; i < pairs.size(); ++i) lightmaps[static_cast<size_t>(index) + i] = EntryOf(pairs[i]);
    LightmapSettings::Setlightmaps(lightmaps);
    ApplyToTargets(index, false, true);
}

void LightmapSavingData::ApplyToTargets(int32_t base, bool indexOnly, bool warnMissingRenderers) const {
    // SetTargets stands first in the condition so that it runs even when no warning is wanted.
    // However many renderers are missing, one warning is logged; missing terrains are not
    // reported.
    if (SetTargets(rendererDatas, &RendererData::renderer, base, indexOnly) && warnMissingRenderers) {
        const VornicEngine::GameObject* go = gameObject();
        VornicEngine::Debug::LogWarning("some renderers in LightmapSavingData is null on: " +
                                        (go != nullptr ? go->ToString() : std::string()));
    }
    SetTargets(terrainDatas, &TerrainData::terrain, base, indexOnly);
}

// Only the scene objects are re-pointed; the texture lists are left as they are.
void LightmapSavingData::RemapReferences(const VornicEngine::InstantiateMap& map) {
    for (RendererData& d : rendererDatas) d.renderer = map.Map(d.renderer);
    for (TerrainData& d : terrainDatas) d.terrain = map.Map(d.terrain);
}
