// A panel's queue of widgets for the next late pass: a widget is on it at most once, and whatever
// moved the queue before (full passes that drop it, moves between panels, panels gone or switched
// off, widgets added and removed, passes started again from a fill handler), the next change of
// every widget queues it exactly once and reaches the screen.

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/core/Object.h"

namespace ToolkitTests {
namespace {

class PanelQueueTest : public ToolkitFixture {
public:
    using ToolkitFixture::Frames;
    HookedQuad* MakeQuad(UIPanel* panel, const std::string& name, int32_t depth) {
        auto go = Node(name, panel->gameObject());
        keep.push_back(go);
        auto* w = go->AddComponent<HookedQuad>();
        w->mat = mat;
        w->Setdepth(depth);
        return w;
    }
    // Panel p with a, b and c; panel q with d; one material.
    void Build() {
        mat = Atlas("shared");
        p = MakePanel("p", 0);
        q = MakePanel("q", 1);
        a = MakeQuad(p, "a", 1);
        b = MakeQuad(p, "b", 2);
        c = MakeQuad(p, "c", 3);
        d = MakeQuad(q, "d", 1);
        b->transform()->SetlocalPosition({100, 0, 0});
        c->transform()->SetlocalPosition({-100, 50, 0});
        d->transform()->SetlocalPosition({0, -80, 0});
        widgets = {Ref<HookedQuad>(a), Ref<HookedQuad>(b), Ref<HookedQuad>(c), Ref<HookedQuad>(d)};
        Frames(2);
    }
    void Rebuild(UIPanel* panel) {
        panel->SetDirty();
        panel->RebuildAllDrawCalls();
        panel->Refresh();
    }
    std::vector<UIPanel*> LivePanels() const {
        std::vector<UIPanel*> out;
        for (const HookedQuad* w : {a, b, c, d}) {
            UIPanel* panel = IsAlive(w) ? w->panel.Get() : nullptr;
            if (IsAlive(panel) && std::find(out.begin(), out.end(), panel) == out.end()) out.push_back(panel);
        }
        return out;
    }
    // The vertex colours of every draw call of the widgets' panels.
    std::vector<std::string> Drawn() const {
        std::vector<std::string> out;
        for (UIPanel* panel : LivePanels()) {
            for (int32_t i = 0; i < panel->drawCalls.size; ++i) {
                std::string call = panel->name() + ":";
                if (const Mesh* m = panel->drawCalls.buffer[static_cast<size_t>(i)]->mesh()) {
                    for (const Color& col : m->colors())
                        call += " " + std::to_string(col.r) + "," + std::to_string(col.g);
                }
                out.push_back(call);
            }
        }
        return out;
    }
    // After a frame the queues are empty; then each widget's change adds it to its panel's queue
    // once (a second change adds nothing) and shows in the next frame as a rebuild would draw it.
    void ExpectEachChangeQueuedOnce(float shade) {
        Frames(1);
        for (UIPanel* panel : LivePanels()) EXPECT_EQ(panel->queued(), 0u) << panel->name() << " after a frame";
        for (const Ref<HookedQuad>& w : widgets) {
            if (!IsAlive(w) || !w->isActiveAndEnabled() || !IsAlive(w->panel)) continue;
            UIPanel* panel = w->panel.Get();
            const size_t before = panel->queued();
            w->Setcolor({shade, 0.5f, 0, 1});
            EXPECT_EQ(panel->queued(), before + 1) << w->name() << "'s change queued it";
            w->Setcolor({shade, 0.25f, 0, 1});
            EXPECT_EQ(panel->queued(), before + 1) << w->name() << " is queued once";
        }
        Frames(1);
        const std::vector<std::string> drawn = Drawn();
        for (UIPanel* panel : LivePanels()) Rebuild(panel);
        EXPECT_EQ(drawn, Drawn()) << "the frame drew what a rebuild draws";
    }

