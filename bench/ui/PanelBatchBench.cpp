// 1,000 atlas sprites in 20 panels, each figure beside a hand-written fill of the same quads into
// flat arrays: a frame where nothing changed (goal at most a tenth of filling every quad by hand,
// and a time of its own: goal under 50 us), the same frame with the sprites anchored to a sprite that
// does not move (goal: anchors cost next to nothing then), what one sprite's colour change adds to a
// frame (only its draw call is refilled: goal at most 2x refilling that one draw call's quads by
// hand), and a full rebuild of every panel's geometry and draw calls (goal at most 3x the
// hand-written fill of all quads). Then one panel of 100, 1,000 and 10,000 sprites rebuilt whole
// beside the hand fill of as many quads (goal at most 3x each, and the cost per sprite the same at
// every size). Repetitions are interleaved, and each figure is the fastest of its 15.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/core/Debug.h"
#include "engine/render/Material.h"
#include "engine/math/Matrix4x4.h"
#include "engine/core/Player.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "support/RatioReporter.h"
#include "ui/toolkit/widgets/UIDrawCall.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISprite.h"

namespace {

using namespace VornicEngine;

constexpr int kPanels = 20;
constexpr int kPerPanel = 50;
constexpr int kSprites = kPanels * kPerPanel;

// The scene: one atlas, 20 panels of 50 sprites each, built and drawn once.
struct Scene {
    Ref<Texture2D> texture;
    Ref<Material> material;
    std::vector<Ref<GameObject>> objects;
    std::vector<UIPanel*> panels;
    std::vector<UISprite*> sprites;

