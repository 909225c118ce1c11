/*
 * Checks how widgets turn requested sizes, pivots, anchors and draw regions into whole-pixel
 * rectangles. Each test builds one panel with default quads of 100 by 100 centred on the origin,
 * changes a property and reads the result at once, with no frame in between. Layout must therefore
 * be up to date when the setter returns.
 */
#include "ToolkitFixture.h"

namespace ToolkitTests {
namespace {

class LayoutTest : public ToolkitFixture {};

TEST_F(LayoutTest, AnchoredCentredWidgetGrowsByEvenSteps) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* w = MakeQuad(panel, "w", 1, nullptr);
    w->leftAnchor.edit().target = Ref<Transform>(panel->transform());
    w->rightAnchor.edit().target = Ref<Transform>(panel->transform());
    // Both sides move by the same whole amount, so an odd width loses a pixel: 101 stays at 100,
    // and 103 becomes 102 with the sides at -51 and 51.
    w->Setwidth(101);
    EXPECT_EQ(w->width(), 100);
    w->Setwidth(103);
    EXPECT_EQ(w->width(), 102);
    EXPECT_EQ(w->leftAnchor->absolute, -51);
    EXPECT_EQ(w->rightAnchor->absolute, 51);
}

TEST_F(LayoutTest, AspectRatioRules) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* w = MakeQuad(panel, "w", 1, nullptr);
    w->keepAspectRatio = UIWidget::AspectRatioSource::BasedOnHeight;
    w->aspectRatio = 2;
    // Height is the master here, so a requested width is dropped. Setting the height to 50 then
    // gives 50 * 2 = 100.
    w->Setwidth(300);
    EXPECT_EQ(w->width(), 100);
    w->Setheight(50);
    EXPECT_EQ(w->width(), 100);
    EXPECT_EQ(w->height(), 50);
    w->Setheight(1);  // the base minimum
    EXPECT_EQ(w->height(), 2);
}

TEST_F(LayoutTest, PivotChangeKeepsTheCorners) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* w = MakeQuad(panel, "w", 1, nullptr);
    w->SetDimensions(100, 50);
    const UIRect::Sides before = w->worldCorners();
    w->Setpivot(UIWidget::Pivot::TopLeft);
    EXPECT_EQ(w->transform()->localPosition(), Vector3(-50, 25, 0));
    const UIRect::Sides after = w->worldCorners();
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(before[i], after[i]) << i;
}

TEST_F(LayoutTest, SetRectOnACentredWidget) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* w = MakeQuad(panel, "w", 1, nullptr);
    // The width of 11 is cut to an even 10, but the centre is that of the requested span, 0.5 to
    // 11.5, which is 6.
    w->SetRect(0.5f, 0, 11, 10);
    EXPECT_EQ(w->width(), 10);
    EXPECT_EQ(w->height(), 10);
    EXPECT_FLOAT_EQ(w->transform()->localPosition().x, 6);
    EXPECT_FLOAT_EQ(w->transform()->localPosition().y, 5);
}

TEST_F(LayoutTest, AnchoringToARectangleFollowsItsSides) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* target = MakeQuad(panel, "target", 1, nullptr);
    target->SetDimensions(200, 100);
    QuadWidget* w = MakeQuad(panel, "w", 2, nullptr);
    w->SetAnchor(target->gameObject(), 10, 5, -10, -5);
    EXPECT_EQ(w->width(), 180);
    EXPECT_EQ(w->height(), 90);
    // An anchoring that yields 1 pixel gives the minimum of 2.
    w->SetAnchor(target->gameObject(), 0, 0, -199, 0);
    EXPECT_EQ(w->width(), 2);
}

TEST_F(LayoutTest, DrawingDimensionsFollowTheDrawRegion) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* w = MakeQuad(panel, "w", 1, nullptr);
    // On a 100 by 100 quad starting at -50, a quarter in from the left is -25 and half the height
    // is 0.
    w->SetdrawRegion({0.25f, 0, 1, 0.5f});
    const Vector4 d = w->drawingDimensions();
    EXPECT_EQ(d, Vector4(-25, -50, 50, 0));
}

}  // namespace
}  // namespace ToolkitTests
