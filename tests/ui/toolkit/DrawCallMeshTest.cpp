// What a panel's draw calls hand their meshes after refills of every kind. Each mesh must hold
// exactly the quads of its widgets, in depth order, placed in the panel (worked out here by hand
// from where each widget stands), with their texture coordinates and colours and nothing left from
// an earlier fill; a full rebuild must give the same. Then handlers called from a fill during a
// full rebuild that destroy or change widgets already written into the open draw call, and a
// pooled draw call that must not keep a widget's geometry.
#include <functional>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/Mesh.h"
#include "engine/Object.h"
#include "engine/Time.h"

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
        // Strip 4 is filled after strips 0-2 closed their draw call and strip 3 opened the next.
        bool once = true;
        strips[4]->onFilled = [this, &k, &once] {
            if (!once) return;
            once = false;
            k.handler(*this);
        };
        Rebuild();
        for (StripWidget* s : strips) {
            if (IsAlive(s)) s->onFilled = nullptr;
        }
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