    // `panelCount` panels of `perPanel` sprites each, in rows of 50 (the default: 20 panels of 50).
    // Anchored, every sprite but a panel's first is tied on all four sides to that first one, at
    // the place it would have had (a layout that does not move).
    explicit Scene(int panelCount = kPanels, int perPanel = kPerPanel, bool anchored = false) {
        Debug::SetEchoToStandardError(false);
        Player::Instance().Reset();
        Screen::SetResolution(1280, 720, false);
        Shader::ResetRegistry();
        Shader* shader = Shader::Add("Unlit/Transparent Colored");
        texture = MakeRef<Texture2D>("atlas", 64, 64, std::vector<uint8_t>(64 * 64 * 4, 255));
        material = MakeRef<Material>(shader);
        material->SetmainTexture(texture);
        auto atlasGo = MakeRef<GameObject>("atlas");
        objects.push_back(atlasGo);
        UIAtlas* atlas = atlasGo->AddComponent<UIAtlas>();
        atlas->SetspriteMaterial(material.Get());
        auto sd = MakeRef<UISpriteData>();
        sd->name = "button";
        sd->SetRect(0, 0, 32, 32);
        atlas->spriteList().push_back(sd);
        for (int p = 0; p < panelCount; ++p) {
            auto panelGo = MakeRef<GameObject>("panel");
            objects.push_back(panelGo);
            UIPanel* panel = panelGo->AddComponent<UIPanel>();
            panel->Setdepth(p);
            panels.push_back(panel);
            GameObject* frame = nullptr;
            for (int i = 0; i < perPanel; ++i) {
                auto go = MakeRef<GameObject>("sprite");
                go->transform()->SetParent(panelGo->transform(), false);
                const float x = static_cast<float>(i % 50 * 20 - 500), y = static_cast<float>((p + i / 50) * 30 - 300);
                go->transform()->SetlocalPosition({x, y, 0});
                objects.push_back(go);
                UISprite* sp = go->AddComponent<UISprite>();
                sp->Setatlas(atlas);
                sp->SetspriteName("button");
                sp->SetDimensions(32, 32);
                sp->Setdepth(i);
                sprites.push_back(sp);
                if (i == 0) {
                    frame = go.Get();
                } else if (anchored) {
                    // Offsets from the first sprite's left and bottom sides (it is 32 wide, centred).
                    const int32_t dx = i % 50 * 20 - 16, dy = i / 50 * 30 - 16;
                    sp->SetAnchor(frame, 0.0f, dx, 0.0f, dy, 0.0f, dx + 32, 0.0f, dy + 32);
                }
            }
        }
        Player::Instance().Step(0.016f);
        Player::Instance().Step(0.016f);
    }
    ~Scene() {
        objects.clear();
        Player::Instance().Reset();
        UIDrawCall::ReleaseAll();
    }
};

// The anchor's data: one quad per sprite, as a renderer would keep it.
struct HandQuad {
    float x, y, w, h;
    Color color;
};

struct HandBuffers {
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;
    std::vector<Vector3> meshVerts;
    std::vector<Vector2> meshUvs;
    std::vector<Color> meshCols;
};

// Fills `count` quads from `first` into flat arrays through the panel matrix and hands a copy to
// the "mesh", as a hand-written batcher would.
void HandFill(const std::vector<HandQuad>& quads, size_t first, size_t count, const Matrix4x4& m, HandBuffers& b) {
    b.verts.clear();
    b.uvs.clear();
    b.cols.clear();
    for (size_t i = first; i < first + count; ++i) {
        const HandQuad& q = quads[i];
        const float x0 = q.x - q.w * 0.5f, y0 = q.y - q.h * 0.5f, x1 = x0 + q.w, y1 = y0 + q.h;
        b.verts.push_back(m.MultiplyPoint3x4({x0, y0, 0}));
        b.verts.push_back(m.MultiplyPoint3x4({x0, y1, 0}));
        b.verts.push_back(m.MultiplyPoint3x4({x1, y1, 0}));
        b.verts.push_back(m.MultiplyPoint3x4({x1, y0, 0}));
        b.uvs.push_back({0, 0.5f});
        b.uvs.push_back({0, 1});
        b.uvs.push_back({0.5f, 1});
        b.uvs.push_back({0.5f, 0.5f});
        for (int k = 0; k < 4; ++k) b.cols.push_back(q.color);
    }
    b.meshVerts = b.verts;
    b.meshUvs = b.uvs;
    b.meshCols = b.cols;
}

std::vector<HandQuad> HandQuads() {
    std::vector<HandQuad> quads;
    for (int p = 0; p < kPanels; ++p) {
        for (int i = 0; i < kPerPanel; ++i) {
            quads.push_back(
                {static_cast<float>(i * 20 - 500), static_cast<float>(p * 30 - 300), 32, 32, Color::white()});
        }
    }
    return quads;
}

void BM_HandFillAll(benchmark::State& state) {
    const auto quads = HandQuads();
    HandBuffers b;
    const Matrix4x4 m = Matrix4x4::identity();
    for (auto _ : state) {
        for (int p = 0; p < kPanels; ++p) HandFill(quads, static_cast<size_t>(p * kPerPanel), kPerPanel, m, b);
        benchmark::DoNotOptimize(b.meshVerts.data());
    }
}
BENCHMARK(BM_HandFillAll)->Repetitions(15);

void BM_HandRefillOneDrawCall(benchmark::State& state) {
    auto quads = HandQuads();
    HandBuffers b;
    const Matrix4x4 m = Matrix4x4::identity();
    int n = 0;
    for (auto _ : state) {
        quads[7].color.r = (++n & 1) != 0 ? 0.5f : 1.0f;
        HandFill(quads, 0, kPerPanel, m, b);
        benchmark::DoNotOptimize(b.meshVerts.data());
    }
}
BENCHMARK(BM_HandRefillOneDrawCall)->Repetitions(15);

using Clock = std::chrono::steady_clock;

// The fastest time per iteration (seconds) each timed loop below reached, for the figures that are
// printed as times of their own rather than as ratios.
std::map<std::string, double>& FastestTimes() {
    static std::map<std::string, double> s_times;
    return s_times;
}

void RecordTime(const char* name, const benchmark::State& state, Clock::time_point start) {
    if (state.iterations() == 0) return;
    const double perIteration =
        std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    auto [it, added] = FastestTimes().try_emplace(name, perIteration);
    if (!added) it->second = std::min(it->second, perIteration);
}

void SetColour(const Scene& scene, int& n) {
    scene.sprites[7]->Setcolor((++n & 1) != 0 ? Color{0.5f, 1, 1, 1} : Color::white());
}

void BM_UnchangedFrame(benchmark::State& state) {
    Scene scene;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) Player::Instance().Step(0.016f);
    RecordTime("unchanged frame", state, start);
}
BENCHMARK(BM_UnchangedFrame)->Repetitions(15);

// The same frame with every sprite but a panel's first anchored to that first one, which does not
// move: the anchors' own cost on a frame where nothing changed.
void BM_AnchoredUnchangedFrame(benchmark::State& state) {
    Scene scene(kPanels, kPerPanel, true);
    for (auto _ : state) Player::Instance().Step(0.016f);
}
BENCHMARK(BM_AnchoredUnchangedFrame)->Repetitions(15);

// A whole frame in which one sprite's colour changed: the unchanged frame's work plus the change.
void BM_OneSpriteColourFrame(benchmark::State& state) {
    Scene scene;
    int n = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        SetColour(scene, n);
        Player::Instance().Step(0.016f);
    }
    RecordTime("frame with one sprite's colour changed", state, start);
}
BENCHMARK(BM_OneSpriteColourFrame)->Repetitions(15);

