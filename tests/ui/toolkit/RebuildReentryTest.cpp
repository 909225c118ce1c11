// A handler called from a widget's fill while its panel rebuilds every draw call, where earlier
// widgets already wait in the open draw call: it may switch the panel off, destroy it, or ask for
// the same rebuild again. Nothing reads freed memory (ASan); a panel switched off or destroyed
// leaves no draw call of its own active (the engine would draw it, beside the panel its widgets
// move to when it is destroyed); a rebuild asked for again
// draws every widget exactly once; and the panel draws its widgets again once it is back.
#include <functional>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/Mesh.h"
#include "engine/Object.h"

namespace ToolkitTests {
namespace {

// The fixture's quad with a handler called at the end of each fill, as a fill's handler is.
class HookedQuad : public QuadWidget {
public:
    std::function<void()> onFilled;

protected:
    void OnFill(BetterList<Vector3>& verts, BetterList<Vector2>& uvs, BetterList<Color>& cols) override {
        QuadWidget::OnFill(verts, uvs, cols);
        if (onFilled) {
            const std::function<void()> call = onFilled;
            call();
        }
    }
};

class RebuildReentryTest : public ToolkitFixture {
public:
    // Panel p holds four quads on materials A A B A (three draw calls); panel q, beside it, holds
    // one, so that p's leaving does not empty the draw-call pool.
    void Build() {
        a = Atlas("A");
        b = Atlas("B");
        p = MakePanel("p");
        q = MakePanel("q", 1);
        // Held, so that p can be asked whether it lives once destroyed.
        held = Ref<UIPanel>(p);
        for (int32_t i = 0; i < 4; ++i) {
            auto go = Node("w" + std::to_string(i), p->gameObject());
            keep.push_back(go);
            auto* w = go->AddComponent<HookedQuad>();
            w->mat = i == 2 ? b : a;
            w->Setdepth(i + 1);
            w->Setwidth(8);
            w->Setheight(8);
            go->transform()->SetlocalPosition({20.0f * static_cast<float>(i), 0, 0});
            quads.push_back(w);
        }
        other = MakeQuad(q, "q0", 1, a.Get());
        Frames(2);
    }

    // Every vertex p's draw calls hold, in draw order.
    std::vector<Vector3> DrawnByP() const {
        std::vector<Vector3> out;
        for (int32_t i = 0; i < p->drawCalls.size; ++i) {
            const Mesh* m = p->drawCalls.buffer[static_cast<size_t>(i)]->mesh();
            if (m == nullptr) continue;
            out.insert(out.end(), m->vertices().begin(), m->vertices().end());
        }
        return out;
    }

    // The draw calls active in the pool that no live, enabled panel holds: the engine draws them
    // though nothing shows them.
    static int32_t Orphans(const std::vector<UIPanel*>& panels) {
        int32_t orphans = 0;
        const BetterList<Ref<UIDrawCall>>& active = UIDrawCall::activeList();
        for (int32_t i = 0; i < active.size; ++i) {
            const UIDrawCall* dc = active.buffer[static_cast<size_t>(i)].Get();
            if (!IsAlive(dc) || dc->gameObject() == nullptr || !dc->gameObject()->activeInHierarchy()) continue;
            bool held = false;
            for (UIPanel* panel : panels) {
                if (!IsAlive(panel) || !panel->isActiveAndEnabled()) continue;
                for (int32_t k = 0; k < panel->drawCalls.size; ++k)
                    held = held || panel->drawCalls.buffer[static_cast<size_t>(k)].Get() == dc;
            }
            if (!held) ++orphans;
        }
        return orphans;
    }

    void Rebuild() {
        p->SetDirty();
        p->RebuildAllDrawCalls();
        p->Refresh();
    }

    Ref<Material> a, b;
    UIPanel* p = nullptr;
    UIPanel* q = nullptr;
    Ref<UIPanel> held;
    QuadWidget* other = nullptr;
    std::vector<HookedQuad*> quads;
};

TEST_F(RebuildReentryTest, AHandlerOfAFillMayStopDestroyOrRestartThePanelsRebuild) {
    struct Case {
        const char* what;
        std::function<void(RebuildReentryTest&)> handler;
        // Whether p is gone for good afterwards (else it is switched back on, when off).
        bool gone;
    };
    const Case cases[] = {
        {"switches the panel off", [](RebuildReentryTest& t) { t.p->Setenabled(false); }, false},
        {"deactivates the panel's object", [](RebuildReentryTest& t) { t.p->gameObject()->SetActive(false); }, false},
        {"destroys the panel", [](RebuildReentryTest& t) { Object::DestroyImmediate(t.p); }, true},
        {"destroys the panel's object", [](RebuildReentryTest& t) { Object::DestroyImmediate(t.p->gameObject()); },
         true},
        // The scripts reach a widget's draw call (UIWidget.drawCall): the first quad's is the open one.
        {"destroys the open draw call",
         [](RebuildReentryTest& t) { Object::DestroyImmediate(t.quads[0]->drawCall.Get()); }, false},
        {"destroys the open draw call's object",
         [](RebuildReentryTest& t) { Object::DestroyImmediate(t.quads[0]->drawCall->gameObject()); }, false},
        {"asks for the same rebuild again", [](RebuildReentryTest& t) { t.p->Refresh(); }, false},
        {"asks for every draw call again", [](RebuildReentryTest& t) { t.p->RebuildAllDrawCalls(); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Build();
        const std::vector<Vector3> before = DrawnByP();
        ASSERT_EQ(before.size(), 16u);
        // The third quad is filled after the first two closed their draw call and opened none yet
        // for material B; the handler runs in its first fill only.
        bool once = true;
        quads[2]->onFilled = [this, &k, &once] {
            if (!once) return;
            once = false;
            k.handler(*this);
        };
        Rebuild();
        EXPECT_FALSE(once) << "the handler ran";
        EXPECT_EQ(Orphans({p, q}), 0) << "right after the rebuild";
        if (IsAlive(p) && p->isActiveAndEnabled()) {
            EXPECT_EQ(DrawnByP(), before) << "right after the rebuild";
        }
        Frames(1);
        EXPECT_EQ(Orphans({p, q}), 0) << "after a frame";
        if (!k.gone) {
            p->gameObject()->SetActive(true);
            p->Setenabled(true);
            Frames(1);
            EXPECT_EQ(DrawnByP(), before) << "once the panel is back";
            EXPECT_EQ(Orphans({p, q}), 0) << "once the panel is back";
        }
        Player::Instance().Reset();
        quads.clear();
        keep.clear();
        held = Ref<UIPanel>();
        UIDrawCall::ReleaseAll();
    }
}

}  // namespace
}  // namespace ToolkitTests
