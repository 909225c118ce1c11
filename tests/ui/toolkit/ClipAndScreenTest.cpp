// The panel's visible clip rectangle, the clip arguments of a rotated nested clipping panel, and
// the screen helpers that read widget bounds: absolute bounds and keeping content on screen.
#include <cfloat>

#include "ToolkitFixture.h"
#include "engine/math/Bounds.h"
#include "ui/toolkit/core/FeskMath.h"
#include "ui/toolkit/core/FeskTools.h"

namespace ToolkitTests {
namespace {

class ClipAndScreenTest : public ToolkitFixture {
protected:
    // Builds a panel on a new node below the parent's object, so its clip and rotation are nested
    // in the parent's. The node is also put in keep, which holds a reference to it beyond this
    // call.
    UIPanel* ChildPanel(UIPanel* parent, const std::string& name, int32_t depth) {
        auto go = Node(name, parent->gameObject());
        keep.push_back(go);
        auto* p = go->AddComponent<UIPanel>();
        p->Setdepth(depth);
        return p;
    }
    // Corners 0 and 2 are opposite each other, left-bottom and right-top, so checking these two
    // fixes all four sides of an upright rectangle.
    static void ExpectCorners(const UIRect::Sides& got, float l, float b, float r, float t) {
        EXPECT_NEAR(got[0].x, l, 1e-3f);
        EXPECT_NEAR(got[0].y, b, 1e-3f);
        EXPECT_NEAR(got[2].x, r, 1e-3f);
        EXPECT_NEAR(got[2].y, t, 1e-3f);
    }
};

// Here top spans -200 to 200 both ways and mid spans 50 to 250 by -50 to 50. The inner panel has
// no clipping of its own, so the search upward stops at mid, and crossing mid with top cuts the
// right side from 250 to 200.
TEST_F(ClipAndScreenTest, TheClipRectIsTheFirstClippingPanelCrossedWithItsParentOnly) {
    UIPanel* top = MakePanel("top");
    top->Setclipping(UIDrawCall::Clipping::SoftClip);
    top->SetbaseClipRegion({0, 0, 400, 400});
    UIPanel* mid = ChildPanel(top, "mid", 1);
    mid->Setclipping(UIDrawCall::Clipping::SoftClip);
    mid->SetbaseClipRegion({150, 0, 200, 100});    // 50 .. 250 in x, half outside top's 200
    UIPanel* inner = ChildPanel(mid, "inner", 2);  // does not clip
    UIPanel* lone = MakePanel("lone", 3);
    // One frame has to run before the rectangles are read, so that the new panels have been
    // updated.
    Frames(1);

    EXPECT_FALSE(lone->getClipRect().has_value()) << "no clipping panel on the way up";
    const auto topRect = top->getClipRect();
    ASSERT_TRUE(topRect.has_value());
    ExpectCorners(*topRect, -200, -200, 200, 200);  // no parent: its own corners
    const auto innerRect = inner->getClipRect();
    ASSERT_TRUE(innerRect.has_value());
    ExpectCorners(*innerRect, 50, -50, 200, 50);  // mid's corners crossed with top's
}

TEST_F(ClipAndScreenTest, ARotatedOuterClipGivesTheAngleOfTheInnerPanelLessTheOuter) {
    // The clip arguments carry sin and cos of (own z - outer z) in radians: the outer panel's
    // angle less the draw call's own panel's angle, negated.
    struct Case {
        float outerZ, innerZ, outerX;
        bool warns;
    };
    // 30 and 0 give -30 degrees, so z is -0.5 and w about 0.866; 0 and 30 flip the sign of z and
    // keep w. 50 and 20 give -30 again, which shows that the difference matters and not the angles
    // themselves. The last case tilts the outer panel around X and expects the warning.
    for (const Case& c : {Case{30, 0, 0, false}, Case{0, 30, 0, false}, Case{50, 20, 0, false}, Case{0, 0, 10, true}}) {
        SCOPED_TRACE(std::to_string(c.outerZ) + " / " + std::to_string(c.innerZ));
        UIPanel* outer = MakePanel("outer");
        outer->Setclipping(UIDrawCall::Clipping::SoftClip);
        outer->SetbaseClipRegion({0, 0, 400, 400});
        outer->transform()->SetlocalEulerAngles({c.outerX, 0, c.outerZ});
        UIPanel* inner = ChildPanel(outer, "inner", 1);
        inner->Setclipping(UIDrawCall::Clipping::SoftClip);
        inner->SetbaseClipRegion({0, 0, 100, 100});
        // The local rotation undoes the outer panel's: with 30 outside and 0 wanted, the local z
        // is -30. The X tilt is cancelled in the same way, which leaves the inner panel upright in
        // the world even in the warning case.
        inner->transform()->SetlocalEulerAngles({-c.outerX, 0, c.innerZ - c.outerZ});  // world: (0, 0, innerZ)
        auto x = Atlas("X");
        MakeQuad(inner, "w", 1, x.Get());
        Frames(1);
        // An assertion that stops the test, because the next line reads element 0. One quad with
        // one atlas makes one draw call.
        ASSERT_EQ(inner->drawCalls.size, 1);
        UIDrawCall* dc = inner->drawCalls[0].Get();
        // Taken just before the render callback, so that only warnings raised by that callback
        // count towards the comparison below.
        const size_t warningsBefore = Logged(LogType::Warning).size();
        dc->OnWillRenderObject();
        // Slot 0 belongs to the draw call's own panel, whose angle to itself is zero: sine 0 and
        // cosine 1. Slot 1 belongs to the outer panel.
        const Vector4 own = dc->dynamicMaterial()->GetVector("_ClipArgs0");
        EXPECT_NEAR(own.z, 0.0f, 1e-5f);
        EXPECT_NEAR(own.w, 1.0f, 1e-5f);
        const Vector4 args = dc->dynamicMaterial()->GetVector("_ClipArgs1");
        const float rad = (c.innerZ - c.outerZ) * Mathf::Deg2Rad;
        EXPECT_NEAR(args.z, std::sin(rad), 1e-4f);
        EXPECT_NEAR(args.w, std::cos(rad), 1e-4f);
        const auto warnings = Logged(LogType::Warning);
        EXPECT_EQ(warnings.size() > warningsBefore, c.warns);
        if (c.warns) {
            EXPECT_EQ(warnings.back(), "Panel can only be clipped properly if X and Y rotation is left at 0");
        }
        // Removes this case's panels, the inner one with its parent, before the loop builds the
        // next pair under the same names.
        Object::DestroyImmediate(outer->gameObject());
    }
}

// A null root gives a box of no size, and a root without widgets gives a box of no size at its own
// position. Otherwise the box joins the widgets: a covers -50 to 50 in x and b covers 190 to 210,
// so the result runs from -50 to 210. In y the taller a decides, with -25 to 25.
TEST_F(ClipAndScreenTest, AbsoluteWidgetBoundsCoverTheEnabledWidgetsOnly) {
    EXPECT_EQ(FeskMath::CalculateAbsoluteWidgetBounds(nullptr).size(), Vector3::zero());
    auto empty = Node("empty");
    keep.push_back(empty);
    empty->transform()->Setposition({3, 4, 5});
    const Bounds none = FeskMath::CalculateAbsoluteWidgetBounds(empty->transform());
    EXPECT_EQ(none.center, Vector3(3, 4, 5));
    EXPECT_EQ(none.size(), Vector3::zero());

    UIPanel* panel = MakePanel("panel");
    auto x = Atlas("X");
    QuadWidget* a = MakeQuad(panel, "a", 1, x.Get());
    a->SetDimensions(100, 50);
    QuadWidget* b = MakeQuad(panel, "b", 2, x.Get());
    b->SetDimensions(20, 20);
    b->transform()->SetlocalPosition({200, 0, 0});
    QuadWidget* off = MakeQuad(panel, "off", 3, x.Get());
    off->transform()->SetlocalPosition({-500, 0, 0});
    // Were this widget still counted, the left edge would lie beyond -500 instead of at -50.
    off->Setenabled(false);
    Frames(1);
    const Bounds all = FeskMath::CalculateAbsoluteWidgetBounds(panel->transform());
    EXPECT_NEAR(all.min().x, -50, 1e-3f);
    EXPECT_NEAR(all.max().x, 210, 1e-3f);
    EXPECT_NEAR(all.min().y, -25, 1e-3f);
    EXPECT_NEAR(all.max().y, 25, 1e-3f);
}

TEST_F(ClipAndScreenTest, FitOnScreenWithoutACameraKeepsTheContentInside) {
    // A 100 x 50 widget centred on t: 50 reaches right of t and 25 below it; the screen is 1280 x 720.
    UIPanel* panel = MakePanel("panel");
    auto x = Atlas("X");
    QuadWidget* content = MakeQuad(panel, "tip", 1, x.Get());
    content->SetDimensions(100, 50);
    Frames(1);
    // pos is the requested point in screen pixels; local is the expected position measured from
    // the screen centre (640, 360).
    struct Case {
        Vector3 pos;
        Vector2 local;
    };
    // At x = 1270 the right edge would be 1320, so the centre is pulled back to 1280 - 50 = 1230,
    // which is 590 from the middle. At y = 5 the bottom would be -20, so the centre rises to 25,
    // or -335. The last case breaks both limits at once and is corrected on both axes.
    for (const Case& c : {Case{{640, 360, 0}, {0, 0}}, Case{{1270, 360, 0}, {1230 - 640, 0}},
                          Case{{100, 5, 0}, {100 - 640, 25 - 360}}, Case{{1280, 0, 0}, {1230 - 640, 25 - 360}}}) {
        SCOPED_TRACE(std::to_string(c.pos.x) + "," + std::to_string(c.pos.y));
        Bounds got;
        FeskTools::FitOnScreen(nullptr, content->transform(), content->transform(), c.pos, &got);
        EXPECT_NEAR(got.size().x, 100, 1e-3f);
        EXPECT_NEAR(content->transform()->localPosition().x, c.local.x, 1e-3f);
        EXPECT_NEAR(content->transform()->localPosition().y, c.local.y, 1e-3f);
    }
}

}  // namespace
}  // namespace ToolkitTests
