// Widgets whose frame has nothing to do leave the engine's per-frame passes and their panel looks
// only at widgets that changed: every change must still reach the screen. Each change below is
// made to a scene that stood still for some frames; what the draw calls hold one frame later must
// be what a full rebuild of every panel gives (a rebuild looks at every widget, whatever left the
// passes), and must differ from what they held before (the change shows). Then scripts re-entering
// from the calls of the late pass.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace ToolkitTests {
namespace {

// What the draw calls of the panels draw: per draw call its placement, queue, vertices and colours.
struct Drawn {
    std::vector<std::string> calls;
    bool operator==(const Drawn&) const = default;
};

void PrintTo(const Drawn& d, std::ostream* os) {
    for (const std::string& call : d.calls) *os << "\n  " << call;
}

std::string Describe(const UIDrawCall* dc) {
    std::string out = "q" + std::to_string(dc->renderQueue());
    const Transform* t = const_cast<UIDrawCall*>(dc)->transform();
    const Vector3 p = t->position(), s = t->lossyScale();
    out += " at " + std::to_string(p.x) + "," + std::to_string(p.y) + " x" + std::to_string(s.x);
    if (const Mesh* m = dc->mesh()) {
        for (const Vector3& v : m->vertices()) out += " v" + std::to_string(v.x) + "," + std::to_string(v.y);
        for (const Color& c : m->colors())
            out += " c" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.a);
    }
    return out;
}

class IdleFrameTest : public ToolkitFixture {
public:
    using ToolkitFixture::Frames;
    using ToolkitFixture::MakeQuad;
    // Panel p (with a plain object `holder` under it) and panel q; a under holder, b and c under p,
    // all sharing one material; d in q.
    void Build() {
        mat = Atlas("shared");
        other = Atlas("other");
        p = MakePanel("p", 0);
        q = MakePanel("q", 1);
        holderGo = Node("holder", p->gameObject());
        keep.push_back(holderGo);
        a = MakeQuad(p, "a", 1, mat.Get());
        a->transform()->SetParent(holderGo->transform(), false);
        b = MakeQuad(p, "b", 2, mat.Get());
        c = MakeQuad(p, "c", 3, mat.Get());
        d = MakeQuad(q, "d", 1, mat.Get());
        a->SetDimensions(40, 20);
        b->transform()->SetlocalPosition({100, 0, 0});
        c->transform()->SetlocalPosition({-100, 50, 0});
        d->transform()->SetlocalPosition({0, -80, 0});
        // Held, so that a destroyed one can still be asked whether it lives.
        held = {Ref<UIWidget>(a), Ref<UIWidget>(b), Ref<UIWidget>(c), Ref<UIWidget>(d)};
        Frames(4);
    }
    Drawn Capture() const {
        Drawn out;
        for (UIPanel* panel : {p, q}) {
            if (!IsAlive(panel)) continue;
            out.calls.push_back("panel " + panel->name() + " clip " + std::to_string(panel->drawCallClipRange.z));
            for (int32_t i = 0; i < panel->drawCalls.size; ++i)
                out.calls.push_back(Describe(panel->drawCalls.buffer[static_cast<size_t>(i)].Get()));
        }
        return out;
    }
    // Every panel's widgets refilled and its draw calls made anew.
    Drawn Rebuilt() {
        for (UIPanel* panel : {p, q}) {
            panel->SetDirty();
            panel->RebuildAllDrawCalls();
        }
        p->Refresh();
        return Capture();
    }

    Ref<Material> mat, other;
    UIPanel* p = nullptr;
    UIPanel* q = nullptr;
    Ref<GameObject> holderGo;
    QuadWidget* a = nullptr;
    QuadWidget* b = nullptr;
    QuadWidget* c = nullptr;
    QuadWidget* d = nullptr;
    std::vector<Ref<UIWidget>> held;
};

