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
#include "engine/render/Mesh.h"
#include "engine/core/Object.h"

namespace ToolkitTests {
namespace {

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

// A panel large enough that its passes ask for the memory of the widgets a few steps ahead of the
// one they are at (UIPanel::kPrefetchFrom): a handler of one widget's fill destroys, empties,
// switches off or grows the widgets right after it, whose memory the walk may have asked for
// already; and between rebuilds widgets go (some after the panel queued them) and come. Nothing
// reads freed memory (ASan), and the panel draws every widget left, each as often as it fills.
class LargePanelRebuildTest : public ToolkitFixture {
public:
    static constexpr int32_t kCount = UIPanel::kPrefetchFrom + 40;
    // The widget whose first fill runs the handler, and how many after it the handler reaches.
    static constexpr int32_t kAt = UIPanel::kPrefetchFrom / 2;
    static constexpr int32_t kAhead = 12;

    void Build() {
        a = Atlas("A");
        p = MakePanel("p");
        for (int32_t i = 0; i < kCount; ++i) Add(i);
        Frames(2);
    }
    HookedQuad* Add(int32_t i) {
        auto go = Node("w" + std::to_string(i), p->gameObject());
        keep.push_back(go);
        auto* w = go->AddComponent<HookedQuad>();
        w->mat = a;
        w->Setdepth(i + 1);
        w->Setwidth(4);
        w->Setheight(4);
        go->transform()->SetlocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
        quads.push_back(w);
        return w;
    }
    // The quads p's draw calls hold.
    size_t DrawnQuads() const {
        size_t n = 0;
        for (int32_t i = 0; i < p->drawCalls.size; ++i) {
            const Mesh* m = p->drawCalls.buffer[static_cast<size_t>(i)]->mesh();
            if (m != nullptr) n += m->vertices().size() / 4;
        }
        return n;
    }
    void Rebuild() {
        p->SetDirty();
        p->RebuildAllDrawCalls();
        p->Refresh();
    }
    void TearDownScene() {
        Player::Instance().Reset();
        quads.clear();
        keep.clear();
        UIDrawCall::ReleaseAll();
    }

    Ref<Material> a;
    UIPanel* p = nullptr;
    std::vector<HookedQuad*> quads;
};

TEST_F(LargePanelRebuildTest, AHandlerMayDestroyEmptySwitchOffOrGrowTheWidgetsAheadOfTheWalk) {
    struct Case {
        const char* what;
        // Done to each of the kAhead widgets after the one whose fill runs the handler.
        std::function<void(LargePanelRebuildTest&, HookedQuad*)> ahead;
        // The quads p draws afterwards.
        size_t drawn;
    };
    constexpr size_t kAll = kCount;
    const Case cases[] = {
        {"destroys their objects",
         [](LargePanelRebuildTest&, HookedQuad* w) { Object::DestroyImmediate(w->gameObject()); }, kAll - kAhead},
        {"destroys the widgets", [](LargePanelRebuildTest&, HookedQuad* w) { Object::DestroyImmediate(w); },
         kAll - kAhead},
        {"lets their lists' storage go",
         [](LargePanelRebuildTest&, HookedQuad* w) {
             w->geometry.verts.Release();
             w->geometry.uvs.Release();
             w->geometry.cols.Release();
         },
         kAll},
        {"switches them off", [](LargePanelRebuildTest&, HookedQuad* w) { w->Setenabled(false); }, kAll - kAhead},
        {"deactivates their objects", [](LargePanelRebuildTest&, HookedQuad* w) { w->gameObject()->SetActive(false); },
         kAll - kAhead},
        {"makes their next fills grow their lists", [](LargePanelRebuildTest&, HookedQuad* w) { w->quadsPerFill = 3; },
         kAll + 2 * kAhead},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Build();
        ASSERT_EQ(DrawnQuads(), kAll);
        bool once = true;
        quads[kAt]->onFilled = [this, &k, &once] {
            if (!once) return;
            once = false;
            for (int32_t i = 1; i <= kAhead; ++i) k.ahead(*this, quads[static_cast<size_t>(kAt + i)]);
        };
        Rebuild();
        EXPECT_FALSE(once) << "the handler ran";
        Frames(1);
        EXPECT_EQ(DrawnQuads(), k.drawn) << "after a frame";
        Rebuild();
        EXPECT_EQ(DrawnQuads(), k.drawn) << "rebuilt again";
        TearDownScene();
    }
}

TEST_F(LargePanelRebuildTest, WidgetsGoneOrAddedBetweenRebuildsAreDrawnAsTheyAre) {
    Build();
    size_t live = kCount;
    for (int32_t round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // New widgets join the panel when they start, in the next frame.
        for (int32_t i = 0; i < 5; ++i) {
            Add(kCount + round * 5 + i);
            ++live;
        }
        Frames(1);
        // Queued by the panel's invalidation, then destroyed: their places in its queue empty.
        p->SetDirty();
        for (int32_t i = round; i < kCount; i += 97) {
            HookedQuad*& w = quads[static_cast<size_t>(i)];
            if (w == nullptr) continue;
            Object::DestroyImmediate(w->gameObject());
            w = nullptr;
            --live;
        }
        p->RebuildAllDrawCalls();
        p->Refresh();
        EXPECT_EQ(DrawnQuads(), live) << "rebuilt";
        Frames(1);
        EXPECT_EQ(DrawnQuads(), live) << "after a frame";
    }
    TearDownScene();
}

}  // namespace
}  // namespace ToolkitTests
