// The frame loop with many behaviours, routines and delayed calls, each beside its anchor: the same
// work done by a hand-written loop with no engine around it.

#include <benchmark/benchmark.h>

#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "support/RatioReporter.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Player.h"

namespace {

using namespace VornicEngine;

constexpr int kObjects = 1000;

class Spinner final : public MonoBehaviour {
public:
    int64_t ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// The anchor: the same virtual call on plain objects in a vector.
struct PlainUpdatable {
    virtual ~PlainUpdatable() = default;
    virtual void Update() = 0;
    virtual void LateUpdate() {}
};
struct PlainSpinner final : PlainUpdatable {
    int64_t ticks = 0;
    void Update() override { ++ticks; }
};

void BM_PlainUpdateLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainUpdatable>> items;
    for (int i = 0; i < kObjects; ++i) items.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        // A frame calls Update and then LateUpdate of each.
        for (auto& item : items) item->Update();
        for (auto& item : items) item->LateUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainUpdateLoop);

void BM_PlayerFrameWithBehaviours(benchmark::State& state) {
    Debug::SetEchoToStandardError(false);
    Player& player = Player::Instance();
    player.Reset();
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < kObjects; ++i) {
        objects.push_back(MakeRef<GameObject>("spinner"));
        objects.back()->AddComponent<Spinner>();
    }
    player.Step(0.016f);  // Start
    for (auto _ : state) player.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * kObjects);
    objects.clear();
    player.Reset();
}
BENCHMARK(BM_PlayerFrameWithBehaviours);

// The anchor for routines: bare C++20 coroutines resumed in a loop, with no engine around them.
struct BareTask {
    struct promise_type {
        BareTask get_return_object() { return BareTask{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(std::nullptr_t) noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept {}
    };
    std::coroutine_handle<promise_type> handle;
};

BareTask BareTicker(int64_t& work) {
    for (;;) {
        ++work;
        co_yield nullptr;
    }
}

void BM_BareCoroutines(benchmark::State& state) {
    int64_t work = 0;
    std::vector<std::coroutine_handle<BareTask::promise_type>> tasks;
    for (int i = 0; i < kObjects; ++i) tasks.push_back(BareTicker(work).handle);
    for (auto _ : state) {
        for (auto h : tasks) h.resume();
        benchmark::DoNotOptimize(work);
    }
    for (auto h : tasks) h.destroy();
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_BareCoroutines);

Routine Ticker(int64_t& work) {
    for (;;) {
        ++work;
        co_yield nullptr;
    }
}

void BM_PlayerFrameWithRoutines(benchmark::State& state) {
    Debug::SetEchoToStandardError(false);
    Player& player = Player::Instance();
    player.Reset();
    auto host = MakeRef<GameObject>("host");
    auto* behaviour = host->AddComponent<Spinner>();
    int64_t work = 0;
    for (int i = 0; i < kObjects; ++i) behaviour->StartCoroutine(Ticker(work));
    player.Step(0.016f);
    for (auto _ : state) player.Step(0.016f);
    benchmark::DoNotOptimize(work);
    state.SetItemsProcessed(state.iterations() * kObjects);
    host.Reset();
    player.Reset();
}
BENCHMARK(BM_PlayerFrameWithRoutines);

class Repeater final : public MonoBehaviour {
public:
    int64_t calls = 0;
    Repeater() {
        RegisterMessage("Tick", [this] { ++calls; });
    }
};

// The anchor for delayed calls: a due-time check and a std::function call per timer.
void BM_PlainTimers(benchmark::State& state) {
    struct Timer {
        double due;
        double rate;
        std::function<void()> call;
    };
    int64_t calls = 0;
    std::vector<Timer> timers;
    for (int i = 0; i < kObjects; ++i) timers.push_back({0.0, 0.001, [&calls] { ++calls; }});
    double now = 0.0;
    for (auto _ : state) {
        now += 0.016;
        for (auto& t : timers) {
            if (t.due > now) continue;
            t.due += t.rate;
            t.call();
        }
        benchmark::DoNotOptimize(calls);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainTimers);

void BM_PlayerFrameWithRepeatingInvokes(benchmark::State& state) {
    Debug::SetEchoToStandardError(false);
    Player& player = Player::Instance();
    player.Reset();
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < kObjects; ++i) {
        objects.push_back(MakeRef<GameObject>("repeater"));
        objects.back()->AddComponent<Repeater>()->InvokeRepeating("Tick", 0.0f, 0.001f);
    }
    player.Step(0.016f);
    for (auto _ : state) player.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * kObjects);
    objects.clear();
    player.Reset();
}
BENCHMARK(BM_PlayerFrameWithRepeatingInvokes);

}  // namespace

BENCH_RATIO("BM_PlayerFrameWithBehaviours", "BM_PlainUpdateLoop");
BENCH_RATIO("BM_PlayerFrameWithRoutines", "BM_BareCoroutines");
BENCH_RATIO("BM_PlayerFrameWithRepeatingInvokes", "BM_PlainTimers");