TEST_F(IdleFrameTest, AStillSceneLeavesThePassesAndDrawsTheSame) {
    Build();
    const Drawn before = Capture();
    for (QuadWidget* w : {a, b, c, d}) EXPECT_FALSE(w->updatesEnabled()) << w->name();
    const int fills = a->fills;
    Frames(3);
    EXPECT_EQ(Capture(), before);
    EXPECT_EQ(a->fills, fills) << "nothing was filled again";
    EXPECT_EQ(p->queued(), 0u);
    EXPECT_EQ(Rebuilt(), before) << "the still frames drew what a rebuild draws";
}

struct ChangeCase {
    const char* name;
    std::function<void(IdleFrameTest&)> change;
    int frames = 1;
};

class IdleFrameChangeTest : public IdleFrameTest, public ::testing::WithParamInterface<ChangeCase> {};

const ChangeCase kChanges[] = {
    {"Colour",
     [](IdleFrameTest& t) {
         t.a->Setcolor({1, 0, 0, 1});
     }},
    {"Alpha", [](IdleFrameTest& t) { t.a->Setalpha(0.5f); }},
    {"Size", [](IdleFrameTest& t) { t.a->SetDimensions(60, 30); }},
    {"Width", [](IdleFrameTest& t) { t.b->Setwidth(20); }},
    {"RawPivot", [](IdleFrameTest& t) { t.a->SetrawPivot(UIWidget::Pivot::TopRight); }},
    {"DrawRegion",
     [](IdleFrameTest& t) {
         t.a->SetdrawRegion({0, 0, 0.5f, 1});
     }},
    {"Depth", [](IdleFrameTest& t) { t.c->Setdepth(0); }},
    {"Material",
     [](IdleFrameTest& t) {
         // As a widget does when its material changes: it leaves the panel and joins it again.
         t.b->RemoveFromPanel();
         t.b->Setmaterial(t.other.Get());
     }},
    {"OwnMove",
     [](IdleFrameTest& t) {
         t.a->transform()->SetlocalPosition({5, 7, 0});
     }},
    {"OwnTurn", [](IdleFrameTest& t) { t.b->transform()->SetlocalRotation(Quaternion::Euler(0, 0, 90)); }},
    {"OwnScale",
     [](IdleFrameTest& t) {
         t.c->transform()->SetlocalScale({2, 2, 1});
     }},
    {"PlainParentMove",
     [](IdleFrameTest& t) {
         t.holderGo->transform()->SetlocalPosition({0, 33, 0});
     }},
    {"PanelMove",
     [](IdleFrameTest& t) {
         t.p->transform()->SetlocalPosition({12, 0, 0});
     }},
    {"PanelScale",
     [](IdleFrameTest& t) {
         t.p->transform()->SetlocalScale({0.5f, 0.5f, 1});
     }},
    {"PanelAlpha", [](IdleFrameTest& t) { t.p->Setalpha(0.25f); }},
    // A panel inside another draws with the outer one's alpha: the inner one's still widgets, hidden
    // while the outer one was clear, show again when it fades in.
    {"OuterPanelFadesIn",
     [](IdleFrameTest& t) {
         t.q->transform()->SetParent(t.p->transform(), false);
         t.p->Setalpha(0.0f);
         t.Frames(3);
         t.p->Setalpha(0.25f);
     },
     2},
    {"PanelClipping",
     [](IdleFrameTest& t) {
         t.p->Setclipping(UIDrawCall::Clipping::SoftClip);
         t.p->SetbaseClipRegion({100, 0, 40, 40});
     }},
    {"ScreenSize", [](IdleFrameTest&) { Screen::SetResolution(800, 600, false); }},
    {"ToTheOtherPanel",
     [](IdleFrameTest& t) {
         t.b->transform()->SetParent(t.q->transform(), false);
         t.b->ParentHasChanged();
     },
     2},
    {"Disabled", [](IdleFrameTest& t) { t.b->Setenabled(false); }},
    {"DisabledThenEnabled",
     [](IdleFrameTest& t) {
         t.b->Setenabled(false);
         t.Frames(1);
         t.b->Setcolor({0, 1, 0, 1});
         t.b->Setenabled(true);
     },
     2},
    {"ObjectDeactivated", [](IdleFrameTest& t) { t.c->gameObject()->SetActive(false); }},
    {"ParentDeactivatedThenMovedAndActivated",
     [](IdleFrameTest& t) {
         t.holderGo->SetActive(false);
         t.Frames(1);
         t.holderGo->transform()->SetlocalPosition({-40, -40, 0});
         t.holderGo->SetActive(true);
     },
     2},
    {"Destroyed", [](IdleFrameTest& t) { Object::Destroy(t.a->gameObject()); }, 2},
    {"NewWidget",
     [](IdleFrameTest& t) {
         QuadWidget* e = t.MakeQuad(t.p, "e", 5, t.mat.Get());
         e->transform()->SetlocalPosition({0, 90, 0});
     },
     2},
};

