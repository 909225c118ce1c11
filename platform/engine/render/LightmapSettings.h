#pragma once
// VornicEngine::LightmapSettings: the lightmaps of the loaded scenes and their layout. Renderers and
// terrains refer to an entry by its position (lightmapIndex). As in the engine, the list is handed
// out and taken in by value: reading gives new entries, and writing copies the given ones, so
// changing an entry afterwards does not change the scene's. The scene's light-probe set is held as
// it is given (none until one is set). Main thread only.

#include <vector>

#include "engine/render/LightProbes.h"
#include "engine/render/LightmapData.h"
#include "engine/render/LightmapsMode.h"
#include "engine/render/QualitySettings.h"
#include "system/Ref.h"

namespace VornicEngine {

class LightmapSettings {
public:
    // A copy of every entry in order. A null entry given to Setlightmaps reads back as an entry
    // without textures.
    static std::vector<Ref<LightmapData>> lightmaps();
    static void Setlightmaps(const std::vector<Ref<LightmapData>>& lightmaps);
    // The number of entries, without copying them.
    static size_t lightmapCount();

    static LightmapsMode lightmapsMode();
    static void SetlightmapsMode(LightmapsMode mode);

    // The colour space the lightmaps were baked in: the one the engine renders in.
    static ColorSpace bakedColorSpace() { return QualitySettings::activeColorSpace(); }

    // The scene's light probes; null until set.
    static Ref<LightProbes> lightProbes();
    static void SetlightProbes(Ref<LightProbes> probes);
};

}  // namespace VornicEngine
