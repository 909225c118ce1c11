// What a panel's draw calls hand their meshes after refills of every kind. Each mesh must hold
// exactly the quads of its widgets, in depth order, placed in the panel (worked out here by hand
// from where each widget stands), with their texture coordinates and colours and nothing left from
// an earlier fill; a full rebuild must give the same. Then handlers called from a fill during a
// full rebuild that destroy or change widgets already written into the open draw call, and a
// pooled draw call that must not keep a widget's geometry. Last, the draw calls and materials a
// rebuild takes back from the last one: after any change between rebuilds, or made by a handler
// during one, they must be what draw calls made anew give.
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace ToolkitTests {
namespace {

// A row of `quads` quads of 8 by 8, 10 apart, from the widget's origin; texture coordinates name
// the quad and the corner. `onFilled` is called at the end of each fill, as a fill's handler is.
class StripWidget : public UIWidget {
public:
    Ref<Material> mat;
    int32_t quads = 1;
    std::function<void()> onFilled;
    Material* material() const override { return mat.Get(); }
    // As the toolkit's own widgets do: it leaves its panel and finds its draw call again.
    void Setmaterial(Material* m) override {
        RemoveFromPanel();
        mat = Ref<Material>(m);
        MarkAsChanged();
    }

protected:
    void OnFill(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<Color>& cols) override {
        for (int32_t k = 0; k < quads; ++k) {
            const float x = 10.0f * static_cast<float>(k);
            verts.Add({x, 0, 0});
            verts.Add({x, 8, 0});
            verts.Add({x + 8, 8, 0});
            verts.Add({x + 8, 0, 0});
            Color c = color();
            c.a = finalAlpha;
            for (int i = 0; i < 4; ++i) {
                uvs.Add({static_cast<float>(k), static_cast<float>(i)});
                cols.Add(c);
            }
        }
        if (onFilled) {
            const std::function<void()> call = onFilled;
            call();
        }
    }
};

// One draw call's arrays.
struct MeshArrays {
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;
    bool operator==(const MeshArrays&) const = default;
};

class DrawCallMeshTest : public ToolkitFixture {
public:
    // Six strips at depths 1 to 6 on materials A A A B B A (batches 1-3, 4-5, 6), drawing 1, 2, 1,
    // 1, 3 and 1 quads, 100 apart.
    void Build(bool normals = false) {
        a = Atlas("A");
        b = Atlas("B");
        p = MakePanel("p");
        p->generateNormals = normals;
        const int32_t quads[] = {1, 2, 1, 1, 3, 1};
        for (int32_t i = 0; i < 6; ++i) {
            auto go = Node("s" + std::to_string(i), p->gameObject());
            keep.push_back(go);
            auto* s = go->AddComponent<StripWidget>();
            s->mat = i == 3 || i == 4 ? b : a;
            s->quads = quads[i];
            s->Setdepth(i + 1);
            go->transform()->SetlocalPosition({100.0f * static_cast<float>(i), 5.0f * static_cast<float>(i), 0});
            strips.push_back(s);
            held.push_back(Ref<UIWidget>(s));
        }
        Frames(2);
    }

    // The batches the strips make, by hand: runs of strips next in depth on one material, of those
    // alive, enabled, not faded out and drawing any quad.
    std::vector<MeshArrays> Expected() const {
        std::vector<MeshArrays> out;
        const Material* last = nullptr;
        for (StripWidget* s : strips) {
            if (!IsAlive(s) || !s->isActiveAndEnabled() || s->alpha() <= 0.001f || s->quads == 0) continue;
            if (out.empty() || s->mat.Get() != last) out.emplace_back();
            last = s->mat.Get();
            const Vector3 at = s->transform()->localPosition();
            Color c = s->color();
            c.a = s->alpha();
            for (int32_t k = 0; k < s->quads; ++k) {
                const float x = at.x + 10.0f * static_cast<float>(k), y = at.y;
                for (const Vector3& v :
                     {Vector3{x, y, 0}, Vector3{x, y + 8, 0}, Vector3{x + 8, y + 8, 0}, Vector3{x + 8, y, 0}})
                    out.back().verts.push_back(v);
                for (int i = 0; i < 4; ++i) {
                    out.back().uvs.push_back({static_cast<float>(k), static_cast<float>(i)});
                    out.back().cols.push_back(c);
                }
            }
        }
        return out;
    }

    // What the panel's draw calls hold, checking on the way that every mesh is whole: its index
    // list covers its quads, and it has normals and tangents for every vertex when the panel
    // makes them.
    std::vector<MeshArrays> Drawn() const {
        std::vector<MeshArrays> out;
        for (int32_t i = 0; i < p->drawCalls.size; ++i) {
            const Mesh* m = p->drawCalls.buffer[static_cast<size_t>(i)]->mesh();
            if (m == nullptr) {
                ADD_FAILURE() << "draw call " << i << " has no mesh";
                continue;
            }
            out.push_back({m->vertices(), m->uv(), m->colors()});
            EXPECT_EQ(m->triangles().size(), m->vertices().size() / 4 * 6) << "draw call " << i;
            if (p->generateNormals) {
                EXPECT_EQ(m->normals().size(), m->vertices().size()) << "draw call " << i;
                EXPECT_EQ(m->tangents().size(), m->vertices().size()) << "draw call " << i;
            }
        }
        return out;
    }

    void Rebuild() {
        p->SetDirty();
        p->RebuildAllDrawCalls();
        p->Refresh();
    }

    // A full rebuild in which `handler` runs once, from strip 4's fill: strips 0-2 closed their
    // draw call and strip 3 opened the next. The strips' handlers are dropped after it.
    void RebuildCallingFromAFill(const std::function<void()>& handler) {
        bool once = true;
        strips[4]->onFilled = [&handler, &once] {
            if (!once) return;
            once = false;
            handler();
        };
        Rebuild();
        for (StripWidget* s : strips) {
            if (IsAlive(s)) s->onFilled = nullptr;
        }
    }

    void Reset() {
        Player::Instance().Reset();
        strips.clear();
        held.clear();
        keep.clear();
        UIDrawCall::ReleaseAll();
    }

    Ref<Material> a, b;
    UIPanel* p = nullptr;
    std::vector<StripWidget*> strips;
    std::vector<Ref<UIWidget>> held;
    std::vector<Ref<Texture2D>> keepTextures;
    std::vector<Ref<UIDrawCall>> before;
    std::vector<Ref<Material>> beforeMats;
    std::vector<Ref<Material>> others;
};

TEST_F(DrawCallMeshTest, EachRefillGivesTheMeshesExactlyTheirWidgetsQuads) {
    struct Case {
        const char* what;
        bool normals;
        std::function<void(DrawCallMeshTest&)> change;
    };
    const Case cases[] = {
        {"nothing changed", false, [](DrawCallMeshTest&) {}},
        {"the colour of one widget inside a draw call of three", false,
         [](DrawCallMeshTest& t) {
             t.strips[1]->Setcolor({1, 0, 0, 1});
         }},
        {"the same with normals", true,
         [](DrawCallMeshTest& t) {
             t.strips[1]->Setcolor({1, 0, 0, 1});
         }},
        {"a widget draws more quads", false,
         [](DrawCallMeshTest& t) {
             t.strips[0]->quads = 3;
             t.strips[0]->MarkAsChanged();
         }},
        {"a widget draws fewer quads", true,
         [](DrawCallMeshTest& t) {
             t.strips[4]->quads = 1;
             t.strips[4]->MarkAsChanged();
         }},
        {"a widget draws none", false,
         [](DrawCallMeshTest& t) {
             t.strips[1]->quads = 0;
             t.strips[1]->MarkAsChanged();
         }},
        {"a widget moves to the next draw call", false,
         [](DrawCallMeshTest& t) { t.strips[2]->Setmaterial(t.b.Get()); }},
        {"a widget splits its draw call", false, [](DrawCallMeshTest& t) { t.strips[1]->Setmaterial(t.b.Get()); }},
        {"a widget moves", true,
         [](DrawCallMeshTest& t) {
             t.strips[3]->transform()->SetlocalPosition({-40, 70, 0});
         }},
        {"a widget fades out", false, [](DrawCallMeshTest& t) { t.strips[4]->Setalpha(0.0f); }},
        {"a widget is destroyed", false,
         [](DrawCallMeshTest& t) { Object::DestroyImmediate(t.strips[2]->gameObject()); }},
        {"the one widget of a draw call is destroyed", false,
         [](DrawCallMeshTest& t) { Object::DestroyImmediate(t.strips[5]->gameObject()); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Build(k.normals);
        ASSERT_EQ(Drawn(), Expected());
        k.change(*this);
        Frames(1);
        EXPECT_EQ(Drawn(), Expected()) << "after the frame";
        Rebuild();
        EXPECT_EQ(Drawn(), Expected()) << "after a full rebuild";
        Reset();
    }
}

// A handler called from a fill during a full rebuild, while earlier widgets wait in the open draw
// call for their copy into the mesh: whatever it destroys or changes, nothing reads freed memory
// (ASan), the rebuild draws what the widgets are once the handler ran (nothing of a destroyed
// one, a refilled one as it is now), and so does every frame after.
TEST_F(DrawCallMeshTest, HandlersOfAFillDuringAFullRebuildMayDestroyAndChangeWaitingWidgets) {
    struct Case {
        const char* what;
        std::function<void(DrawCallMeshTest&)> handler;
    };
    const Case cases[] = {
        {"destroys a widget written before",
         [](DrawCallMeshTest& t) { Object::DestroyImmediate(t.strips[1]->gameObject()); }},
        {"destroys every widget written before",
         [](DrawCallMeshTest& t) {
             for (int i = 0; i < 3; ++i) Object::DestroyImmediate(t.strips[static_cast<size_t>(i)]->gameObject());
         }},
        {"destroys its own widget", [](DrawCallMeshTest& t) { Object::DestroyImmediate(t.strips[4]->gameObject()); }},
        {"destroys a widget after it",
         [](DrawCallMeshTest& t) { Object::DestroyImmediate(t.strips[5]->gameObject()); }},
        {"disables a widget written before", [](DrawCallMeshTest& t) { t.strips[0]->Setenabled(false); }},
        {"refills a widget written before with more quads",
         [](DrawCallMeshTest& t) {
             t.strips[3]->quads = 5;
             t.strips[3]->MarkAsChanged();
             t.strips[3]->UpdateGeometry(Time::frameCount());
         }},
        {"disables the panel", [](DrawCallMeshTest& t) { t.p->Setenabled(false); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Build();
        RebuildCallingFromAFill([this, &k] { k.handler(*this); });
        if (p->enabled()) {
            EXPECT_EQ(Drawn(), Expected()) << "right after the rebuild the handler changed";
        } else {
            p->Setenabled(true);
        }
        Frames(1);
        EXPECT_EQ(Drawn(), Expected());
        Rebuild();
        EXPECT_EQ(Drawn(), Expected()) << "after a full rebuild";
        Reset();
    }
}

// The bounds a draw call gives its mesh are, bit for bit, those the mesh works out from its own
// vertices, wherever the widgets stand: not a number, infinite or negative zero first, in the
// middle or last, and through a panel that turns and scales its widgets.
// A draw call's lists and its mesh trade their storage at every refill: over refills whose sizes
// go up and down (and to nothing and back), each mesh must hold its widgets' quads and no more,
// whichever storage it was given, after a frame's refill and after a full rebuild alike.
TEST_F(DrawCallMeshTest, RefillsOfChangingSizesGiveEachMeshItsQuadsAndNoMore) {
    struct Case {
        const char* what;
        int32_t strip;
        std::vector<int32_t> quads;
        bool normals;
    };
    const Case cases[] = {
        {"growing then shrinking, in a draw call of three", 1, {4, 9, 1, 6, 2, 2, 12}, false},
        {"the same with normals", 1, {4, 9, 1, 6, 2, 2, 12}, true},
        {"the one widget of a draw call, to nothing and back", 5, {3, 0, 5, 0, 0, 1, 7}, false},
        {"the last of a draw call of two, by one quad at a time", 4, {4, 5, 4, 3, 4, 5, 6}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Build(k.normals);
        for (size_t i = 0; i < k.quads.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i) + ": " + std::to_string(k.quads[i]) + " quads");
            strips[static_cast<size_t>(k.strip)]->quads = k.quads[i];
            strips[static_cast<size_t>(k.strip)]->MarkAsChanged();
            // Frames and full rebuilds in turns, so that each takes the storage the other left.
            if (i % 2 == 0) {
                Frames(1);
            } else {
                Rebuild();
            }
            EXPECT_EQ(Drawn(), Expected());
            // And a colour change of another widget in the first draw call, refilled on its own.
            strips[0]->Setcolor(i % 2 == 0 ? Color{0, 1, 0, 1} : Color{1, 1, 1, 1});
            Frames(1);
            EXPECT_EQ(Drawn(), Expected()) << "after a colour change";
        }
        Reset();
    }
}

TEST_F(DrawCallMeshTest, TheMeshBoundsAreWhatTheMeshWorksOutFromItsVertices) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vector3 first, middle, last;
        bool turned;
    };
    const Case cases[] = {
        {"plain", {0, 0, 0}, {100, 5, 0}, {-30, -70, 0}, false},
        {"turned and scaled", {0, 0, 0}, {100, 5, 0}, {-30, -70, 0}, true},
        {"not a number first", {nan, 0, 0}, {100, nan, 0}, {-30, -70, 0}, false},
        {"infinite in the middle", {0, 0, 0}, {inf, -inf, 0}, {-30, -70, 0}, true},
        {"not a number last", {0, 0, 0}, {100, 5, 0}, {nan, nan, nan}, false},
        {"negative zero", {-0.0f, -0.0f, -0.0f}, {0, 0, 0}, {-0.0f, 0, -0.0f}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Build();
        if (k.turned) {
            p->transform()->SetlocalEulerAngles({10, 20, 30});
            p->transform()->SetlocalScale({2, -1, 0.5f});
        }
        strips[0]->transform()->SetlocalPosition(k.first);
        strips[1]->transform()->SetlocalPosition(k.middle);
        strips[2]->transform()->SetlocalPosition(k.last);
        Frames(1);
        Rebuild();
        ASSERT_GE(p->drawCalls.size, 1);
        for (int32_t i = 0; i < p->drawCalls.size; ++i) {
            const Mesh* m = p->drawCalls.buffer[static_cast<size_t>(i)]->mesh();
            ASSERT_NE(m, nullptr);
            Mesh own;
            own.Setvertices(m->vertices());
            own.RecalculateBounds();
            const Bounds got = m->bounds(), want = own.bounds();
            EXPECT_EQ(std::memcmp(&got, &want, sizeof(Bounds)), 0) << "draw call " << i;
        }
        Reset();
    }
}

// What a camera and the scripts can read of one draw call (after the camera's own call), its
// object, material, renderer and mesh, without the identity of any of them but the widgets'
// shared resources.
struct DrawCallState {
    std::string objectName;
    int32_t layer = 0;
    bool active = false;
    int32_t queue = 0, finalQueue = 0, sortingOrder = 0, widgets = 0, depthStart = 0, depthEnd = 0;
    const Material* base = nullptr;
    const Texture* texture = nullptr;
    const Shader* shader = nullptr;
    const Texture2D* clipTexture = nullptr;
    bool clipped = false;
    bool managed = false;
    // The dynamic material.
    bool hasMaterial = false;
    std::string matName, matShaderName;
    const Shader* matShader = nullptr;
    int32_t matQueue = 0;
    std::vector<std::string> keywords;
    std::map<std::string, float> floats;
    std::map<std::string, Vector4> vectors;
    std::map<std::string, const Texture*> textures;
    Color colour;
    Vector2 offset, scale;
    HideFlags hideFlags{};
    // The renderer shows exactly the dynamic material.
    size_t shown = 0;
    bool showsMaterial = false;
    MeshArrays mesh;
    size_t indices = 0;
    bool operator==(const DrawCallState&) const = default;
};

std::vector<DrawCallState> StateOf(UIPanel* panel) {
    std::vector<DrawCallState> out;
    for (int32_t i = 0; i < panel->drawCalls.size; ++i) {
        UIDrawCall* dc = panel->drawCalls.buffer[static_cast<size_t>(i)].Get();
        dc->OnWillRenderObject();
        DrawCallState s;
        s.objectName = dc->gameObject()->name();
        s.layer = dc->gameObject()->layer();
        s.active = dc->gameObject()->activeSelf();
        s.queue = dc->renderQueue() - panel->startingRenderQueue;
        s.finalQueue = dc->finalRenderQueue() - panel->startingRenderQueue;
        s.sortingOrder = dc->sortingOrder();
        s.widgets = dc->widgetCount;
        s.depthStart = dc->depthStart;
        s.depthEnd = dc->depthEnd;
        s.base = dc->baseMaterial();
        s.texture = dc->mainTexture();
        s.shader = dc->shader();
        s.clipTexture = dc->clipTexture.Get();
        s.clipped = dc->isClipped();
        s.managed = dc->manager.get().Get() == panel && dc->panel.get().Get() == panel;
        if (const Material* m = dc->dynamicMaterial(); IsAlive(m)) {
            s.hasMaterial = true;
            s.matName = m->name();
            s.matShaderName = m->shaderName();
            s.matShader = m->shader();
            s.matQueue = m->renderQueue() - panel->startingRenderQueue;
            s.keywords = m->shaderKeywords();
            s.floats = m->floats();
            s.vectors = m->vectors();
            for (const auto& [slot, tex] : m->textures()) s.textures[slot] = tex.Get();
            s.colour = m->color();
            s.offset = m->mainTextureOffset();
            s.scale = m->mainTextureScale();
            s.hideFlags = m->hideFlags();
        }
        if (const auto* r = dc->gameObject()->GetComponent<MeshRenderer>()) {
            s.shown = r->sharedMaterials().size();
            s.showsMaterial = s.shown == 1 && r->sharedMaterials().front().Get() == dc->dynamicMaterial();
        }
        if (const Mesh* m = dc->mesh()) {
            s.mesh = {m->vertices(), m->uv(), m->colors()};
            s.indices = m->triangles().size();
        }
        out.push_back(std::move(s));
    }
    return out;
}

// Every draw call in the pool is switched off and holds no material.
void ExpectPoolSwitchedOff() {
    const BetterList<Ref<UIDrawCall>>& pool = UIDrawCall::inactiveList();
    for (int32_t i = 0; i < pool.size; ++i) {
        const UIDrawCall* dc = pool.buffer[static_cast<size_t>(i)].Get();
        if (!IsAlive(dc) || dc->gameObject() == nullptr) continue;
        EXPECT_FALSE(dc->gameObject()->activeSelf()) << "pooled draw call " << i;
        EXPECT_EQ(dc->dynamicMaterial(), nullptr) << "pooled draw call " << i;
    }
}

class DrawCallReuseTest : public DrawCallMeshTest {
public:
    // What the panel's draw calls are once the pool is emptied and they are made anew.
    std::vector<DrawCallState> Anew() {
        p->Setenabled(false);
        UIDrawCall::ReleaseAll();
        p->Setenabled(true);
        Rebuild();
        return StateOf(p);
    }

    // The panel's draw calls as they are are what new ones are, the pool holds only
    // switched-off draw calls, and the active list holds the panel's draw calls, each once (the
    // only panel there is; a draw call whose object a script destroyed stays there, dead, until
    // the pool is released).
    void ExpectAsMadeAnew() {
        const std::vector<DrawCallState> taken = StateOf(p);
        ExpectPoolSwitchedOff();
        std::vector<const UIDrawCall*> active, held;
        for (int32_t i = 0; i < UIDrawCall::activeList().size; ++i) {
            const UIDrawCall* dc = UIDrawCall::activeList().buffer[static_cast<size_t>(i)].Get();
            if (IsAlive(dc)) active.push_back(dc);
        }
        for (int32_t i = 0; i < p->drawCalls.size; ++i)
            held.push_back(p->drawCalls.buffer[static_cast<size_t>(i)].Get());
        std::sort(active.begin(), active.end());
        std::sort(held.begin(), held.end());
        EXPECT_EQ(active, held) << "the active list";
        const std::vector<DrawCallState> made = Anew();
        ASSERT_EQ(taken.size(), made.size());
        for (size_t i = 0; i < made.size(); ++i) EXPECT_TRUE(taken[i] == made[i]) << "draw call " << i;
    }
};

// Whatever changed between two rebuilds, the draw calls the second one takes back from the first
// are what new ones are, to the camera and the scripts; those it no longer needs go back to the
// pool switched off.
TEST_F(DrawCallReuseTest, ARebuildsDrawCallsAreWhatNewOnesWouldBe) {
    struct Case {
        const char* what;
        std::function<void(DrawCallReuseTest&)> before, change;
    };
    const auto none = [](DrawCallReuseTest&) {};
    const auto softClip = [](DrawCallReuseTest& t) {
        t.p->Setclipping(UIDrawCall::Clipping::SoftClip);
        t.p->SetbaseClipRegion({0, 0, 400, 300});
    };
    const Case cases[] = {
        {"nothing", none, none},
        {"a material's colour, numbers and keywords", none,
         [](DrawCallReuseTest& t) {
             t.a->Setcolor({0.5f, 0.25f, 1, 1});
             t.a->SetFloat("_Cutoff", 0.3f);
             t.a->EnableKeyword("SOFT");
             t.b->SetVector("_Extra", {1, 2, 3, 4});
         }},
        {"a material's name", none, [](DrawCallReuseTest& t) { t.a->Setname("renamed atlas material"); }},
        {"a material's shader", none,
         [](DrawCallReuseTest& t) { t.b->Setshader(Shader::Add("Unlit/Transparent Colored Extra")); }},
        {"a material's texture", none,
         [](DrawCallReuseTest& t) {
             auto tex = MakeRef<Texture2D>("other", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));
             t.keepTextures.push_back(tex);
             t.a->SetmainTexture(tex);
         }},
        {"a material's queue and texture placement", none,
         [](DrawCallReuseTest& t) {
             t.a->SetrenderQueue(2500);
             t.a->SetmainTextureOffset({0.5f, 0.25f});
         }},
        {"a material's other texture slot, texture scale and hide flags", none,
         [](DrawCallReuseTest& t) {
             auto tex = MakeRef<Texture2D>("mask", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));
             t.keepTextures.push_back(tex);
             t.b->SetTexture("_Mask", tex);
             t.a->SetmainTextureScale({2, 0.5f});
             t.a->SethideFlags(HideFlags::DontSave);
         }},
        {"a material's keyword taken off", [](DrawCallReuseTest& t) { t.a->EnableKeyword("SOFT"); },
         [](DrawCallReuseTest& t) { t.a->DisableKeyword("SOFT"); }},
        {"a script changed a draw call's base material", none,
         [](DrawCallReuseTest& t) { t.p->drawCalls.buffer[1]->baseMaterial()->SetFloat("_Cutoff", 0.75f); }},
        {"one widget's material, splitting a draw call", none,
         [](DrawCallReuseTest& t) { t.strips[1]->Setmaterial(t.b.Get()); }},
        {"every widget on one material: fewer draw calls", none,
         [](DrawCallReuseTest& t) {
             t.strips[3]->Setmaterial(t.a.Get());
             t.strips[4]->Setmaterial(t.a.Get());
         }},
        {"a depth, reordering the draw calls", none, [](DrawCallReuseTest& t) { t.strips[0]->Setdepth(9); }},
        {"the first strip on the other material: a draw call more, at the front", none,
         [](DrawCallReuseTest& t) { t.strips[0]->Setmaterial(t.b.Get()); }},
        {"the middle batch hidden: its draw call goes and the two beside it join", none,
         [](DrawCallReuseTest& t) {
             t.strips[3]->Setalpha(0);
             t.strips[4]->Setalpha(0);
         }},
        {"the first batch grows and the last shrinks to nothing", none,
         [](DrawCallReuseTest& t) {
             t.strips[0]->quads = 6;
             t.strips[5]->quads = 0;
             t.strips[0]->MarkAsChanged();
             t.strips[5]->MarkAsChanged();
         }},
        {"every strip on its own material: a draw call each", none,
         [](DrawCallReuseTest& t) {
             for (size_t i = 0; i < t.strips.size(); ++i) {
                 t.others.push_back(Atlas("own " + std::to_string(i)));
                 t.strips[i]->Setmaterial(t.others.back().Get());
             }
         }},
        {"a script destroyed a draw call's object", none,
         [](DrawCallReuseTest& t) { Object::DestroyImmediate(t.p->drawCalls.buffer[1]->gameObject()); }},
        {"the widgets' materials swapped: each draw call taken back for the other material", none,
         [](DrawCallReuseTest& t) {
             for (StripWidget* s : t.strips) s->Setmaterial(s->mat.Get() == t.a.Get() ? t.b.Get() : t.a.Get());
         }},
        {"the panel clips", none, softClip},
        {"the panel clips and its clip shader arrives between the rebuilds", softClip,
         [](DrawCallReuseTest&) { Shader::Add("Hidden/Unlit/Transparent Colored 1"); }},
        {"the panel's clip shader goes between the rebuilds",
         [softClip](DrawCallReuseTest& t) {
             Shader::Add("Hidden/Unlit/Transparent Colored 1");
             softClip(t);
         },
         [](DrawCallReuseTest&) { Shader::Remove("Hidden/Unlit/Transparent Colored 1"); }},
        {"the panel stops clipping", softClip,
         [](DrawCallReuseTest& t) { t.p->Setclipping(UIDrawCall::Clipping::None); }},
        {"the panel clips by a texture", none,
         [](DrawCallReuseTest& t) {
             auto tex = MakeRef<Texture2D>("mask", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));
             t.keepTextures.push_back(tex);
             t.p->Setclipping(UIDrawCall::Clipping::TextureMask);
             t.p->SetclipTexture(tex.Get());
         }},
        {"a script changed a draw call's material", none,
         [](DrawCallReuseTest& t) {
             Material* m = t.p->drawCalls.buffer[0]->dynamicMaterial();
             m->SetVector("_ClipRange0", {9, 9, 9, 9});
             m->Setcolor({0, 0, 0, 0});
             m->Setname("changed by a script");
             m->EnableKeyword("SCRIPTED");
         }},
        {"a script gave a draw call's renderer other materials", none,
         [](DrawCallReuseTest& t) {
             t.others = {Atlas("x"), Atlas("y")};
             t.p->drawCalls.buffer[1]->gameObject()->GetComponent<MeshRenderer>()->SetsharedMaterials(t.others);
         }},
        {"a script switched a draw call's object off", none,
         [](DrawCallReuseTest& t) { t.p->drawCalls.buffer[2]->gameObject()->SetActive(false); }},
        {"a script disabled a draw call", none,
         [](DrawCallReuseTest& t) { t.p->drawCalls.buffer[0]->Setenabled(false); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Build();
        k.before(*this);
        Frames(1);
        Rebuild();
        k.change(*this);
        // (A widget given another material finds its panel again in the frame.)
        Frames(1);
        Rebuild();
        ExpectAsMadeAnew();
        Reset();
        Shader::Remove("Hidden/Unlit/Transparent Colored 1");
        keepTextures.clear();
    }
}

// A rebuild where nothing changed keeps its draw calls and their materials: the same objects,
// switched on throughout, each in its place with the same material and mesh.
TEST_F(DrawCallReuseTest, AnUnchangedRebuildKeepsItsDrawCallsAndMaterials) {
    Build();
    std::vector<UIDrawCall*> calls;
    std::vector<Ref<Material>> mats;
    std::vector<const Mesh*> meshes;
    for (int32_t i = 0; i < p->drawCalls.size; ++i) {
        calls.push_back(p->drawCalls.buffer[static_cast<size_t>(i)].Get());
        mats.emplace_back(calls.back()->dynamicMaterial());
        meshes.push_back(calls.back()->mesh());
    }
    ASSERT_EQ(calls.size(), 3u);
    int32_t switches = 0;
    strips[2]->onFilled = [&] {
        for (UIDrawCall* dc : calls) switches += dc->gameObject()->activeSelf() ? 0 : 1;
    };
    Rebuild();
    EXPECT_EQ(switches, 0) << "a draw call was switched off during the rebuild";
    ASSERT_EQ(p->drawCalls.size, 3);
    for (size_t i = 0; i < calls.size(); ++i) {
        // Each draw call comes back in its place, for the widgets it drew, with its material and
        // its mesh (which keeps its size).
        EXPECT_EQ(p->drawCalls.buffer[i].Get(), calls[i]) << "draw call " << i;
        EXPECT_TRUE(IsAlive(mats[i])) << "draw call " << i;
        EXPECT_EQ(calls[i]->dynamicMaterial(), mats[i].Get()) << "draw call " << i;
        EXPECT_EQ(calls[i]->mesh(), meshes[i]) << "draw call " << i;
    }
}

// A handler of a fill during a full rebuild that empties the pool the rebuild takes its draw
// calls from, destroys or switches off a draw call waiting there, changes a material or starts a
// rebuild of its own: nothing reads freed memory (ASan), nothing is left switched on in the pool,
// and the next rebuild gives what draw calls made anew give.
TEST_F(DrawCallReuseTest, HandlersDuringARebuildMayEmptyThePoolAndChangeWhatItTakes) {
    struct Case {
        const char* what;
        std::function<void(DrawCallReuseTest&)> handler;
    };
    const Case cases[] = {
        {"empties the pool", [](DrawCallReuseTest&) { UIDrawCall::ReleaseInactive(0); }},
        {"releases every draw call", [](DrawCallReuseTest&) { UIDrawCall::ReleaseAll(); }},
        // (The pool gives the draw calls back in their order: the last is the one waiting.)
        {"destroys a waiting draw call",
         [](DrawCallReuseTest& t) { Object::DestroyImmediate(t.before.back()->gameObject()); }},
        {"switches a waiting draw call off",
         [](DrawCallReuseTest& t) { t.before.back()->gameObject()->SetActive(false); }},
        {"destroys the draw call taken back and closed",
         [](DrawCallReuseTest& t) { Object::DestroyImmediate(t.before.front()->gameObject()); }},
        {"changes a material",
         [](DrawCallReuseTest& t) {
             t.a->Setcolor({0.1f, 0.2f, 0.3f, 0.4f});
         }},
        {"destroys a material", [](DrawCallReuseTest& t) { Object::DestroyImmediate(t.b.Get()); }},
        // A script may hold a draw call's material from an earlier frame: the open draw call keeps
        // it aside for its refresh, the waiting one still has it.
        {"destroys the materials the open and the waiting draw calls had",
         [](DrawCallReuseTest& t) {
             for (size_t i = 1; i < t.beforeMats.size(); ++i) Object::DestroyImmediate(t.beforeMats[i].Get());
         }},
        {"rebuilds the panel", [](DrawCallReuseTest& t) { t.Rebuild(); }},
        {"disables the panel", [](DrawCallReuseTest& t) { t.p->Setenabled(false); }},
        {"destroys the panel", [](DrawCallReuseTest& t) { Object::DestroyImmediate(t.p); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Build();
        const Ref<UIPanel> panelHeld(p);
        before.clear();
        beforeMats.clear();
        for (int32_t i = 0; i < p->drawCalls.size; ++i) {
            before.emplace_back(p->drawCalls.buffer[static_cast<size_t>(i)]);
            beforeMats.emplace_back(before.back()->dynamicMaterial());
        }
        // One draw call was taken back and closed, the next one is open, one waits in the pool.
        RebuildCallingFromAFill([this, &k] { k.handler(*this); });
        ExpectPoolSwitchedOff();
        if (!IsAlive(p)) {
            Reset();
            continue;
        }
        if (!p->enabled()) p->Setenabled(true);
        Frames(1);
        Rebuild();
        EXPECT_EQ(Drawn(), Expected());
        ExpectAsMadeAnew();
        before.clear();
        beforeMats.clear();
        Reset();
    }
}

TEST_F(DrawCallMeshTest, APooledDrawCallKeepsNoWidgetsGeometry) {
    Build();
    UIDrawCall* dc = UIDrawCall::Create(p, a.Get(), nullptr, nullptr);
    ASSERT_TRUE(dc->AddSource(strips[0]->geometry, false));
    ASSERT_TRUE(dc->hasPendingGeometry());
    UIDrawCall::Destroy(dc);
    Object::DestroyImmediate(strips[0]->gameObject());
    UIDrawCall* again = UIDrawCall::Create(p, a.Get(), nullptr, nullptr);
    ASSERT_EQ(again, dc) << "the pool gives the same draw call back";
    EXPECT_FALSE(again->hasPendingGeometry());
}

}  // namespace
}  // namespace ToolkitTests
