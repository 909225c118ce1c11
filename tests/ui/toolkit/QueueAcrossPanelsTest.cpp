// A widget's change waits in its panel's queue for the late pass. Whatever queues it saw before
// (another panel's, one of a panel since destroyed, one dropped by a full pass, a handler's rebuild
// started again), a change made now is drawn after the next frame, once, and the panel's queue is
// empty after its pass.
#include <functional>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/render/Mesh.h"

namespace ToolkitTests {
namespace {

class QueueAcrossPanelsTest : public ToolkitFixture {
public:
    UIPanel* Panel(const std::string& name, int32_t depth) {
        UIPanel* p = MakePanel(name, depth);
        for (int32_t i = 0; i < 3; ++i) Quad(p, name + std::to_string(i), i + 1);
        return p;
    }
    HookedQuad* Quad(UIPanel* p, const std::string& name, int32_t depth) {
        auto go = Node(name, p->gameObject());
        keep.push_back(go);
        auto* w = go->AddComponent<HookedQuad>();
        w->mat = mat;
        w->Setdepth(depth);
        w->Setwidth(8);
        w->Setheight(8);
        return w;
    }
    // How many of the quads `p` draws have colour `c` at every corner.
    static int32_t QuadsOfColour(const UIPanel* p, const Color& c) {
        int32_t corners = 0;
        for (int32_t i = 0; i < p->drawCalls.size; ++i) {
            const UIDrawCall* dc = p->drawCalls.buffer[static_cast<size_t>(i)].Get();
            if (!IsAlive(dc) || dc->mesh() == nullptr) continue;
            for (const Color& k : dc->mesh()->colors()) corners += k == c ? 1 : 0;
        }
        return corners / 4;
    }
    // A colour no quad had before.
    Color Fresh() {
        ++mColours;
        return Color{static_cast<float>(mColours) / 256.0f, 0.5f, 0.25f, 1.0f};
    }
    // A change to one of p's other quads: p's queue takes a round.
    void Stir(UIPanel* p) {
        for (int32_t i = 0; i < p->widgets.size; ++i) {
            UIWidget* w = p->widgets.buffer[static_cast<size_t>(i)];
            if (w != moved) {
                w->Setcolor(Fresh());
                return;
            }
        }
    }