TEST_P(IdleFrameChangeTest, TheChangeReachesTheScreen) {
    Build();
    const Drawn before = Capture();
    GetParam().change(*this);
    Frames(GetParam().frames);
    const Drawn after = Capture();
    EXPECT_NE(after, before) << "the change shows";
    EXPECT_EQ(after, Rebuilt()) << "what the frame drew is what a rebuild draws";
    // And the scene goes still again.
    Frames(3);
    for (QuadWidget* w : {b, c, d}) {
        if (IsAlive(w) && w->isActiveAndEnabled()) {
            EXPECT_FALSE(w->updatesEnabled()) << w->name();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, IdleFrameChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// A handler called from the late pass (onChange, when a widget moved) re-enters: it destroys its
// own widget or another queued one, changes another widget (queued while the queue is walked), or
// moves its own widget every time it runs. Nothing reads freed memory (ASan), the frame ends, and
// what was changed in the handler is drawn.
TEST_F(IdleFrameTest, HandlersOfTheLatePassMayDestroyAndChangeWidgets) {
    struct Case {
        const char* what;
        std::function<void(IdleFrameTest&)> arm;
    };
    const Case cases[] = {
        {"destroys its own widget",
         [](IdleFrameTest& t) { t.a->onChange = [&t] { Object::DestroyImmediate(t.a->gameObject()); }; }},
        {"destroys a widget queued after it",
         [](IdleFrameTest& t) {
             t.c->Setcolor({0, 0, 1, 1});
             t.a->onChange = [&t] { Object::DestroyImmediate(t.c->gameObject()); };
         }},
        {"changes another widget", [](IdleFrameTest& t) { t.a->onChange = [&t] {
                                                              t.b->Setcolor({0, 1, 1, 1});
                                                          }; }},
        {"moves its own widget each time", [](IdleFrameTest& t) {
             t.a->onChange = [&t] {
                 const Vector3 at = t.a->transform()->localPosition();
                 t.a->transform()->SetlocalPosition(at + Vector3{1, 0, 0});
             };
         }}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Build();
        k.arm(*this);
        a->transform()->SetlocalPosition({3, 3, 0});
        Frames(1);
        if (IsAlive(a)) a->onChange = nullptr;
        Frames(1);
        EXPECT_EQ(Capture(), Rebuilt());
        Player::Instance().Reset();
        held.clear();
        keep.clear();
        UIDrawCall::ReleaseAll();
    }
}

// A behaviour's Update puts a widget that left the passes back and destroys it in the same pass,
// or puts one back and takes it out again: the pass neither calls the destroyed one nor loses the
// other.
class Toggler : public MonoBehaviour {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) {
            auto once = std::move(onUpdate);
            onUpdate = nullptr;
            once();
        }
    }
};

TEST_F(IdleFrameTest, WakingAndDestroyingInsideThePassIsSafe) {
    Build();
    auto driverGo = Node("driver");
    keep.push_back(driverGo);
    auto* driver = driverGo->AddComponent<Toggler>();
    Frames(1);
    ASSERT_FALSE(a->updatesEnabled());
    driver->onUpdate = [this] {
        a->Wake();
        Object::DestroyImmediate(a->gameObject());
        b->Wake();
        b->Setcolor({0.5f, 0.5f, 0.5f, 1});
    };
    Frames(1);
    EXPECT_EQ(Capture(), Rebuilt());
    Frames(2);
    EXPECT_FALSE(b->updatesEnabled()) << "b left the passes again";
}

}  // namespace
}  // namespace ToolkitTests
