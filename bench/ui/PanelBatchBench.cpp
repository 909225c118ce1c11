// 1,000 atlas sprites in 20 panels, each figure beside a hand-written fill of the same quads into
// flat arrays: a frame where nothing changed, a frame where one sprite's colour changed (only its
// draw call is refilled), and a full rebuild of every panel's geometry and draw calls.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/Player.h"
#include "engine/Screen.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "support/RatioReporter.h"
#include "ui/toolkit/panels/UIDrawCall.h"
#include "ui/toolkit/panels/UIPanel.h"
#include "ui/toolkit/sprites/UIAtlas.h"
#include "ui/toolkit/sprites/UISprite.h"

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

    Scene() {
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
        for (int p = 0; p < kPanels; ++p) {
            auto panelGo = MakeRef<GameObject>("panel");
            objects.push_back(panelGo);
            UIPanel* panel = panelGo->AddComponent<UIPanel>();
            panel->Setdepth(p);
            panels.push_back(panel);
            for (int i = 0; i < kPerPanel; ++i) {
                auto go = MakeRef<GameObject>("sprite");
                go->transform()->SetParent(panelGo->transform(), false);
                go->transform()->SetlocalPosition(
                    {static_cast<float>(i * 20 - 500), static_cast<float>(p * 30 - 300), 0});
                objects.push_back(go);
                UISprite* sp = go->AddComponent<UISprite>();
                sp->Setatlas(atlas);
                sp->SetspriteName("button");
                sp->SetDimensions(32, 32);
                sp->Setdepth(i);
                sprites.push_back(sp);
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
BENCHMARK(BM_HandFillAll);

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
BENCHMARK(BM_HandRefillOneDrawCall);

void BM_UnchangedFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) Player::Instance().Step(0.016f);
}
BENCHMARK(BM_UnchangedFrame);

void BM_OneSpriteColourFrame(benchmark::State& state) {
    Scene scene;
    int n = 0;
    for (auto _ : state) {
        scene.sprites[7]->Setcolor((++n & 1) != 0 ? Color{0.5f, 1, 1, 1} : Color::white());
        Player::Instance().Step(0.016f);
    }
}
BENCHMARK(BM_OneSpriteColourFrame);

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
BENCHMARK(BM_FullRebuild);

}  // namespace

BENCH_RATIO("BM_UnchangedFrame", "BM_HandFillAll", "goal: under 50 us per frame");
BENCH_RATIO("BM_OneSpriteColourFrame", "BM_HandRefillOneDrawCall", "goal: at most 2x");
BENCH_RATIO("BM_FullRebuild", "BM_HandFillAll", "goal: at most 3x");
