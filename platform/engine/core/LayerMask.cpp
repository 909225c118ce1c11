/*
 * Translates between layer names and bit positions through one table of 32 strings, built on first
 * use and shared by all calls. A rename through SetLayerName therefore shows in later lookups and
 * masks, while masks already computed keep their bits.
 */
#include "engine/core/LayerMask.h"

#include <array>

#include "system/Exception.h"

namespace VornicEngine {

namespace {

std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Terrain";
        n[9] = "Building";
        return n;
    }();
    return names;
}

}  // namespace

int32_t LayerMask::NameToLayer(std::string_view layerName) {
    // Unnamed slots hold empty strings, so without this test an empty name would match layer 3.
    if (layerName.empty()) return -1;
    const auto& names = LayerNames();
    // If two layers share a name, the lowest index wins.
    for (int32_t i = 0; i < 32; ++i)
        if (names[static_cast<size_t>(i)] == layerName) return i;
    return -1;
}

std::string LayerMask::LayerToName(int32_t layer) {
    return layer >= 0 && layer < 32 ? LayerNames()[static_cast<size_t>(layer)] : std::string();
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    int32_t mask = 0;
    // Shifting an unsigned one keeps layer 31 well defined; "Default" and "UI" give 1 | 32 = 33.
    for (std::string_view name : layerNames)
        if (const int32_t layer = NameToLayer(name); layer >= 0) mask |= static_cast<int32_t>(1u << layer);
    return mask;
}

int32_t LayerMask::GetMask(const std::vector<std::string>& layerNames) {
    int32_t mask = 0;
    for (const std::string& name : layerNames)
        if (const int32_t layer = NameToLayer(name); layer >= 0) mask |= static_cast<int32_t>(1u << layer);
    return mask;
}

void LayerMask::SetLayerName(int32_t layer, std::string name) {
    if (layer < 8 || layer > 31) throw System::ArgumentOutOfRangeException("layer: only user layers 8..31 are named");
    LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace VornicEngine
