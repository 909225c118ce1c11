// Material-layer map files from outside: the reader must fail with its log line, never read past the
// data or allocate for a size the data cannot hold; a map it builds answers every lookup.
#include <cstddef>
#include <cstdint>
#include <span>

#include "content/maps/MaterialLayerSetting.h"
#include "engine/core/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (VornicEngine::Debug::SetEchoToStandardError(false), true);
    (void)quiet;
    auto map = MaterialLayer::MaterialLayerSetting::TryDeserialize(std::span<const uint8_t>(data, size));
    if (!map) return 0;
    const VornicEngine::Vector2 probes[] = {{0, 0}, {-1e6f, 3.5f}, {1e6f, -2.25f}, {0.5f, 0.5f}};
    for (const auto& p : probes) {
        map->GetMaterialIndex(p);
        map->GetCellIndex(p, {3.0f, 2.0f});
    }
    return 0;
}
