/*
 * Exercises the widget base through small quads under a panel: change flags, the alpha cut-off,
 * move detection, sort order, sizing from an old scale, render callbacks, refused setters and
 * layers. Where a test depends on settled state, it builds the panel and quads, runs one frame so
 * that flags clear and draw calls exist, then changes a widget. Some effects are then read at
 * once, because the setter itself must cause them; others need another frame, because the panel
 * applies them. Quads that should share a draw call are given the same material.
 */
#include "ToolkitFixture.h"
#include "engine/core/Time.h"
#include "system/Exception.h"

namespace ToolkitTests {
namespace {

class WidgetTest : public ToolkitFixture {};

TEST_F(WidgetTest, AlphaInvalidatesChildrenRedDoesNot) {
    UIPanel* panel = MakePanel("panel");
    auto mat = Atlas("X");
    QuadWidget* outer = MakeQuad(panel, "outer", 1, mat.Get());
    // The inner quad hangs under the outer one, not directly under the panel, so the outer alpha
    // feeds into its final alpha.
    auto innerGo = Node("inner", outer->gameObject());
    keep.push_back(innerGo);
    auto* inner = innerGo->AddComponent<QuadWidget>();
    inner->mat = mat;
    Frames(1);
    // Both flags must be clear first, or the checks after the colour change would prove nothing.
    ASSERT_FALSE(outer->changed());
    ASSERT_FALSE(inner->changed());
    // Alpha stays at 1 and only red drops, which a child does not inherit, so only the outer quad
    // is marked.
    outer->Setcolor({0.5f, 1, 1, 1});
    EXPECT_TRUE(outer->changed());
    EXPECT_FALSE(inner->changed());
    Frames(1);
    // Red is the same as before; the alpha going from 1 to 0.5 has to reach the child inside the
    // setter, before a frame runs.
    outer->Setcolor({0.5f, 1, 1, 0.5f});
    EXPECT_TRUE(outer->changed());
    EXPECT_TRUE(inner->changed());
    Frames(1);
    // The inner quad's own alpha was never set, so the 0.5 comes from its parent.
    EXPECT_FLOAT_EQ(inner->finalAlpha, 0.5f);
}

TEST_F(WidgetTest, AlphaOfOneThousandthIsInvisible) {
    UIPanel* panel = MakePanel("panel");
    auto mat = Atlas("X");
    QuadWidget* w = MakeQuad(panel, "w", 1, mat.Get());
    QuadWidget* v = MakeQuad(panel, "v", 2, mat.Get());
    // The two values sit on either side of the cut-off: 0.001 still counts as hidden, 0.002 is
    // shown.
    w->Setalpha(0.001f);
    v->Setalpha(0.002f);
    Frames(1);
    EXPECT_FALSE(w->isVisibleByAlpha());
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(v->isVisible());
}

TEST_F(WidgetTest, MovesBelowTheThresholdAreNotReported) {
    UIPanel* panel = MakePanel("panel");
    auto mat = Atlas("X");
    QuadWidget* w = MakeQuad(panel, "w", 1, mat.Get());
    Frames(1);
    ASSERT_EQ(panel->drawCalls.size, 1);
    // The mesh is fetched once and read again after later frames, so this also relies on the draw
    // call updating the same mesh.
    Mesh* mesh = panel->drawCalls[0]->mesh();
    ASSERT_NE(mesh, nullptr);
    const float x0 = mesh->vertices()[0].x;
    const int fills = w->fills;
    // Half a thousandth is under the threshold, so the vertex must stay exactly where it was.
    w->transform()->SetlocalPosition({0.0005f, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(mesh->vertices()[0].x, x0);
    // The position is absolute, so the vertex ends at x0 + 0.01; the skipped 0.0005 is not added
    // on top.
    w->transform()->SetlocalPosition({0.01f, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(mesh->vertices()[0].x, x0 + 0.01f);
    EXPECT_EQ(w->fills, fills);  // a pure move retransforms without refilling
}

TEST_F(WidgetTest, RaycastDepthJoinsAPanel) {
    UIPanel* panel = MakePanel("panel", 3);
    auto mat = Atlas("X");
    QuadWidget* w = MakeQuad(panel, "w", 7, mat.Get());
    Frames(1);
    // Panel depth 3 counts in thousands: 3 * 1000 + 7 = 3007.
    EXPECT_EQ(w->raycastDepth(), 3007);
}

TEST_F(WidgetTest, SortOrderKeepsEqualWidgetsTogether) {
    auto x = Atlas("X");
    auto y = Atlas("Y");
    UIPanel* panel = MakePanel("panel");
    QuadWidget* a = MakeQuad(panel, "a", 1, x.Get());
    QuadWidget* b = MakeQuad(panel, "b", 1, x.Get());
    QuadWidget* c = MakeQuad(panel, "c", 1, nullptr);
    EXPECT_EQ(UIWidget::PanelCompareFunc(a, b), 0);
    // At equal depth a widget without a material goes after one that has one. Both argument orders
    // are checked because a sort needs them to agree.
    EXPECT_EQ(UIWidget::PanelCompareFunc(c, a), 1);
    EXPECT_EQ(UIWidget::PanelCompareFunc(a, c), -1);
    QuadWidget* d = MakeQuad(panel, "d", 1, y.Get());
    // Instance ids are handed out at run time, so the expected sign is worked out from the two
    // materials.
    EXPECT_EQ(UIWidget::PanelCompareFunc(a, d), x->GetInstanceID() < y->GetInstanceID() ? -1 : 1);
}

TEST_F(WidgetTest, UpgradeFrom265TakesTheSizeFromTheScale) {
    UIPanel* panel = MakePanel("panel");
    auto mat = Atlas("X");
    QuadWidget* w = MakeQuad(panel, "w", 1, mat.Get());
    // The size is the absolute scale, rounded: 3.4 becomes 3, and -5.6 becomes 6, where cutting
    // off the fraction would give 5.
    w->transform()->SetlocalScale({3.4f, -5.6f, 1});
    w->UpgradeFrom265();
    EXPECT_EQ(w->width(), 3);
    EXPECT_EQ(w->height(), 6);
}

TEST_F(WidgetTest, SettingOnRenderSwapsTheCallbackOnTheDrawCallAtOnce) {
    UIPanel* panel = MakePanel("panel");
    auto mat = Atlas("X");
    QuadWidget* a = MakeQuad(panel, "a", 1, mat.Get());
    QuadWidget* b = MakeQuad(panel, "b", 2, mat.Get());
    std::vector<std::string> calls;
    // Set before the first frame, so the draw call is built with it; the callbacks of the other
    // quad arrive only afterwards.
    b->SetonRender([&](Material*) { calls.push_back("b"); });
    Frames(1);
    ASSERT_TRUE(a->drawCall);
    // Both quads must share one draw call, or their callbacks would not be run by the same
    // onRender.
    ASSERT_EQ(a->drawCall.get().Get(), b->drawCall.get().Get());
    UIDrawCall* dc = a->drawCall.get().Get();
    a->SetonRender([&](Material*) { calls.push_back("old"); });
    a->SetonRender([&](Material*) { calls.push_back("new"); });
    ASSERT_TRUE(dc->onRender.get());
    dc->onRender.get()(nullptr);
    // Callbacks run in widget depth order, a at 1 before b at 2, although b registered first. The
    // replaced "old" is never heard.
    EXPECT_EQ(calls, (std::vector<std::string>{"new", "b"}));
    calls.clear();
    a->SetonRender(nullptr);
    b->SetonRender(nullptr);
    EXPECT_FALSE(dc->onRender.get());

    // A callback that replaces itself (and its neighbour's) while the draw call renders.
    a->SetonRender([&](Material*) {
        calls.push_back("swap");
        // This clears the slot of the callback now running, and the next line still uses its
        // captures, so the callable has to outlive its slot.
        a->SetonRender(nullptr);
        b->SetonRender([&](Material*) { calls.push_back("later"); });
    });
    dc->OnWillRenderObject();
    // The callback given to b during the pass waits for the next pass.
    EXPECT_EQ(calls, std::vector<std::string>{"swap"});
    dc->OnWillRenderObject();
    EXPECT_EQ(calls, (std::vector<std::string>{"swap", "later"}));
}

TEST_F(WidgetTest, PlainWidgetRefusesResourceSetters) {
    UIPanel* panel = MakePanel("panel");
    auto go = Node("plain", panel->gameObject());
    keep.push_back(go);
    auto* w = go->AddComponent<UIWidget>();
    try {
        // The refusal does not depend on the value: even null throws.
        w->SetmodelGameObject(nullptr);
        FAIL();
    } catch (const System::NotImplementedException& e) {
        EXPECT_NE(std::string(e.what()).find("UIWidget has no modelGameObject setter"), std::string::npos) << e.what();
    }
    EXPECT_THROW(w->Setmaterial(nullptr), System::NotImplementedException);
}

TEST_F(WidgetTest, WidgetOnAnotherLayerMovesToItsPanelsLayer) {
    UIPanel* panel = MakePanel("panel", 0, 5);
    auto mat = Atlas("X");
    auto go = Node("w", panel->gameObject());
    keep.push_back(go);
    // Set before the widget component is added, so the mismatch with the panel's layer 5 is there
    // when the widget first meets its panel.
    go->Setlayer(8);
    auto* w = go->AddComponent<QuadWidget>();
    w->mat = mat;
    Frames(1);
    EXPECT_EQ(go->layer(), 5);
    EXPECT_EQ(Logged(LogType::Warning).size(), 1u);
}

}  // namespace
}  // namespace ToolkitTests
