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
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "text/FixtureFont.h"
#include "ui/toolkit/widgets/UI2DSprite.h"
#include "ui/toolkit/widgets/UIAtlas.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/widgets/UITexture.h"
#include "ui/toolkit/core/UIToolkitLinks.h"
#include "ui/toolkit/text/UILabel.h"

namespace ToolkitTests {
namespace {

// A small fixed generator, so that the scene is the same on every machine and library.
class Lcg {
public:
    explicit Lcg(uint32_t seed = 20261220u) : m_state(seed) {}
    uint32_t Next() {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    int32_t Int(int32_t lo, int32_t hi) {
        return lo + static_cast<int32_t>(Next() % static_cast<uint32_t>(hi - lo + 1));
    }
    float Unit() { return static_cast<float>(Next() % 1001u) / 1000.0f; }

private:
    uint32_t m_state;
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
                sp->SetisCustomUV(true);
                sp->SetcustomUScale(0.5f);
                sp->SetcustomVScale(0.75f);
                sp->SetcustomUOffset(0.125f);
                sp->SetcustomVOffset(0.0625f);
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

    // A plain panel, one turned and scaled that makes normals, and a soft-clipped one.
    void MakePanels(const Vector3& turn, const Vector3& scale, float clipWidth, const Vector3& clipAt) {
        UIPanel* plain = MakePanel("plain", 0);
        UIPanel* turned = MakePanel("turned", 1);
        turned->generateNormals = true;
        turned->transform()->SetlocalEulerAngles(turn);
        turned->transform()->SetlocalScale(scale);
        UIPanel* clipped = MakePanel("clipped", 2);
        clipped->Setclipping(UIDrawCall::Clipping::SoftClip);
        clipped->SetbaseClipRegion({10, -5, clipWidth, 300});
        clipped->transform()->SetlocalPosition(clipAt);
        panels = {plain, turned, clipped};
    }

    void Build() {
        Lcg rng;
        MakePanels({10, 20, 30}, {0.5f, 2.0f, 1.0f}, 400, {33, -17, 0});
        for (int i = 0; i < 150; ++i) widgets.push_back(MakeWidget(panels[static_cast<size_t>(i % 3)], rng, i));
    }

    // Every draw call of every panel: its material, widget count, queue and mesh arrays.
    std::string Output(bool withBounds = false) const {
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
                if (withBounds) {
                    d.Add(mesh->bounds().center);
                    d.Add(mesh->bounds().extents);
                }
            }
            out << p->drawCalls.size << ":" << std::hex << d.value << std::dec << " ";
        }
        return out.str();
    }

