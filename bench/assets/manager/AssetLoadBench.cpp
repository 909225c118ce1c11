// 1,000 small bundles through the asset manager: synchronous loads (the anchor) beside asynchronous
// loads over frames, with the file read on the main thread and on the file-loader worker. Reports
// frames and wall time per run, and the ratio of the asynchronous per-bundle cost to the
// synchronous one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/BenchBundlePack.h"
#include "support/RatioReporter.h"
#include "app/startup/AssetTaskQueueLink.h"
#include "assets/AFileWrapper.h"
#include "assets/ANativeRuntime.h"
#include "assets/ResourceManager.h"
#include "engine/core/Application.h"
#include "engine/assets/BundleContainer.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/assets/Resources.h"
#include "native/pack/PackWriter.h"
#include "system/IO/MemoryStream.h"

namespace {

using AssetUtility::ResourceManager;
constexpr int kBundles = 1000;

struct Fixture {
    BenchBundlePack pack{"bench-assetmgr", "b.png", "B"};
    std::vector<std::string> paths;

    Fixture() {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Debug::SetMainThread();
        for (int i = 0; i < kBundles; ++i) {
            VornicEngine::BundleContainer container;
            const std::string text = "bundle " + std::to_string(i) + std::string(200, 'x');
            container.entries = {
                {VornicEngine::BundleContainer::Kind::Text, "main", std::vector<uint8_t>(text.begin(), text.end())}};
            const std::string name = "b" + std::to_string(i) + ".bundle";
            pack.Add(name, container);
            paths.push_back("b/" + name);
        }
        pack.Mount();
    }
};

bool s_fixtureMade = false;  // the pack and the task queue exist only once a benchmark asked for them

Fixture& Data() {
    static Fixture s_fixture;
    s_fixtureMade = true;
    return s_fixture;
}

void Fresh() {
    ResourceManager::UnloadAllResources();
    ResourceManager::DestroyInstance();
    VornicEngine::Resources::UnloadUnusedAssets();
}

void BM_Anchor_SyncLoad1000(benchmark::State& state) {
    Fixture& data = Data();
    for (auto _ : state) {
        state.PauseTiming();
        Fresh();
        state.ResumeTiming();
        for (const auto& p : data.paths) benchmark::DoNotOptimize(ResourceManager::LoadResource(p));
    }
    state.counters["frames"] = 0;
    state.counters["per_bundle_us"] = benchmark::Counter(
        static_cast<double>(kBundles), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void AsyncLoad(benchmark::State& state, bool syncIO) {
    Fixture& data = Data();
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Fresh();
        state.ResumeTiming();
        int done = 0;
        for (const auto& p : data.paths)
            ResourceManager::AsyncLoadResource(p, syncIO, false, [&done](const auto&) { ++done; });
        // Loads that never all call back fail the run instead of stepping frames for good.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (done < kBundles) {
            VornicEngine::Player::Instance().Step(1.0f / 30.0f);
            ++frames;
            if (std::chrono::steady_clock::now() > deadline) break;
        }
        if (done < kBundles) {
            state.SkipWithError("the loads did not all call back within 60 s");
            break;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["per_bundle_us"] = benchmark::Counter(
        static_cast<double>(kBundles), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AsyncLoad1000_MainThreadIO(benchmark::State& state) { AsyncLoad(state, true); }
void BM_AsyncLoad1000_WorkerIO(benchmark::State& state) { AsyncLoad(state, false); }

BENCHMARK(BM_Anchor_SyncLoad1000)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_AsyncLoad1000_MainThreadIO)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_AsyncLoad1000_WorkerIO)->Unit(benchmark::kMillisecond)->Repetitions(5);

BENCH_RATIO("BM_AsyncLoad1000_MainThreadIO", "BM_Anchor_SyncLoad1000", "per bundle");
BENCH_RATIO("BM_AsyncLoad1000_WorkerIO", "BM_Anchor_SyncLoad1000", "per bundle");
BENCH_AFTER_RUN([] {
    if (!s_fixtureMade) return;  // no benchmark of this file ran: nothing to clear
    Fresh();
    VornicEngine::Player::Instance().Reset();
});

}  // namespace
