#pragma once
// VornicEngine::LayerMask: a set of layers as a bit mask, and the layer names. Layers 0, 1, 2, 4
// and 5 carry the engine's built-in names ("Default", "TransparentFX", "Ignore Raycast", "Water",
// "UI"); the game's project settings name 8 "Terrain" and 9 "Building". SetLayerName changes a
// user layer's name (8..31); "" removes it.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "system/Boxed.h"

namespace VornicEngine {

struct LayerMask {
    int32_t value = 0;

    // The layer of that name, or -1.
    static int32_t NameToLayer(std::string_view layerName);
    // The name of layer 0..31, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int32_t layer);
    // The mask of the named layers; unknown names add nothing.
    static int32_t GetMask(std::initializer_list<std::string_view> layerNames);
    static int32_t GetMask(const std::vector<std::string>& layerNames);
    // Names a user layer (8..31); ArgumentOutOfRangeException for another layer.
    static void SetLayerName(int32_t layer, std::string name);
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::LayerMask, "VornicEngine.LayerMask");