    Ref<Material> mat = Atlas("A");
    UIWidget* moved = nullptr;
    int32_t mColours = 0;
};

TEST_F(QueueAcrossPanelsTest, AChangeIsDrawnWhateverQueuesTheWidgetWasInBefore) {
    enum class Step { ChangeMoved, MoveToA, MoveToB, StirA, StirB, Frame, RebuildA, RebuildB, RecreateA };
    struct Case {
        const char* what;
        std::vector<Step> before;  // then: a change to the moved quad, a frame, and the checks
    };
    using S = Step;
    const Case cases[] = {
        {"moved while queued", {S::ChangeMoved, S::MoveToB}},
        {"moved after its panel's pass", {S::ChangeMoved, S::Frame, S::MoveToB}},
        {"moved to a panel one pass ahead", {S::StirB, S::Frame, S::ChangeMoved, S::MoveToB}},
        {"moved to a panel two passes ahead", {S::StirB, S::Frame, S::StirB, S::Frame, S::ChangeMoved, S::MoveToB}},
        {"moved to a panel one pass behind",
         {S::StirA, S::Frame, S::StirA, S::Frame, S::StirB, S::Frame, S::ChangeMoved, S::MoveToB}},
        {"moved there and back while queued", {S::ChangeMoved, S::MoveToB, S::MoveToA, S::MoveToB}},
        {"moved there, changed, and back", {S::ChangeMoved, S::MoveToB, S::ChangeMoved, S::MoveToA}},
        {"moved after its queue was dropped by a full pass", {S::ChangeMoved, S::RebuildA, S::Frame, S::MoveToB}},
        {"moved while queued, the other panel rebuilt", {S::ChangeMoved, S::MoveToB, S::RebuildB}},
        {"its panel made again while it was queued", {S::ChangeMoved, S::RecreateA}},
        {"its panel made again after passes of both", {S::StirA, S::StirB, S::Frame, S::ChangeMoved, S::RecreateA}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIPanel* a = Panel("a", 0);
        UIPanel* b = Panel("b", 10);
        moved = Quad(a, "moved", 5);
        Frames(2);
        for (Step s : c.before) {
            switch (s) {
                case S::ChangeMoved:
                    moved->Setcolor(Fresh());
                    break;
                case S::MoveToA:
                    moved->transform()->SetParent(a->transform());
                    break;
                case S::MoveToB:
                    moved->transform()->SetParent(b->transform());
                    break;
                case S::StirA:
                    Stir(a);
                    break;
                case S::StirB:
                    Stir(b);
                    break;
                case S::Frame:
                    Frames(1);
                    break;
                case S::RebuildA:
                case S::RebuildB: {
                    UIPanel* p = s == S::RebuildA ? a : b;
                    p->SetDirty();
                    p->RebuildAllDrawCalls();
                    p->Refresh();
                    break;
                }
                case S::RecreateA: {
                    // The panel goes and another takes its object's place in the tree.
                    GameObject* host = a->gameObject();
                    Object::DestroyImmediate(a);
                    a = host->AddComponent<UIPanel>();
                    moved->transform()->SetParent(nullptr);
                    moved->transform()->SetParent(a->transform());
                    break;
                }
            }
        }
        Frames(1);
        const Color last = Fresh();
        moved->Setcolor(last);
        Frames(1);
        UIPanel* holder = moved->panel.Get();
        ASSERT_TRUE(holder == a || holder == b);
        EXPECT_EQ(QuadsOfColour(holder, last), 1);
        EXPECT_EQ(QuadsOfColour(holder == a ? b : a, last), 0);
        EXPECT_EQ(a->queued(), 0u);
        EXPECT_EQ(b->queued(), 0u);
        // And again, the next frame.
        const Color again = Fresh();
        moved->Setcolor(again);
        Frames(1);
        EXPECT_EQ(QuadsOfColour(holder, again), 1);
        Object::DestroyImmediate(a->gameObject());
        Object::DestroyImmediate(b->gameObject());
        keep.clear();
        UIDrawCall::ReleaseAll();
    }
}

// A fill's handler that changes widgets (its own, one ahead, one behind, one of another panel) or
// starts its panel's rebuild again: every change is drawn by the end of the next frame, and no
// queue is left holding anything.
TEST_F(QueueAcrossPanelsTest, ChangesMadeByAFillsHandlerAreDrawnByTheNextFrame) {
    enum class Target { Self, Ahead, Behind, OtherPanel };
    struct Case {
        const char* what;
        Target target;
        bool restart;  // the handler also starts its panel's full rebuild again
        bool full;     // the fill runs in a full rebuild (else in a frame's pass over the queue)
    };
    const Case cases[] = {
        {"one ahead, in a pass", Target::Ahead, false, false},
        {"one behind, in a pass", Target::Behind, false, false},
        {"one of another panel, in a pass", Target::OtherPanel, false, false},
        {"one ahead, in a full rebuild", Target::Ahead, false, true},
        {"one behind, in a full rebuild", Target::Behind, false, true},
        {"one ahead, restarting the rebuild", Target::Ahead, true, true},
        {"one behind, restarting it from a pass", Target::Behind, true, false},
        {"its own, restarting the rebuild", Target::Self, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIPanel* a = MakePanel("a", 0);
        UIPanel* b = Panel("b", 10);
        std::vector<HookedQuad*> quads;
        for (int32_t i = 0; i < 4; ++i) quads.push_back(Quad(a, "q" + std::to_string(i), i + 1));
        Frames(2);
        HookedQuad* filler = quads[2];
        UIWidget* target = c.target == Target::Self     ? static_cast<UIWidget*>(filler)
                           : c.target == Target::Ahead  ? quads[3]
                           : c.target == Target::Behind ? quads[0]
                                                        : b->widgets.buffer[0];
        UIPanel* targetPanel = c.target == Target::OtherPanel ? b : a;
        const Color set = Fresh();
        int32_t calls = 0;
        filler->onFilled = [&] {
            if (calls++ != 0) return;
            target->Setcolor(set);
            if (c.restart) {
                a->SetDirty();
                a->RebuildAllDrawCalls();
                a->Refresh();
            }
        };
        filler->Setcolor(Fresh());
        if (c.full) {
            a->SetDirty();
            a->RebuildAllDrawCalls();
            a->Refresh();
        }
        Frames(2);
        EXPECT_GE(calls, 1);
        EXPECT_EQ(QuadsOfColour(targetPanel, set), 1);
        EXPECT_EQ(a->queued(), 0u);
        EXPECT_EQ(b->queued(), 0u);
        filler->onFilled = nullptr;
        const Color after = Fresh();
        target->Setcolor(after);
        Frames(1);
        EXPECT_EQ(QuadsOfColour(targetPanel, after), 1);
        Object::DestroyImmediate(a->gameObject());
        Object::DestroyImmediate(b->gameObject());
        keep.clear();
        UIDrawCall::ReleaseAll();
    }
}

// A fill's handler that switches widgets on or off while the walk goes (their objects, their
// components, a parent made inactive or active, a widget moved under an inactive object, one
// added): after the frames that follow, the panel draws exactly the widgets enabled on active
// objects, as the objects themselves tell it.
TEST_F(QueueAcrossPanelsTest, WidgetsSwitchedOnOrOffByAFillsHandlerAreDrawnAsTheyAreThen) {
    enum class Change { ObjectOff, ObjectOn, ComponentOff, ComponentOn, UnderInactive, ParentOn, Added };
    struct Case {
        const char* what;
        Change change;
        bool ahead;  // the widget changed lies ahead of the filling one in the walk (else behind)
        bool full;   // the fill runs in a full rebuild (else in a frame's pass over the queue)
    };
    const Case cases[] = {
        {"an object ahead switched off, full", Change::ObjectOff, true, true},
        {"an object behind switched off, in a pass", Change::ObjectOff, false, false},
        {"an inactive object ahead switched on, full", Change::ObjectOn, true, true},
        {"an inactive object behind switched on, in a pass", Change::ObjectOn, false, false},
        {"a widget ahead disabled, in a pass", Change::ComponentOff, true, false},
        {"a disabled widget ahead enabled, full", Change::ComponentOn, true, true},
        {"a disabled widget behind enabled, in a pass", Change::ComponentOn, false, false},
        {"a widget ahead moved under an inactive object, full", Change::UnderInactive, true, true},
        {"the inactive parent of a widget ahead switched on, full", Change::ParentOn, true, true},
        {"the inactive parent of a widget behind switched on, in a pass", Change::ParentOn, false, false},
        {"a widget added on an object ahead, full", Change::Added, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIPanel* a = MakePanel("a", 0);
        std::vector<HookedQuad*> quads;
        for (int32_t i = 0; i < 5; ++i) quads.push_back(Quad(a, "q" + std::to_string(i), 2 * i + 1));
        // An inactive holder under the panel, with a widget of its own.
        auto holder = Node("holder", a->gameObject());
        keep.push_back(holder);
        auto inner = Node("inner", holder.Get());
        keep.push_back(inner);
        auto* held = inner->AddComponent<HookedQuad>();
        held->mat = mat;
        held->Setdepth(c.ahead ? 8 : 2);
        held->Setwidth(8);
        held->Setheight(8);
        holder->SetActive(false);
        HookedQuad* target = quads[c.ahead ? 4 : 0];
        if (c.change == Change::ObjectOn) target->gameObject()->SetActive(false);
        if (c.change == Change::ComponentOn) target->Setenabled(false);
        Frames(2);
        HookedQuad* filler = quads[2];
        Ref<GameObject> extra;
        int32_t calls = 0;
        filler->onFilled = [&] {
            if (calls++ != 0) return;
            switch (c.change) {
                case Change::ObjectOff:
                    target->gameObject()->SetActive(false);
                    break;
                case Change::ObjectOn:
                    target->gameObject()->SetActive(true);
                    break;
                case Change::ComponentOff:
                    target->Setenabled(false);
                    break;
                case Change::ComponentOn:
                    target->Setenabled(true);
                    break;
                case Change::UnderInactive:
                    target->transform()->SetParent(holder->transform());
                    break;
                case Change::ParentOn:
                    holder->SetActive(true);
                    break;
                case Change::Added: {
                    extra = Node("extra", a->gameObject());
                    auto* w = extra->AddComponent<HookedQuad>();
                    w->mat = mat;
                    w->Setdepth(c.ahead ? 9 : 0);
                    w->Setwidth(8);
                    w->Setheight(8);
                    break;
                }
            }
        };
        filler->Setcolor(Fresh());
        if (c.full) {
            a->SetDirty();
            a->RebuildAllDrawCalls();
            a->Refresh();
        }
        Frames(3);
        EXPECT_GE(calls, 1);
        int32_t shown = 0;
        for (UIWidget* w : a->gameObject()->GetComponentsInChildren<UIWidget>(true)) {
            if (w->enabled() && w->gameObject()->activeInHierarchy()) ++shown;
        }
        int32_t drawn = 0;
        for (int32_t i = 0; i < a->drawCalls.size; ++i) {
            const UIDrawCall* dc = a->drawCalls.buffer[static_cast<size_t>(i)].Get();
            if (IsAlive(dc) && dc->mesh() != nullptr) drawn += dc->mesh()->vertexCount() / 4;
        }
        EXPECT_EQ(drawn, shown);
        EXPECT_EQ(a->queued(), 0u);
        filler->onFilled = nullptr;
        Object::DestroyImmediate(a->gameObject());
        keep.clear();
        UIDrawCall::ReleaseAll();
    }
}

}  // namespace
}  // namespace ToolkitTests
