// What panels hand their meshes, held bit for bit against output recorded from a build known to be
// right: a seeded mix of sprites of every kind (simple, sliced, tiled, filled in each direction,
// advanced; flipped, with a gradient, with custom texture coordinates, premultiplied, faded out)
// and plain quads over three materials in interleaved depths, on a plain panel, a rotated and
// scaled panel that makes normals, and a clipped panel. Each step below goes through another path
// of the fill: the first build, a refill of the draw calls whose widgets changed colour, moves,
// fades and depth changes (the batches split again), and a full rebuild. A change to how the
// panels fill, transform, batch or copy geometry must leave every digest as it is.
#include <cstring>
#include <functional>
#include <sstream>

#include "ToolkitFixture.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/Texture2D.h"
#include "ui/toolkit/sprites/UIAtlas.h"
#include "ui/toolkit/sprites/UISprite.h"

namespace ToolkitTests {
namespace {

// A small fixed generator, so that the scene is the same on every machine and library.
class Lcg {
public:
    uint32_t Next() {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    int32_t Int(int32_t lo, int32_t hi) {
        return lo + static_cast<int32_t>(Next() % static_cast<uint32_t>(hi - lo + 1));
    }
    float Unit() { return static_cast<float>(Next() % 1001u) / 1000.0f; }

private:
    uint32_t m_state = 20261220u;
};

// FNV-1a over the bits of the values.
struct Digest {
    uint64_t value = 1469598103934665603ull;
    template <typename T>
    void Add(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) value = (value ^ b) * 1099511628211ull;
    }
    template <typename T>
    void AddAll(const std::vector<T>& items) {
        Add(items.size());
        for (const T& item : items) Add(item);
    }
};

class RebuildOutputTest : public ToolkitFixture {
protected:
    RebuildOutputTest() {
        for (int a = 0; a < 2; ++a) {
            auto tex = MakeRef<Texture2D>("tex" + std::to_string(a), 128, 64, std::vector<uint8_t>(128 * 64 * 4, 255));
            auto mat = Atlas(a == 0 ? "atlasA" : "atlasB");
            mat->SetmainTexture(tex);
            textures.push_back(tex);
            keepMats.push_back(mat);
            auto go = Node("atlas");
            keep.push_back(go);
            UIAtlas* atlas = go->AddComponent<UIAtlas>();
            atlas->SetspriteMaterial(mat.Get());
            if (a == 1) atlas->SetpixelSize(1.5f);
            AddSprite(atlas, "plain", 2, 3, 20, 18, 0, 0);
            AddSprite(atlas, "framed", 30, 4, 24, 22, 5, 0);
            AddSprite(atlas, "padded", 60, 10, 15, 13, 3, 2);
            atlases.push_back(atlas);
        }
        quadMat = Atlas("quads");
        keepMats.push_back(quadMat);
    }

    static void AddSprite(UIAtlas* atlas, const std::string& name, int x, int y, int w, int h, int border, int pad) {
        auto sd = MakeRef<UISpriteData>();
        sd->name = name;
        sd->SetRect(x, y, w, h);
        sd->borderLeft = border;
        sd->borderRight = border + 1;
        sd->borderTop = border;
        sd->borderBottom = border > 0 ? border - 1 : 0;
        sd->paddingLeft = pad;
        sd->paddingRight = pad + 1;
        sd->paddingTop = pad;
        sd->paddingBottom = pad / 2;
        atlas->spriteList().push_back(sd);
    }

    UIWidget* MakeWidget(UIPanel* panel, Lcg& rng, int index) {
        auto go = Node("w" + std::to_string(index), panel->gameObject());
        keep.push_back(go);
        go->transform()->SetlocalPosition(
            {static_cast<float>(rng.Int(-300, 300)), static_cast<float>(rng.Int(-200, 200)), 0});
        if (rng.Int(0, 5) == 0) go->transform()->SetlocalEulerAngles({0, 0, static_cast<float>(rng.Int(0, 359))});
        if (rng.Int(0, 7) == 0) go->transform()->SetlocalScale({1.25f, 0.75f, 1});
        UIWidget* w = nullptr;
        if (rng.Int(0, 4) == 0) {
            auto* q = go->AddComponent<QuadWidget>();
            q->mat = quadMat;
            w = q;
        } else {
            auto* sp = go->AddComponent<UISprite>();
            sp->Setatlas(atlases[static_cast<size_t>(rng.Int(0, 1))]);
            static const char* const kNames[] = {"plain", "framed", "padded"};
            sp->SetspriteName(kNames[rng.Int(0, 2)]);
            sp->Settype(static_cast<UIBasicSprite::Type>(rng.Int(0, 4)));
            sp->Setflip(static_cast<UIBasicSprite::Flip>(rng.Int(0, 3)));
            sp->SetfillDirection(static_cast<UIBasicSprite::FillDirection>(rng.Int(0, 4)));
            sp->SetfillAmount(rng.Int(0, 2) == 0 ? 1.0f : rng.Unit());
            sp->Setinvert(rng.Int(0, 3) == 0);
            if (rng.Int(0, 5) == 0) {
                sp->SetapplyGradient(true);
                sp->SetgradientTop({1.0f, 0.5f, 0.25f, 1.0f});
            }
            if (rng.Int(0, 6) == 0) {
                sp->isCustomUV = true;
                sp->customUScale = 0.5f;
                sp->customVScale = 0.75f;
                sp->customUOffset = 0.125f;
                sp->customVOffset = 0.0625f;
            }
            if (rng.Int(0, 5) == 0) sp->centerType = UIBasicSprite::AdvancedType::Tiled;
            if (rng.Int(0, 5) == 0) sp->leftType = UIBasicSprite::AdvancedType::Invisible;
            if (rng.Int(0, 5) == 0) sp->topType = UIBasicSprite::AdvancedType::Tiled;
            w = sp;
        }
        w->SetrawPivot(static_cast<UIWidget::Pivot>(rng.Int(0, 8)));
        w->SetDimensions(rng.Int(4, 90), rng.Int(4, 70));
        w->Setdepth(rng.Int(0, 25));
        w->Setcolor({rng.Unit(), rng.Unit(), rng.Unit(), rng.Int(0, 9) == 0 ? 0.0f : 0.2f + rng.Unit() * 0.8f});
        if (rng.Int(0, 9) == 0) w->SetdrawRegion({0.1f, 0.2f, 0.8f, 0.9f});
        return w;
    }