    Ref<Material> mat;
    UIPanel* p = nullptr;
    UIPanel* q = nullptr;
    HookedQuad* a = nullptr;
    HookedQuad* b = nullptr;
    HookedQuad* c = nullptr;
    HookedQuad* d = nullptr;
    std::vector<Ref<HookedQuad>> widgets;
};

struct QueueCase {
    const char* name;
    std::function<void(PanelQueueTest&)> step;
};

class PanelQueueCaseTest : public PanelQueueTest, public ::testing::WithParamInterface<QueueCase> {};

void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.name; }

const QueueCase kCases[] = {
    {"FullRebuilds",
     [](PanelQueueTest& t) {
         for (int i = 0; i < 3; ++i) t.Rebuild(t.p);
     }},
    {"WaitingQueueDroppedByAFullPass",
     [](PanelQueueTest& t) {
         t.a->Setcolor({0, 0, 1, 1});
         t.c->Setcolor({0, 0, 1, 1});
         t.Rebuild(t.p);
     }},
    {"PanelMovedSoEveryWidgetIsLookedAt",
     [](PanelQueueTest& t) {
         t.b->Setcolor({0, 1, 0, 1});
         t.p->transform()->SetlocalPosition({10, 0, 0});
     }},
    {"MovedToTheOtherPanelWhileQueued",
     [](PanelQueueTest& t) {
         t.b->Setcolor({0, 1, 0, 1});
         t.b->transform()->SetParent(t.q->transform(), false);
         t.b->ParentHasChanged();
     }},
    {"MovedAwayAndBackAfterBothPanelsRebuilt",
     [](PanelQueueTest& t) {
         t.Rebuild(t.q);
         t.Rebuild(t.p);
         t.c->transform()->SetParent(t.q->transform(), false);
         t.c->ParentHasChanged();
         t.Frames(1);
         t.Rebuild(t.q);
         t.c->transform()->SetParent(t.p->transform(), false);
         t.c->ParentHasChanged();
     }},
    {"PanelFieldSetByHand",
     [](PanelQueueTest& t) {
         // What the scripts' setter of the field does: the panel that lists it lets it go first.
         t.a->Setcolor({0, 1, 0, 1});
         t.a->panel->RemoveWidget(t.a);
         t.a->panel = Ref<UIPanel>(t.q);
         t.q->AddWidget(t.a);
     }},
    {"RemovedByAPanelThatDoesNotHoldIt",
     [](PanelQueueTest& t) {
         t.a->Setcolor({0, 1, 0, 1});
         t.q->RemoveWidget(t.a);
     }},
    {"PanelSwitchedOffWhileWidgetsWaitAndOnAgain",
     [](PanelQueueTest& t) {
         t.a->Setcolor({0, 1, 0, 1});
         t.b->Setcolor({0, 1, 0, 1});
         t.p->Setenabled(false);
         t.Frames(1);
         t.p->Setenabled(true);
     }},
    {"PanelDestroyedWhileWidgetsWaitAndMadeAgain",
     [](PanelQueueTest& t) {
         t.a->Setcolor({0, 1, 0, 1});
         t.c->Setcolor({0, 1, 0, 1});
         GameObject* holder = t.p->gameObject();
         Object::DestroyImmediate(t.p);
         t.Frames(1);
         t.p = holder->AddComponent<UIPanel>();
         for (HookedQuad* w : {t.a, t.b, t.c}) w->CreatePanel();
     }},
    {"WidgetsAddedAndRemovedBetweenPasses",
     [](PanelQueueTest& t) {
         t.b->Setcolor({0, 1, 0, 1});
         Object::DestroyImmediate(t.b->gameObject());
         HookedQuad* e = t.MakeQuad(t.p, "e", 4);
         t.widgets.push_back(Ref<HookedQuad>(e));
         t.Rebuild(t.p);
         t.c->Setcolor({0, 1, 0, 1});
         t.c->gameObject()->SetActive(false);
         t.Frames(1);
         t.c->gameObject()->SetActive(true);
     }},
    {"FullPassStartedAgainFromAFillHandler",
     [](PanelQueueTest& t) {
         t.b->onFilled = [&t] {
             t.b->onFilled = nullptr;
             t.c->Setcolor({0, 1, 1, 1});
             t.Rebuild(t.p);
             t.a->Setcolor({1, 1, 0, 1});
         };
         t.Rebuild(t.p);
     }},
    {"WidgetsBeforeAndAfterChangedFromAFillHandlerOfAFullPass",
     [](PanelQueueTest& t) {
         t.b->onFilled = [&t] {
             t.a->Setcolor({1, 0, 1, 1});
             t.c->Setcolor({1, 0, 1, 1});
         };
         t.Rebuild(t.p);
         t.b->onFilled = nullptr;
     }},
};

TEST_P(PanelQueueCaseTest, EachLaterChangeIsQueuedOnceAndDrawn) {
    Build();
    GetParam().step(*this);
    ExpectEachChangeQueuedOnce(0.75f);
    // And once more, after the queue of that check was walked.
    ExpectEachChangeQueuedOnce(0.5f);
}

INSTANTIATE_TEST_SUITE_P(Steps, PanelQueueCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<QueueCase>& info) { return std::string(info.param.name); });

// A widget changed from a fill handler while the queue is walked is not queued again when it waits
// further on in the same walk (it is filled once, in that walk); one the walk passed is.
TEST_F(PanelQueueTest, AWidgetChangedAheadInTheWalkWaitsInIt) {
    Build();
    a->Setcolor({0, 1, 0, 1});
    b->Setcolor({0, 1, 0, 1});
    c->Setcolor({0, 1, 0, 1});
    std::vector<size_t> queuedInHandler;
    b->onFilled = [&] {
        b->onFilled = nullptr;
        c->Setcolor({1, 1, 0, 1});
        queuedInHandler.push_back(p->queued());
        a->Setcolor({1, 1, 0, 1});
        queuedInHandler.push_back(p->queued());
    };
    const int32_t fills = c->fills;
    Frames(1);
    EXPECT_EQ(c->fills, fills + 1);
    EXPECT_EQ(queuedInHandler, (std::vector<size_t>{0, 1})) << "c waits in the walk; a, walked, waits again";
    EXPECT_EQ(p->queued(), 0u);
}

}  // namespace
}  // namespace ToolkitTests
