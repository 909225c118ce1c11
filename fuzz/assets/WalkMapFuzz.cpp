// Any bytes as a walk map file: Parse refuses them with std::runtime_error or gives a map that writes
// back to exactly the same bytes; a line walk across an accepted map ends inside its line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "native/walkmap/WalkMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const Velmora::WalkMap map = Velmora::WalkMap::Parse(data, size);
        const std::vector<uint8_t> again = map.Serialize();
        if (again.size() != size || std::memcmp(again.data(), data, size) != 0) std::abort();
        const float x0 = map.OriginX(), z0 = map.OriginZ();
        const float x1 = x0 + map.ExtentX(), z1 = z0 + map.ExtentZ();
        const auto line = map.WalkLine(Velmora::WalkMap::kMovable, x0, z0, x1, z1);
        if (line.available && (line.stopX != x1 || line.stopZ != z1)) std::abort();
    } catch (const std::runtime_error&) {}
    return 0;
}
