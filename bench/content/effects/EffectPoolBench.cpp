// One effect played and stopped through the pool (a reused instance and a pooled template
// instance, with the detail switch on and off) beside its anchor: what the same effect costs without
// reuse, a fresh copy of the template made and destroyed each time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/BenchBundlePack.h"
#include "support/RatioReporter.h"
#include "app/startup/AssetTaskQueueLink.h"
#include "assets/AFileWrapper.h"
#include "assets/ANativeRuntime.h"
#include "assets/ResourceManager.h"
#include "content/effects/FxCache.h"
#include "content/effects/FxCacheMan.h"
#include "content/effects/FxLOD.h"
#include "engine/core/Application.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleContainer.h"
#include "engine/core/Debug.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Player.h"
#include "engine/render/TrailRenderer.h"
#include "native/pack/PackWriter.h"
#include "system/IO/MemoryStream.h"

namespace {

using VornicEngine::GameObject;
constexpr const char* kPath = "e/fire";

// A small effect: a detail component over three key objects, each with a renderer and a particle
// system, and a trail.
void BuildEffect(GameObject& root) {
    auto* lod = root.AddComponent<FxLOD>();
    lod->costLevel = 2;
    for (int i = 0; i < 3; ++i) {
        auto key = MakeRef<GameObject>("key" + std::to_string(i));
        key->transform()->SetParent(root.transform(), false);
        key->AddComponent<VornicEngine::MeshRenderer>();
        key->AddComponent<VornicEngine::ParticleSystem>();
        lod->allKeyGameObjects.push_back(key);
        lod->priorities.push_back(i * 5);
    }
    root.AddComponent<VornicEngine::TrailRenderer>();
}

struct Fixture {
    BenchBundlePack pack{"bench-effects", "e.png", "E"};

    Fixture() {
        VornicEngine::Debug::SetEchoToStandardError(false);
        VornicEngine::Debug::SetMainThread();
        VornicEngine::AssetBundle::RegisterComponentType("Bench.Effect", BuildEffect);
        VornicEngine::BundleContainer container;
        container.entries = {{VornicEngine::BundleContainer::Kind::GameObject, "fire",
                              VornicEngine::BundleContainer::PackTexts({"Bench.Effect"})}};
        pack.Add("fire", container);
        pack.Mount();
    }
};

Fixture& Data() {
    static Fixture s_fixture;
    return s_fixture;
}

// Every so many iterations a frame runs, outside the timing, so that destroyed objects are freed
// as in the game rather than piling up.
constexpr int64_t kIterationsPerFrame = 256;
void FrameEvery(benchmark::State& state, int64_t& n) {
    if (++n % kIterationsPerFrame != 0) return;
    state.PauseTiming();
    VornicEngine::Player::Instance().Step(0.0f);
    state.ResumeTiming();
}

// The pool with the template loaded (one frame at a time until the load has finished).
FxCacheMan* LoadedPool(benchmark::State& state) {
    Data();
    VornicEngine::Player::Instance().Reset();
    FxCacheMan* pool = FxCacheMan::Instance();
    FxOne* first = pool->RequestFx(kPath, 10);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pool->m_fxCaches.at(kPath)->m_loading) {
        if (std::chrono::steady_clock::now() > deadline) {
            state.SkipWithError("the effect template did not load");
            return nullptr;
        }
        VornicEngine::Player::Instance().Step(0.02f);
        std::this_thread::yield();
    }
    if (!pool->m_fxCaches.at(kPath)->m_asset) {
        state.SkipWithError("the effect template failed to load");
        return nullptr;
    }
    first->Stop();
    return pool;
}

void BM_Anchor_InstantiateAndDestroy(benchmark::State& state) {
    FxCacheMan* pool = LoadedPool(state);
    if (pool == nullptr) return;
    GameObject* effectTemplate = pool->m_fxCaches.at(kPath)->m_asset.Get();
    auto carrier = MakeRef<GameObject>("carrier");
    int64_t n = 0;
    for (auto _ : state) {
        Ref<GameObject> copy = VornicEngine::Object::Instantiate(effectTemplate, carrier->transform());
        benchmark::DoNotOptimize(copy.Get());
        VornicEngine::Object::DestroyImmediate(copy.Get());
        FrameEvery(state, n);
    }
    state.SetItemsProcessed(state.iterations());
    VornicEngine::Player::Instance().Reset();
}
BENCHMARK(BM_Anchor_InstantiateAndDestroy)->Repetitions(9);

void BM_PooledEffectPlayAndStop(benchmark::State& state) {
    FxCacheMan* pool = LoadedPool(state);
    if (pool == nullptr) return;
    int64_t n = 0;
    for (auto _ : state) {
        FxOne* fx = pool->RequestFx(kPath, 10);
        fx->Play(-1.0f);
        benchmark::DoNotOptimize(fx->mFx.Get());
        fx->Stop();
        FrameEvery(state, n);
    }
    state.SetItemsProcessed(state.iterations());
    FxCacheMan::s_instance = Ref<FxCacheMan>();
    VornicEngine::Player::Instance().Reset();
}
BENCHMARK(BM_PooledEffectPlayAndStop)->Repetitions(9);

BENCH_RATIO("BM_PooledEffectPlayAndStop", "BM_Anchor_InstantiateAndDestroy");
BENCH_AFTER_RUN([] { AssetUtility::ResourceManager::DestroyInstance(); });

}  // namespace
