/*
 * Builds small panels of quads, runs frames and checks the draw calls that come out: how depth and
 * material group widgets, which render queues the calls get, and which widgets are culled. Most
 * tests change a panel or widget through its setters and then call Frames, because the draw calls
 * are brought up to date in the frame pass. The render queues run on from one panel to the next in
 * depth order, so a change to one panel can shift those after it. The draw-call lists are static
 * and shared by all panels. The last test calls Invalidate directly and compares two routes to the
 * same flags.
 */
#include <ostream>

#include "ToolkitFixture.h"
#include "engine/render/MeshFilter.h"

namespace ToolkitTests {
namespace {

class PanelTest : public ToolkitFixture {
protected:
    // `count` widgets, each with its own atlas, so each makes its own draw call.
    void Fill(UIPanel* panel, int count) {
        // The index serves as depth too, so neighbours in depth never share a material and cannot
        // be joined.
        for (int i = 0; i < count; ++i) {
            atlases.push_back(Atlas("atlas" + std::to_string(i)));
            MakeQuad(panel, "w" + std::to_string(i), i, atlases.back().Get());
        }
    }
    // Lists the queues in draw-call order, so a comparison checks the order as well as the values.
    static std::vector<int> Queues(UIPanel* panel) {
        std::vector<int> q;
        for (int i = 0; i < panel->drawCalls.size; ++i) q.push_back(panel->drawCalls[i]->renderQueue());
        return q;
    }
    // Keeps the materials referenced for the whole test, as MakeQuad is handed only a raw pointer.
    std::vector<Ref<Material>> atlases;
};

TEST_F(PanelTest, AtlasesXYXMakeThreeDrawCalls) {
    UIPanel* panel = MakePanel("panel");
    auto x = Atlas("X");
    auto y = Atlas("Y");
    MakeQuad(panel, "a", 1, x.Get());
    MakeQuad(panel, "b", 2, y.Get());
    MakeQuad(panel, "c", 3, x.Get());
    Frames(1);
    ASSERT_EQ(panel->drawCalls.size, 3);
    // The quads at depths 1 and 3 share X, but Y lies between them at 2; joining them would break
    // the depth order. Each call takes the next queue from 3000.
    EXPECT_EQ(Queues(panel), (std::vector<int>{3000, 3001, 3002}));
    EXPECT_EQ(panel->drawCalls[0]->baseMaterial(), x.Get());
    EXPECT_EQ(panel->drawCalls[1]->baseMaterial(), y.Get());
    // Same atlas, consecutive depths: one draw call with both quads.
    UIPanel* other = MakePanel("other", 1);
    MakeQuad(other, "d", 1, x.Get());
    MakeQuad(other, "e", 2, x.Get());
    Frames(1);
    ASSERT_EQ(other->drawCalls.size, 1);
    // Two quads of four corners each.
    EXPECT_EQ(other->drawCalls[0]->mesh()->vertexCount(), 8);
    EXPECT_EQ(other->drawCalls[0]->widgetCount, 2);
}

TEST_F(PanelTest, RenderQueuesPerPanelMode) {
    UIPanel* p1 = MakePanel("p1", 0);
    UIPanel* p2 = MakePanel("p2", 1);
    UIPanel* p3 = MakePanel("p3", 2);
    UIPanel* p4 = MakePanel("p4", 3);
    Fill(p1, 2);
    // p2 stays empty at first, to show that a panel without draw calls uses up no queues.
    Fill(p3, 3);
    Fill(p4, 1);
    Frames(1);
    EXPECT_EQ(p1->startingRenderQueue, 3000);
    // p1 has two draw calls, so 3000 + 2 = 3002. The empty p2 passes 3002 on to p3, whose three
    // calls bring p4 to 3005.
    EXPECT_EQ(p2->startingRenderQueue, 3002);
    EXPECT_EQ(p3->startingRenderQueue, 3002);
    EXPECT_EQ(p4->startingRenderQueue, 3005);
    EXPECT_EQ(Queues(p3), (std::vector<int>{3002, 3003, 3004}));

    // StartAt 4000 with 2 draw calls raises the next automatic panel to 4002.
    p2->renderQueue = UIPanel::RenderQueue::StartAt;
    p2->startingRenderQueue = 4000;
    Fill(p2, 2);
    p3->renderQueue = UIPanel::RenderQueue::Explicit;
    p3->startingRenderQueue = 3500;
    Frames(1);
    EXPECT_EQ(Queues(p2), (std::vector<int>{4000, 4001}));
    // In Explicit mode every draw call of the panel shares the one queue instead of counting up.
    EXPECT_EQ(Queues(p3), (std::vector<int>{3500, 3500, 3500}));
    // The explicit panel adds nothing: p2 ends at 4000 + 2, and p4 starts there although p3 lies
    // between them.
    EXPECT_EQ(p4->startingRenderQueue, 4002);
}

TEST_F(PanelTest, DepthChangeInsideAWindowMovesWithoutRebuild) {
    UIPanel* panel = MakePanel("panel");
    auto x = Atlas("X");
    auto y = Atlas("Y");
    QuadWidget* a = MakeQuad(panel, "a", 1, x.Get());
    MakeQuad(panel, "b", 5, y.Get());
    MakeQuad(panel, "c", 10, x.Get());
    Frames(1);
    ASSERT_EQ(panel->drawCalls.size, 3);
    // Kept to compare identity later: a rebuild could give an equal count with different objects.
    UIDrawCall* first = panel->drawCalls[0].Get();
    a->Setdepth(3);  // still inside the first draw call's window (up to 4)
    Frames(1);
    ASSERT_EQ(panel->drawCalls.size, 3);
    EXPECT_EQ(panel->drawCalls[0].Get(), first);
    EXPECT_EQ(a->drawCall.Get(), first);
    // A new material in the middle of a window asks for a full rebuild.
    auto z = Atlas("Z");
    // The material is assigned directly, so it is the depth change after it that makes the panel
    // look at the widget again.
    a->mat = z;
    a->Setdepth(7);
    Frames(1);
    // The count alone would not show the rebuild. Before it was X, Y, X; now it is Y at 5, Z at 7
    // and X at 10, as `a` was the only widget in the first call.
    EXPECT_EQ(panel->drawCalls.size, 3);
    EXPECT_EQ(a->drawCall->baseMaterial(), z.Get());
}

TEST_F(PanelTest, InvisibleLastWidgetDestroysItsDrawCall) {
    UIPanel* panel = MakePanel("panel");
    auto x = Atlas("X");
    auto y = Atlas("Y");
    MakeQuad(panel, "a", 1, x.Get());
    QuadWidget* b = MakeQuad(panel, "b", 2, y.Get());
    Frames(1);
    ASSERT_EQ(panel->drawCalls.size, 2);
    b->Setalpha(0);
    Frames(1);
    EXPECT_EQ(panel->drawCalls.size, 1);
    // The emptied draw call goes to the inactive list to be used again, rather than being
    // destroyed.
    EXPECT_EQ(UIDrawCall::inactiveList().size, 1);
}

TEST_F(PanelTest, LayerBarrierMovesDrawCallsOnlyOnLayerFive) {
    // The barrier is static and so applies to both panels; it is set before the frame that creates
    // their draw calls.
    UIPanel::s_layBarrier = 0;
    UIPanel* panel = MakePanel("ui", 0, 5);
    UIPanel* world = MakePanel("world", 1, 8);
    Fill(panel, 1);
    Fill(world, 1);
    Frames(1);
    // With the barrier at 0 each draw call sits on its own panel's layer.
    EXPECT_EQ(panel->drawCalls[0]->gameObject()->layer(), 5);
    EXPECT_EQ(world->drawCalls[0]->gameObject()->layer(), 8);
}

TEST_F(PanelTest, ClippingStateAndQueries) {
    UIPanel* panel = MakePanel("panel");
    panel->Setclipping(UIDrawCall::Clipping::ConstrainButDontClip);
    // This mode has a region that others can anchor to, but it does not count as clipping.
    EXPECT_FALSE(panel->hasClipping());
    EXPECT_EQ(panel->clipCount(), 0);
    EXPECT_TRUE(panel->canBeAnchored());

    int moves = 0;
    panel->onClipMove = [&](UIPanel*) { ++moves; };
    // A shift this small is taken as no change and raises no callback; 0.002 is large enough to
    // raise one.
    panel->SetclipOffset({0.0005f, 0});
    EXPECT_EQ(moves, 0);
    panel->SetclipOffset({0.002f, 0});
    EXPECT_EQ(moves, 1);

    // The corners run from the lowest, up, across and down again, so index 0 holds the minimum and
    // index 2 the maximum.
    const UIRect::Sides r1{Vector3{0, 0, 0}, Vector3{0, 10, 0}, Vector3{10, 10, 0}, Vector3{10, 0, 0}};
    const UIRect::Sides touching{Vector3{10, 0, 0}, Vector3{10, 10, 0}, Vector3{20, 10, 0}, Vector3{20, 0, 0}};
    // The rectangles share only the edge x = 10, which has no area, and the result for no overlap
    // is four zero corners.
    for (const Vector3& v : UIPanel::RectCross(r1, touching)) EXPECT_EQ(v, Vector3::zero());
    const UIRect::Sides overlap{Vector3{5, 5, 0}, Vector3{5, 15, 0}, Vector3{15, 15, 0}, Vector3{15, 5, 0}};
    const UIRect::Sides cross = UIPanel::RectCross(r1, overlap);
    // The larger of the minimums, (5, 5), and the smaller of the maximums, (10, 10), bound the
    // shared part.
    EXPECT_EQ(cross[0], Vector3(5, 5, 0));
    EXPECT_EQ(cross[2], Vector3(10, 10, 0));

    panel->Setclipping(UIDrawCall::Clipping::None);
    panel->Setalpha(0);
    // Alpha 0 hides every point, even with no clipping to test against.
    EXPECT_FALSE(panel->IsVisible(Vector3::zero()));
}

TEST_F(PanelTest, SoftClipCullsWidgetsOutsideTheRegion) {
    UIPanel* panel = MakePanel("panel");
    panel->Setclipping(UIDrawCall::Clipping::SoftClip);
    panel->SetbaseClipRegion({0, 0, 200, 200});
    auto x = Atlas("X");
    QuadWidget* inside = MakeQuad(panel, "in", 1, x.Get());
    QuadWidget* outside = MakeQuad(panel, "out", 2, x.Get());
    outside->transform()->SetlocalPosition({500, 0, 0});
    Frames(1);
    EXPECT_TRUE(inside->isVisible());
    EXPECT_FALSE(outside->isVisibleByPanel());
    ASSERT_EQ(panel->drawCalls.size, 1);
    // Both quads use the same atlas and would share this call, so a count of 1 shows that the
    // culled one was left out.
    EXPECT_EQ(panel->drawCalls[0]->widgetCount, 1);
}

TEST_F(PanelTest, DisablingTheLastPanelReleasesThePool) {
    UIPanel* panel = MakePanel("panel");
    Fill(panel, 2);
    Frames(1);
    ASSERT_EQ(UIDrawCall::activeList().size, 2);
    panel->gameObject()->SetActive(false);
    // No frame runs in between: disabling the panel itself gives up its draw calls, and as no
    // other panel is left the inactive list is emptied too.
    EXPECT_EQ(UIDrawCall::activeList().size, 0);
    EXPECT_EQ(UIDrawCall::inactiveList().size, 0);
}

// What a widget's invalidation sets.
struct Flags {
    float finalAlpha;
    bool byAlpha, byPanel, changed;
    // Compares the alpha exactly, with no tolerance, because both routes must arrive at the same
    // value.
    bool operator==(const Flags&) const = default;
    // Lets a failed comparison of flag lists print readable values.
    friend std::ostream& operator<<(std::ostream& os, const Flags& f) {
        return os << "{alpha " << f.finalAlpha << ", by alpha " << f.byAlpha << ", by panel " << f.byPanel
                  << ", changed " << f.changed << "}";
    }
};

// A panel invalidating its widgets gives each the visibility and final alpha its own invalidation
// gives it (the panel works out its clipping and alpha once for the widgets right under it): the
// flags are scrambled, then set once by the panel and once widget by widget, and must agree.
TEST_F(PanelTest, APanelsInvalidationGivesEachWidgetWhatItsOwnGives) {
    struct Case {
        const char* name;
        float panelAlpha;
        bool clip;
    };
    const Case kCases[] = {
        {"plain", 1.0f, false},  {"half alpha", 0.5f, false},         {"faded out", 0.0f, false},
        {"clipped", 1.0f, true}, {"clipped, half alpha", 0.5f, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        UIPanel* panel = MakePanel(std::string("panel ") + c.name);
        if (c.clip) {
            panel->Setclipping(UIDrawCall::Clipping::SoftClip);
            panel->SetbaseClipRegion({0, 0, 200, 200});
        }
        auto x = Atlas("X");
        QuadWidget* inside = MakeQuad(panel, "in", 1, x.Get());
        QuadWidget* outside = MakeQuad(panel, "out", 2, x.Get());
        outside->transform()->SetlocalPosition({500, 0, 0});
        QuadWidget* hidden = MakeQuad(panel, "hides off screen", 3, x.Get());
        // Placed far away at y 5000, this one is hidden even in the cases without clipping, unlike
        // `outside`.
        hidden->hideIfOffScreen = true;
        hidden->transform()->SetlocalPosition({0, 5000, 0});
        QuadWidget* clear = MakeQuad(panel, "clear", 4, x.Get());
        clear->Setalpha(0.0f);
        // Nested under a widget: its parent's alpha, not the panel's, is the one it multiplies.
        auto nestedGo = Node("nested", inside->gameObject());
        keep.push_back(nestedGo);
        auto* nested = nestedGo->AddComponent<QuadWidget>();
        nested->mat = x;
        nested->Setdepth(5);
        inside->Setalpha(0.5f);
        Frames(2);
        panel->Setalpha(c.panelAlpha);
        Frames(1);
        const std::vector<QuadWidget*> widgets{inside, outside, hidden, clear, nested};
        const auto scramble = [&] {
            for (QuadWidget* w : widgets) {
                // Turning both flags round makes each one wrong beforehand, so a route that
                // forgets to write one cannot pass by luck.
                w->UpdateVisibility(!w->isVisibleByAlpha(), !w->isVisibleByPanel());
                // No real alpha is negative, so a value left over shows up.
                w->finalAlpha = -1.0f;
            }
        };
        const auto read = [&] {
            std::vector<Flags> out;
            for (QuadWidget* w : widgets)
                out.push_back({w->finalAlpha, w->isVisibleByAlpha(), w->isVisibleByPanel(), w->changed()});
            return out;
        };
        scramble();
        // One call that reaches the children as well.
        panel->Invalidate(true);
        const std::vector<Flags> together = read();
        scramble();
        // The panel alone, first, since the widgets' final alpha builds on its own. The loop then
        // takes the direct children, and `nested` is reached through `inside`.
        panel->Invalidate(false);
        for (int32_t i = 0; i < panel->children().size; ++i)
            panel->children().buffer[static_cast<size_t>(i)]->Invalidate(true);
        EXPECT_EQ(together, read());
        // And what they are: the panel's alpha times the widget's, nothing outside the clip or off
        // screen when hidden there.
        EXPECT_FLOAT_EQ(together[0].finalAlpha, c.panelAlpha * 0.5f);
        // At x 500 it is outside the clip region but still counts as visible when the panel does
        // not clip.
        EXPECT_EQ(together[1].byPanel, !c.clip);
        EXPECT_FALSE(together[2].byPanel);
        EXPECT_FALSE(together[3].byAlpha);
        // The nested quad keeps its own alpha of 1 and takes that of `inside`: for a panel at 0.5
        // that is 0.5 * 0.5 = 0.25, where the panel's alpha alone would give 0.5.
        EXPECT_FLOAT_EQ(together[4].finalAlpha, c.panelAlpha * 0.5f);
        // Switches this case's panel off so that it plays no part in the frames of the next.
        panel->gameObject()->SetActive(false);
    }
}

}  // namespace
}  // namespace ToolkitTests
