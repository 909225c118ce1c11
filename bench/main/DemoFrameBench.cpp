// The client's frame on the demo scene (support/DemoScene.h: the demo started in this process as
// game-client starts it, then stepped with a fixed 1/60 s), beside its anchor:
// - an idle frame of the demo with its UI (no input, nothing changing: the panels and labels stand
//   as the game left them), beside the same frame with the UI root switched off (the game's scripts,
//   ticks, routines and delayed calls alone). The UI's share of the frame is the difference, printed
//   after the ratio with its goal (at most 0.15 ms of main-thread work).
// Each figure is the fastest of 15 interleaved repetitions; a repetition first runs a few frames
// after switching the UI on or off, so that the frames it times are idle ones.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "support/DemoScene.h"
#include "support/RatioReporter.h"

namespace {

using BenchSupport::DemoScene;

constexpr int kRepetitions = 15;
// Frames run, untimed, after the UI is switched on or off: its panels rebuild or leave, the draw
// calls settle, and the frames timed after them change nothing.
constexpr int kSettleFrames = 30;

// The fastest repetition's time per frame of each side, for the difference printed after the run.
double s_withUi = std::numeric_limits<double>::infinity();
double s_withoutUi = std::numeric_limits<double>::infinity();

void IdleFrames(benchmark::State& state, bool ui, double& fastest) {
    DemoScene& scene = DemoScene::Instance();
    if (!scene.error().empty()) {
        state.SkipWithError(scene.error().c_str());
        return;
    }
    if (!scene.SetUIActive(ui)) {
        state.SkipWithError("the demo scene has no UI root");
        return;
    }
    scene.Step(kSettleFrames);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) scene.Step(1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (state.iterations() > 0) fastest = std::min(fastest, seconds / static_cast<double>(state.iterations()));
    scene.SetUIActive(true);
}

void BM_DemoIdleFrame(benchmark::State& state) { IdleFrames(state, true, s_withUi); }
BENCHMARK(BM_DemoIdleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);
void BM_DemoIdleFrameWithoutUI(benchmark::State& state) { IdleFrames(state, false, s_withoutUi); }
BENCHMARK(BM_DemoIdleFrameWithoutUI)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

void PrintUiShare() {
    if (s_withUi == std::numeric_limits<double>::infinity() || s_withoutUi == std::numeric_limits<double>::infinity())
        return;
    std::printf(
        "the demo UI's share of an idle frame: %.3f ms (goal: at most 0.15 ms) = %.3f ms with the UI - %.3f ms "
        "without it (fastest repetitions)\n",
        1000.0 * (s_withUi - s_withoutUi), 1000.0 * s_withUi, 1000.0 * s_withoutUi);
}

// The game's exit, after the figures: its quit handlers, and its telemetry workers ended.
void EndDemo() { DemoScene::Instance().End(); }

}  // namespace

BENCH_SETTINGS(BenchSupport::Pick::Fastest, true);

BENCH_RATIO("BM_DemoIdleFrame", "BM_DemoIdleFrameWithoutUI",
            "(goal: the UI's share at most 0.15 ms a frame, printed below)",
            "the same idle frame of the demo scene with its UI root switched off");
BENCH_AFTER_RUN(PrintUiShare);
BENCH_AFTER_RUN(EndDemo);
