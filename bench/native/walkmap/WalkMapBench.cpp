// The walk map's cell-by-cell line walk, beside its anchor: the same line tested by sampling a
// point every tenth of a cell (the simple way a line test is often written).
#include <benchmark/benchmark.h>

#include <cmath>

#include "support/RatioReporter.h"
#include "native/walkmap/WalkMap.h"

namespace {

Velmora::WalkMap OpenMap() {
    Velmora::WalkMap map(512, 512, 1.0f, 0.0f, 0.0f);
    for (uint32_t z = 0; z < 512; ++z)
        for (uint32_t x = 0; x < 512; ++x) map.SetCellFlags(x, z, (x * 7 + z * 13) % 97 == 0 && x > 400 ? 0 : 3);
    return map;
}

const Velmora::WalkMap& Map() {
    static const Velmora::WalkMap map = OpenMap();
    return map;
}

// A 40-cell diagonal line, the length of a long host-player move.
constexpr float kSx = 10.25f, kSz = 20.5f, kEx = 38.75f, kEz = 48.125f;

void BM_WalkLine(benchmark::State& state) {
    const Velmora::WalkMap& map = Map();
    for (auto _ : state) {
        auto r = map.WalkLine(Velmora::WalkMap::kReachable, kSx, kSz, kEx, kEz);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_WalkLine)->Repetitions(5);

void BM_Anchor_SampledLine(benchmark::State& state) {
    const Velmora::WalkMap& map = Map();
    const float len = std::hypot(kEx - kSx, kEz - kSz);
    const int steps = static_cast<int>(len * 10.0f);
    for (auto _ : state) {
        bool ok = true;
        for (int i = 0; i <= steps && ok; ++i) {
            const float t = static_cast<float>(i) / steps;
            ok = map.Allows(Velmora::WalkMap::kReachable, kSx + (kEx - kSx) * t, kSz + (kEz - kSz) * t);
        }
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_Anchor_SampledLine)->Repetitions(5);

}  // namespace

BENCH_RATIO("BM_WalkLine", "BM_Anchor_SampledLine", "(no goal set)");
