#include "ToolkitFixture.h"
#include "engine/Time.h"

namespace ToolkitTests {
namespace {

class AnchorTest : public ToolkitFixture {};

TEST_F(AnchorTest, TargetUpdatedLaterInTheFrameIsBroughtUpToDateFirst) {
    UIPanel* panel = MakePanel("panel");
    auto mat = Atlas("X");
    QuadWidget* follower = MakeQuad(panel, "follower", 1, mat.Get());
    QuadWidget* target = MakeQuad(panel, "target", 2, mat.Get());
    follower->SetAnchor(target->gameObject(), 0, 0, 0, 0);
    Frames(1);
    target->transform()->SetlocalPosition({100, 40, 0});
    target->SetDimensions(60, 30);
    Frames(1);
    // The follower runs first, pulls the target, and the target's own call returns at once.
    EXPECT_EQ(target->updateFrame(), VornicEngine::Time::frameCount());
    EXPECT_EQ(follower->transform()->localPosition(), Vector3(100, 40, 0));
    EXPECT_EQ(follower->width(), 60);
    EXPECT_EQ(follower->height(), 30);
}

TEST_F(AnchorTest, RectanglesAnchoredToEachOtherDoNotRecurse) {
    UIPanel* panel = MakePanel("panel");
    auto mat = Atlas("X");
    QuadWidget* a = MakeQuad(panel, "a", 1, mat.Get());
    QuadWidget* b = MakeQuad(panel, "b", 2, mat.Get());
    a->SetAnchor(b->gameObject(), 0, 0, 0, 0);
    b->SetAnchor(a->gameObject(), 0, 0, 0, 0);
    Frames(2);
    EXPECT_EQ(a->updateFrame(), VornicEngine::Time::frameCount());
    EXPECT_EQ(b->updateFrame(), VornicEngine::Time::frameCount());
}

TEST_F(AnchorTest, SetScreenRectCountsFromTheParentsTopLeft) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* w = MakeQuad(panel, "w", 1, nullptr);
    w->SetScreenRect(10, 20, 100, 50);
    struct Case {
        const UIRect::AnchorPoint& ap;
        float relative;
        int absolute;
    };
    for (const Case& c : {Case{*w->leftAnchor, 0, 10}, Case{*w->rightAnchor, 0, 110}, Case{*w->bottomAnchor, 1, -70},
                          Case{*w->topAnchor, 1, -20}}) {
        EXPECT_EQ(c.ap.relative, c.relative);
        EXPECT_EQ(c.ap.absolute, c.absolute);
        EXPECT_EQ(c.ap.targetTransform(), panel->transform());
    }
}

TEST_F(AnchorTest, AnchorPointSetAndNearest) {
    UIRect::AnchorPoint ap;
    ap.Set(0.5f, 2.5f);
    EXPECT_EQ(ap.absolute, 3);
    ap.Set(0.5f, -2.5f);
    EXPECT_EQ(ap.absolute, -2);
    struct Case {
        float a0, a1, a2, relative;
        int absolute;
    };
    for (const Case& c :
         {Case{0.4f, -0.4f, 3, 1, 3}, Case{1, 5, 3, 0, 1}, Case{5, 1, 3, 0.5f, 1}, Case{2, 2, 2, 1, 2}}) {
        ap.SetToNearest(c.a0, c.a1, c.a2);
        EXPECT_EQ(ap.relative, c.relative) << c.a0 << " " << c.a1 << " " << c.a2;
        EXPECT_EQ(ap.absolute, c.absolute);
    }
}

TEST_F(AnchorTest, UnanchoredRectangleIsNotAnchoredEvenWhenItCouldBe) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* w = MakeQuad(panel, "w", 1, nullptr);
    EXPECT_TRUE(w->canBeAnchored());
    EXPECT_FALSE(w->isAnchored());
}

}  // namespace
}  // namespace ToolkitTests