    // What each panel hands its meshes, without the render queue (the two panels differ in it).
    static std::string Drawn(UIPanel* p) {
        Digest d;
        for (int32_t i = 0; i < p->drawCalls.size; ++i) {
            UIDrawCall* dc = p->drawCalls[i].Get();
            d.Add(dc->widgetCount);
            d.Add(dc->depthStart);
            d.Add(dc->depthEnd);
            d.Add(static_cast<bool>(dc->onRender.get()));
            for (char c : dc->baseMaterial()->name()) d.Add(c);
            if (const Mesh* mesh = dc->mesh()) {
                d.AddAll(mesh->vertices());
                d.AddAll(mesh->uv());
                d.AddAll(mesh->colors());
            }
        }
        return std::to_string(p->drawCalls.size) + ":" + std::to_string(d.value);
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

// A rebuild writes each widget into its draw call as it walks them. A handler called from the
// walk (here a sprite's post-fill handler) that changes a widget the walk has passed, or one it has
// not reached, must leave the output as the walk that batches only after every widget was
// brought up to date. The panel given a geometry handler (which runs between the two) batches
// that way; its twin without one must give the same draw calls.
TEST_F(RebuildOutputTest, AHandlerInTheRebuildWalkLeavesTheOutputOfTheTwoPassBatch) {
    using Act = std::function<void(UISprite * self, UISprite * other, UIAtlas * otherAtlas)>;
    struct Case {
        const char* what;
        Act act;
    };
    const Case cases[] = {
        {"faded out", [](UISprite*, UISprite* o, UIAtlas*) { o->Setalpha(0.0f); }},
        {"recoloured",
         [](UISprite*, UISprite* o, UIAtlas*) {
             o->Setcolor({0.5f, 0.25f, 1.0f, 0.75f});
         }},
        {"re-depthed", [](UISprite*, UISprite* o, UIAtlas*) { o->Setdepth(o->depth() + 20); }},
        {"atlas changed", [](UISprite*, UISprite* o, UIAtlas* a) { o->Setatlas(a); }},
        {"render callback set", [](UISprite*, UISprite* o, UIAtlas*) { o->SetonRender([](Material*) {}); }},
        {"deactivated", [](UISprite*, UISprite* o, UIAtlas*) { o->gameObject()->SetActive(false); }},
        {"destroyed", [](UISprite*, UISprite* o, UIAtlas*) { Object::DestroyImmediate(o->gameObject()); }},
        {"own colour changed",
         [](UISprite* self, UISprite*, UIAtlas*) {
             self->Setcolor({1, 0, 0, 0.5f});
         }},
        {"own object deactivated", [](UISprite* self, UISprite*, UIAtlas*) { self->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        for (const int victim : {2, 9}) {
            SCOPED_TRACE(std::string(c.what) + (victim == 2 ? ", a widget passed" : ", a widget ahead"));
            // Built side by side and stepped together, so that both see the same frames.
            std::vector<UIPanel*> twins;
            std::vector<std::vector<UISprite*>> sprites(2);
            bool done[2] = {false, false};
            for (int t = 0; t < 2; ++t) {
                UIPanel* p = MakePanel(t == 0 ? "two passes" : "one walk", t);
                if (t == 0) p->onGeometryUpdated = [] {};
                for (int i = 0; i < 12; ++i) {
                    auto go = Node("s" + std::to_string(i), p->gameObject());
                    keep.push_back(go);
                    go->transform()->SetlocalPosition({static_cast<float>(i * 30 - 150), 0, 0});
                    auto* sp = go->AddComponent<UISprite>();
                    sp->Setatlas(atlases[static_cast<size_t>(i / 4 % 2)]);
                    sp->SetspriteName("framed");
                    sp->SetDimensions(24, 20);
                    sp->Setdepth(i);
                    sprites[static_cast<size_t>(t)].push_back(sp);
                }
                twins.push_back(p);
            }
            Frames(1);
            for (int t = 0; t < 2; ++t) {
                UISprite* self = sprites[static_cast<size_t>(t)][6];
                UISprite* other = sprites[static_cast<size_t>(t)][static_cast<size_t>(victim)];
                self->onPostFill = [&, self, other, t](UIWidget*, int32_t, BetterList<Vector3>&, BetterList<Vector2>&,
                                                       BetterList<Color>&) {
                    if (done[t]) return;
                    done[t] = true;
                    c.act(self, other, atlases[1]);
                };
                twins[static_cast<size_t>(t)]->SetDirty();
                twins[static_cast<size_t>(t)]->RebuildAllDrawCalls();
            }
            Frames(1);
            EXPECT_TRUE(done[0] && done[1]);
            EXPECT_EQ(Drawn(twins[1]), Drawn(twins[0]));
            // And a frame later, when what the handler queued is drawn.
            Frames(1);
            EXPECT_EQ(Drawn(twins[1]), Drawn(twins[0]));
            for (UIPanel* p : twins) Object::DestroyImmediate(p->gameObject());
            keep.clear();
            Frames(1);
        }
    }
}

// Reports every panel as dragged while `dragging`.
class DragLinks : public UIToolkitLinks {
public:
    bool PanelIsDragged(UIPanel* /*panel*/) const override { return dragging; }
    bool dragging = false;
};

// What a rebuild shows, worked out in the one walk, against the batch made after the update pass:
// the same visible widgets and draw calls in every case that decides visibility (off screen with
// and without hiding, always on screen, a drag with and without culling, clipped out, faded out,
// inside a panel faded out).
TEST_F(RebuildOutputTest, TheOneWalkShowsWhatTheTwoPassBatchShows) {
    DragLinks links;
    UIToolkitLinks::Install(&links);
    struct Case {
        const char* what;
        std::function<void(UIPanel* inner, UIPanel* outer, const std::vector<UISprite*>& sprites)> set;
        // Which of the ten sprites are seen ('1').
        const char* seen;
    };
    const Case cases[] = {
        {"as built", [](UIPanel*, UIPanel*, const std::vector<UISprite*>&) {}, "0000100000"},
        {"not clipped (hidden off screen where asked)",
         [](UIPanel* in, UIPanel*, const std::vector<UISprite*>&) { in->Setclipping(UIDrawCall::Clipping::None); },
         "0101110101"},
        {"always on screen", [](UIPanel* in, UIPanel*, const std::vector<UISprite*>&) { in->alwaysOnScreen = true; },
         "1111111111"},
        {"dragged, not culling",
         [&](UIPanel* in, UIPanel*, const std::vector<UISprite*>&) {
             in->cullWhileDragging = false;
             links.dragging = true;
         },
         "1111111111"},
        {"dragged, culling",
         [&](UIPanel* in, UIPanel*, const std::vector<UISprite*>&) {
             in->cullWhileDragging = true;
             links.dragging = true;
         },
         "0000100000"},
        {"one faded out", [](UIPanel*, UIPanel*, const std::vector<UISprite*>& s) { s[4]->Setalpha(0.0f); },
         "0000000000"},
        {"outer panel faded out", [](UIPanel*, UIPanel* out, const std::vector<UISprite*>&) { out->Setalpha(0.0f); },
         "0000000000"},
        {"clip moved off most",
         [](UIPanel* in, UIPanel*, const std::vector<UISprite*>&) {
             in->SetbaseClipRegion({400, 0, 120, 100});
         },
         "0000000100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        links.dragging = false;
        std::vector<UIPanel*> twins;
        std::vector<std::vector<UISprite*>> sprites(2);
        for (int t = 0; t < 2; ++t) {
            UIPanel* outer = MakePanel(t == 0 ? "outer two passes" : "outer one walk", 2 * t);
            auto innerGo = Node("inner", outer->gameObject());
            keep.push_back(innerGo);
            UIPanel* inner = innerGo->AddComponent<UIPanel>();
            inner->Setdepth(2 * t + 1);
            inner->Setclipping(UIDrawCall::Clipping::SoftClip);
            inner->SetbaseClipRegion({0, 0, 300, 200});
            if (t == 0) inner->onGeometryUpdated = [] {};
            for (int i = 0; i < 10; ++i) {
                auto go = Node("s" + std::to_string(i), innerGo.Get());
                keep.push_back(go);
                // Inside the clip, across its edge, outside it, and off the screen.
                go->transform()->SetlocalPosition(
                    {static_cast<float>(i * 90 - 300), static_cast<float>(i % 3 * 400 - 400), 0});
                auto* sp = go->AddComponent<UISprite>();
                sp->Setatlas(atlases[0]);
                sp->SetspriteName("plain");
                sp->SetDimensions(40, 30);
                sp->Setdepth(i);
                sp->hideIfOffScreen = i % 2 == 0;
                sprites[static_cast<size_t>(t)].push_back(sp);
            }
            Frames(1);
            c.set(inner, outer, sprites[static_cast<size_t>(t)]);
            twins.push_back(inner);
        }
        for (UIPanel* p : twins) {
            p->SetDirty();
            p->RebuildAllDrawCalls();
        }
        Frames(1);
        std::string seen[2];
        for (size_t t = 0; t < 2; ++t) {
            for (UISprite* sp : sprites[t]) seen[t] += sp->isVisible() ? '1' : '0';
        }
        EXPECT_EQ(seen[1], seen[0]);
        EXPECT_EQ(seen[0], c.seen);
        EXPECT_EQ(Drawn(twins[1]), Drawn(twins[0]));
        for (UIPanel* p : twins) Object::DestroyImmediate(p->transform()->parent()->gameObject());
        keep.clear();
        Frames(1);
    }
    UIToolkitLinks::Install(nullptr);
}

// The same digests over a mix of every kind of widget a panel batches: atlas sprites and plain
// quads as above, labels over a bitmap font (with effects, several overflow modes), textures with
// a part of the texture shown, and engine sprites, some hidden when off screen and some placed off
// screen, over three panels (plain, turned with normals, clipped), for several seeds. The panels
// go through the paths that decide what is seen: a refill after colour changes, a full rebuild, a
// panel faded out and in, always-on-screen switched on and off, and widgets moved across the clip.
class MixedRebuildOutputTest : public RebuildOutputTest {
protected:
    ~MixedRebuildOutputTest() override { FeskTextScope::Reset(); }

    UIWidget* MakeMixed(UIPanel* panel, Lcg& rng, int index) {
        const int kind = rng.Int(0, 3);
        if (kind == 0) return MakeWidget(panel, rng, index);
        auto go = Node("m" + std::to_string(index), panel->gameObject());
        keep.push_back(go);
        go->transform()->SetlocalPosition(
            {static_cast<float>(rng.Int(-800, 800)), static_cast<float>(rng.Int(-450, 450)), 0});
        if (rng.Int(0, 5) == 0) go->transform()->SetlocalEulerAngles({0, 0, static_cast<float>(rng.Int(0, 359))});
        UIWidget* w = nullptr;
        if (kind == 1) {
            auto* label = go->AddComponent<UILabel>();
            label->SetbitmapFont(font.font);
            label->SetfontSize(10);
            static const char* const kTexts[] = {"Hello", "AVATAR WAVE", "a.b.c", "two\nlines here", "W"};
            label->Settext(std::string_view(kTexts[rng.Int(0, 4)]));
            label->SetoverflowMethod(static_cast<UILabel::Overflow>(rng.Int(0, 2)));
            label->SeteffectStyle(static_cast<UILabel::Effect>(rng.Int(0, 3)));
            w = label;
        } else if (kind == 2) {
            auto* t = go->AddComponent<UITexture>();
            t->SetmainTexture(textures[static_cast<size_t>(rng.Int(0, 1))].Get());
            if (rng.Int(0, 2) == 0) t->SetuvRect({0.25f, 0.125f, 0.5f, 0.75f});
            w = t;
        } else {
            auto* s = go->AddComponent<UI2DSprite>();
            s->Setsprite2D(engineSprites[static_cast<size_t>(rng.Int(0, 1))].Get());
            w = s;
        }
        w->SetrawPivot(static_cast<UIWidget::Pivot>(rng.Int(0, 8)));
        w->SetDimensions(rng.Int(4, 90), rng.Int(4, 70));
        w->Setdepth(rng.Int(0, 25));
        w->Setcolor({rng.Unit(), rng.Unit(), rng.Unit(), rng.Int(0, 9) == 0 ? 0.0f : 0.2f + rng.Unit() * 0.8f});
        w->hideIfOffScreen = rng.Int(0, 2) == 0;
        return w;
    }

    void BuildMixed(uint32_t seed) {
        engineSprites = {Sprite::Create(textures[0].Get(), Rect(0, 0, 64, 32)),
                         Sprite::Create(textures[1].Get(), Rect(60, 0, 40, 40), Rect(64, 0, 20, 30), {10, 4})};
        Lcg rng(seed);
        MakePanels({0, 0, 15}, {0.75f, 1.5f, 1.0f}, 500, {0, 0, 0});
        for (int i = 0; i < 90; ++i) widgets.push_back(MakeMixed(panels[static_cast<size_t>(i % 3)], rng, i));
    }

    FixtureFont font;
    std::vector<Ref<Sprite>> engineSprites;
};

TEST_F(MixedRebuildOutputTest, EverySeedGivesTheRecordedMeshes) {
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"first build", [] {}},
        {"colours changed (their draw calls refilled)",
         [&] {
             for (size_t i = 2; i < widgets.size(); i += 7) widgets[i]->Setcolor({0.75f, 0.5f, 0.25f, 0.625f});
         }},
        {"full rebuild",
         [&] {
             for (UIPanel* p : panels) {
                 p->SetDirty();
                 p->RebuildAllDrawCalls();
             }
         }},
        {"moved across the clip and the screen's edge",
         [&] {
             for (size_t i = 1; i < widgets.size(); i += 4) {
                 Transform* t = widgets[i]->cachedTransform();
                 t->SetlocalPosition(t->localPosition() + Vector3{260, -130, 0});
             }
         }},
        {"clipped panel faded out", [&] { panels[2]->Setalpha(0.0f); }},
        {"clipped panel faded in, always on screen",
         [&] {
             panels[2]->Setalpha(1.0f);
             panels[2]->alwaysOnScreen = true;
             panels[0]->alwaysOnScreen = true;
             panels[2]->SetDirty();
         }},
        {"always on screen off again",
         [&] {
             panels[2]->alwaysOnScreen = false;
             panels[0]->alwaysOnScreen = false;
             for (UIPanel* p : panels) p->SetDirty();
         }},
    };
    // Recorded per seed and step.
    const std::vector<std::vector<const char*>> recorded = {
        {"15:3b541a48fd0ea86d 14:bd04ece7093daf12 6:efacaa50d4c7ad49 ",
         "15:cd00d2019ba52795 14:a475235a65296cfa 6:2df168a3e8045819 ",
         "15:cd00d2019ba52795 14:a475235a65296cfa 6:2df168a3e8045819 ",
         "15:252c57d737734ec0 14:a17a73302b8b5fee 4:39eeb3dd18914e02 ",
         "15:252c57d737734ec0 14:a17a73302b8b5fee 0:14650fb0739d0383 ",
         "15:252c57d737734ec0 14:a17a73302b8b5fee 12:779463753f778f1f ",
         "15:252c57d737734ec0 14:a17a73302b8b5fee 4:476bbd706065dc14 "},
        {"13:482938c6c8287452 13:f3ac44da4b1139a7 4:ea771d05a44d6335 ",
         "13:e32bf8651bb579ba 13:9ad9db9d0658e867 4:ea771d05a44d6335 ",
         "13:e32bf8651bb579ba 13:9ad9db9d0658e867 4:ea771d05a44d6335 ",
         "13:2004ddcfcfbc4be3 13:17bae586e7907bf4 2:73381708e884a2d0 ",
         "13:2004ddcfcfbc4be3 13:17bae586e7907bf4 0:14650fb0739d0383 ",
         "13:2004ddcfcfbc4be3 13:17bae586e7907bf4 17:12dcfc4ea78a2ac3 ",
         "13:2004ddcfcfbc4be3 13:17bae586e7907bf4 3:3f3bea857c1625c2 "},
        {"16:9e784e71413bddf 10:5cc63f4541902ddf 1:1e541a3021ebad65 ",
         "16:94ab8a7cc8848df 10:a66f3bda92130a5 1:1e541a3021ebad65 ",
         "16:94ab8a7cc8848df 10:8bb869b01b3d4d1e 1:1e541a3021ebad65 ",
         "16:55581c5ff07986ac 10:738489ff6f386c2 1:dd4b5103e462199d ",
         "16:55581c5ff07986ac 10:738489ff6f386c2 0:14650fb0739d0383 ",
         "16:55581c5ff07986ac 10:738489ff6f386c2 15:c44fb3ff5a2e4ed7 ",
         "16:55581c5ff07986ac 10:738489ff6f386c2 1:8e58e96908719632 "},
    };
    const uint32_t seeds[] = {7u, 4242u, 20261220u};
    for (size_t s = 0; s < 3; ++s) {
        BuildMixed(seeds[s]);
        for (size_t k = 0; k < std::size(steps); ++k) {
            steps[k].change();
            Frames(1);
            EXPECT_EQ(Output(true), recorded[s][k]) << "seed " << seeds[s] << ": " << steps[k].what;
        }
        keep.clear();
        panels.clear();
        widgets.clear();
        Frames(1);
    }
}

}  // namespace
}  // namespace ToolkitTests