    void Build() {
        Lcg rng;
        UIPanel* plain = MakePanel("plain", 0);
        UIPanel* turned = MakePanel("turned", 1);
        turned->generateNormals = true;
        turned->transform()->SetlocalEulerAngles({10, 20, 30});
        turned->transform()->SetlocalScale({0.5f, 2.0f, 1.0f});
        UIPanel* clipped = MakePanel("clipped", 2);
        clipped->Setclipping(UIDrawCall::Clipping::SoftClip);
        clipped->SetbaseClipRegion({10, -5, 400, 300});
        clipped->transform()->SetlocalPosition({33, -17, 0});
        panels = {plain, turned, clipped};
        for (int i = 0; i < 150; ++i) widgets.push_back(MakeWidget(panels[static_cast<size_t>(i % 3)], rng, i));
    }

    // Every draw call of every panel: its material, widget count, queue and mesh arrays.
    std::string Output() const {
        std::ostringstream out;
        for (UIPanel* p : panels) {
            Digest d;
            for (int32_t i = 0; i < p->drawCalls.size; ++i) {
                UIDrawCall* dc = p->drawCalls[i].Get();
                d.Add(dc->widgetCount);
                d.Add(dc->renderQueue());
                d.Add(dc->depthStart);
                d.Add(dc->depthEnd);
                const std::string mat = dc->baseMaterial() != nullptr ? dc->baseMaterial()->name() : "";
                for (char c : mat) d.Add(c);
                const Mesh* mesh = dc->mesh();
                if (mesh == nullptr) continue;
                d.AddAll(mesh->vertices());
                d.AddAll(mesh->uv());
                d.AddAll(mesh->colors());
                d.AddAll(mesh->normals());
                d.AddAll(mesh->tangents());
                d.AddAll(mesh->triangles());
            }
            out << p->drawCalls.size << ":" << std::hex << d.value << std::dec << " ";
        }
        return out.str();
    }

    std::vector<Ref<Texture2D>> textures;
    std::vector<UIAtlas*> atlases;
    Ref<Material> quadMat;
    std::vector<UIPanel*> panels;
    std::vector<UIWidget*> widgets;
};

TEST_F(RebuildOutputTest, EveryPathOfTheFillGivesTheRecordedMeshes) {
    Build();
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* recorded;
    };
    const Step steps[] = {
        {"first build", [] {}, "31:84069a46b4835256 24:b46626d22e82ba5 20:6f64fa58a0112332 "},
        {"colours changed (their draw calls refilled)",
         [&] {
             for (size_t i = 3; i < widgets.size(); i += 17) widgets[i]->Setcolor({0.25f, 0.5f, 0.75f, 0.5f});
         },
         "31:3cc18ee726c4a36 24:9bbd11d051449845 20:f0431ad39896935e "},
        {"moved, faded, shown and re-depthed",
         [&] {
             for (size_t i = 5; i < widgets.size(); i += 13) {
                 Transform* t = widgets[i]->cachedTransform();
                 t->SetlocalPosition(t->localPosition() + Vector3{7, -3, 0});
             }
             for (size_t i = 1; i < widgets.size(); i += 29) widgets[i]->Setalpha(0.0f);
             for (size_t i = 0; i < widgets.size(); i += 10) widgets[i]->Setalpha(1.0f);
             for (size_t i = 2; i < widgets.size(); i += 31) widgets[i]->Setdepth(widgets[i]->depth() + 3);
         },
         "28:2d6c65456f166dc 26:1ebed7ee706ccb25 19:a87c6fbfe1e7ed2e "},
        {"resized and a panel moved",
         [&] {
             for (size_t i = 4; i < widgets.size(); i += 11) widgets[i]->SetDimensions(widgets[i]->width() + 6, 30);
             panels[1]->transform()->SetlocalPosition({40, 10, 0});
         },
         "28:72effdc7dd249ef2 26:9979b25020dac0b 19:795cd92786b8602a "},
        // (The rotated panel's digest moves here: its move left its widgets' panel-space corners
        // where they were, so they kept the matrices made before it, and the rebuild makes them anew.)
        {"full rebuild",
         [&] {
             for (UIPanel* p : panels) {
                 p->SetDirty();
                 p->RebuildAllDrawCalls();
             }
         },
         "28:72effdc7dd249ef2 26:99c8e2a6b35d5dff 19:795cd92786b8602a "},
    };
    for (const Step& step : steps) {
        step.change();
        Frames(1);
        EXPECT_EQ(Output(), step.recorded) << step.what;
    }
}

}  // namespace
}  // namespace ToolkitTests