// What the colour change adds to a frame: frames with the change and frames without it, taken in
// turns so that other load on the machine falls on both alike; the figure is the difference of the
// fastest of each kind (a frame that lost the processor to another program says nothing about
// either). This is the work the change causes (the sprite refilled, its one draw call refilled and
// handed to its mesh), set against refilling that draw call's quads by hand.
void BM_OneSpriteColourChange(benchmark::State& state) {
    Scene scene;
    int n = 0;
    constexpr int kPairs = 16;
    const auto seconds = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    };
    for (auto _ : state) {
        double changed = 1e9, unchanged = 1e9;
        for (int k = 0; k < kPairs; ++k) {
            const Clock::time_point t0 = Clock::now();
            SetColour(scene, n);
            Player::Instance().Step(0.016f);
            const Clock::time_point t1 = Clock::now();
            Player::Instance().Step(0.016f);
            const Clock::time_point t2 = Clock::now();
            changed = std::min(changed, seconds(t0, t1));
            unchanged = std::min(unchanged, seconds(t1, t2));
        }
        state.SetIterationTime(std::max(0.0, changed - unchanged));
    }
}
// The manual time is a small part of the real one: a fixed count keeps the run short.
BENCHMARK(BM_OneSpriteColourChange)->UseManualTime()->Iterations(150)->Repetitions(15);

// Every sprite refilled and every draw call rebuilt, without the frame's other work.
void BM_FullRebuild(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        for (UIPanel* p : scene.panels) {
            p->SetDirty();
            p->RebuildAllDrawCalls();
        }
        scene.panels.front()->Refresh();
    }
}
BENCHMARK(BM_FullRebuild)->Repetitions(15);

// One panel of N sprites rebuilt whole, beside the same quads filled by hand; both count their
// sprites as items, so the figures are per widget and the growth from 100 to 10,000 shows.
void BM_FullRebuildPanel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene(1, n);
    UIPanel* panel = scene.panels.front();
    for (auto _ : state) {
        panel->SetDirty();
        panel->RebuildAllDrawCalls();
        panel->Refresh();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FullRebuildPanel)->Arg(100)->Arg(1000)->Arg(10000)->Repetitions(15);

void BM_HandFillPanel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<HandQuad> quads;
    for (int i = 0; i < n; ++i) {
        quads.push_back(
            {static_cast<float>(i % 50 * 20 - 500), static_cast<float>(i / 50 * 30 - 300), 32, 32, Color::white()});
    }
    HandBuffers b;
    const Matrix4x4 m = Matrix4x4::identity();
    for (auto _ : state) {
        HandFill(quads, 0, quads.size(), m, b);
        benchmark::DoNotOptimize(b.meshVerts.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_HandFillPanel)->Arg(100)->Arg(1000)->Arg(10000)->Repetitions(15);

}  // namespace

BENCH_SETTINGS(BenchSupport::Pick::Fastest, true);
BENCH_RATIO("BM_OneSpriteColourChange", "BM_HandRefillOneDrawCall",
            "goal: at most 2x (anchor: one draw call's 50 quads filled by hand into flat arrays and copied to a mesh)");
BENCH_RATIO("BM_UnchangedFrame", "BM_HandFillAll",
            "goal: at most 0.1x (the frame where nothing changed; anchor: all 1,000 quads filled by hand)");
BENCH_RATIO("BM_AnchoredUnchangedFrame", "BM_UnchangedFrame",
            "goal: at most 1.1x (anchors that did not move; anchor: the same frame without anchors)");
BENCH_RATIO("BM_FullRebuild", "BM_HandFillAll",
            "goal: at most 3x (20 panels of 50 sprites; anchor: the same quads filled by hand, per panel)");
BENCH_RATIO("BM_FullRebuildPanel/100", "BM_HandFillPanel/100",
            "goal: at most 3x (one panel of 100 sprites; anchor: as many quads filled by hand)");
BENCH_RATIO("BM_FullRebuildPanel/1000", "BM_HandFillPanel/1000",
            "goal: at most 3x (one panel of 1,000 sprites; anchor: as many quads filled by hand)");
BENCH_RATIO("BM_FullRebuildPanel/10000", "BM_HandFillPanel/10000",
            "goal: at most 3x (one panel of 10,000 sprites; anchor: as many quads filled by hand)");
// Linear in N: per sprite, the panel of 10,000 costs at most 1.5x the panel of 100, the allowance the
// other growth figures give for the same work outgrowing the caches; the hand fill's own growth over the
// same step is printed beside it, without a goal, to show how much of it the memory alone accounts for.
BENCH_RATIO("BM_FullRebuildPanel/10000", "BM_FullRebuildPanel/100",
            "goal: linear in N, at most 1.5x per sprite (anchor: the rebuild of a panel of 100)");
BENCH_RATIO("BM_HandFillPanel/10000", "BM_HandFillPanel/100",
            "(no goal set: the hand fill's own growth per quad over the same step)");
BENCH_AFTER_RUN([] {
    for (const auto& [name, seconds] : FastestTimes()) {
        std::printf("%-50s = %8.2f us (fastest runs)%s\n", name.c_str(), seconds * 1e6,
                    name == "unchanged frame" ? " goal: under 50 us" : "");
    }
});
