/*
 * Keeps the scene's lightmap list, layout mode and light probes in one function-local static,
 * created on first use, which the static methods reach through Current(). Entries are stored as
 * bare texture pairs, so a LightmapData object is unpacked on the way in and made anew on the way
 * out, while the textures themselves are shared by reference.
 */
#include "engine/render/LightmapSettings.h"

namespace VornicEngine {
namespace {

struct Entry {
    Ref<Texture2D> color;
    Ref<Texture2D> dir;
};

struct LightmapState {
    std::vector<Entry> entries;
    LightmapsMode mode = LightmapsMode::NonDirectional;
    Ref<LightProbes> probes;
};

LightmapState& Current() {
    static LightmapState s_state;
    return s_state;
}

}  // namespace

std::vector<Ref<LightmapData>> LightmapSettings::lightmaps() {
    std::vector<Ref<LightmapData>> out;
    out.reserve(Current().entries.size());
    for (const Entry& e : Current().entries) out.push_back(MakeRef<LightmapData>(e.color, e.dir));
    return out;
}

void LightmapSettings::Setlightmaps(const std::vector<Ref<LightmapData>>& lightmaps) {
    // The new list is built aside and moved in last. A null entry still takes a place: in {A,
    // null, B}, dropping it would move B from index 2 to 1.
    std::vector<Entry> entries;
    entries.reserve(lightmaps.size());
    for (const Ref<LightmapData>& d : lightmaps) {
        if (d) {
            entries.push_back({d->lightmapColor(), d->lightmapDir()});
        } else {
            entries.push_back({});
        }
    }
    Current().entries = std::move(entries);
}

size_t LightmapSettings::lightmapCount() { return Current().entries.size(); }

LightmapsMode LightmapSettings::lightmapsMode() { return Current().mode; }
void LightmapSettings::SetlightmapsMode(LightmapsMode mode) { Current().mode = mode; }

Ref<LightProbes> LightmapSettings::lightProbes() { return Current().probes; }
void LightmapSettings::SetlightProbes(Ref<LightProbes> probes) { Current().probes = std::move(probes); }

}  // namespace VornicEngine
