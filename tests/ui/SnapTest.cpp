// Anchoring and snapping: a bounds anchor on each side of a clipping panel and of the camera's
// screen, waiting behind a playing animation, running again on a screen-size change; the resized
// and scaled snaps over a container; the marker along the bar and the right-aligned widget.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/core/Transform.h"
#include "support/SceneFixture.h"
#include "ui/HoxMark.h"
#include "ui/HoxRightAlign.h"
#include "ui/UIBoundsAnchor.h"
#include "ui/UIResizedSnap.h"
#include "ui/UIScaledSnap.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/widgets/UIPanel.h"

namespace {

using namespace VornicEngine;

// Places widgets against a container or the screen edge and checks the resulting positions, sizes
// and scales. The constructor sets up a 1280 x 720 screen and a camera for which one world unit is
// one pixel, so expected values can be worked out by hand. Objects are mostly built inactive,
// configured and then activated, and one frame lets the component do its step. Components that run
// only once disable themselves after it, which the tests read from enabled(). OnPanel replaces
// m_panelGo and m_go on each call, and Corner reads whatever m_go is at that moment.
class SnapTest : public RestTest::SceneFixture {
protected:
    SnapTest() {
        Screen::SetResolution(1280, 720, false);
        // One unit is one pixel; the screen's centre is at the world origin.
        m_cameraGo = Node("ui camera");
        m_cameraGo->transform()->Setposition({0, 0, -10});
        m_camera = m_cameraGo->AddComponent<Camera>();
        m_camera->Setorthographic(true);
        // The orthographic size is half the visible height: 720 / 2 = 360. The view therefore
        // spans x from -640 to 640 and y from -360 to 360.
        m_camera->SetorthographicSize(360);
    }

    // A clipping panel of 400 x 300 around (0, 0) with, under it, an object of a 50 x 20 widget.
    template <typename T>
    T* OnPanel(const std::string& name) {
        m_panelGo = Node("panel");
        auto* panel = m_panelGo->AddComponent<UIPanel>();
        panel->Setclipping(UIDrawCall::Clipping::SoftClip);
        // Centre and size, so the region's edges lie at x -200 and 200 and at y -150 and 150.
        panel->SetbaseClipRegion({0, 0, 400, 300});
        m_go = Node(name, m_panelGo.Get());
        // Left inactive on return: the caller sets the component's fields and activates the object
        // itself.
        m_go->SetActive(false);
        m_go->AddComponent<UIWidget>()->SetDimensions(50, 20);
        return m_go->AddComponent<T>();
    }
    // Corners are counted from the bottom left, 0, with 2 at the top right.
    Vector3 Corner(int i) { return m_go->GetComponent<UIWidget>()->worldCorners()[static_cast<size_t>(i)]; }

    Ref<GameObject> m_cameraGo;
    Camera* m_camera = nullptr;
    Ref<GameObject> m_panelGo;
    Ref<GameObject> m_go;
};

TEST_F(SnapTest, ABoundsAnchorPutsAPointOfItsBoundsOnASideOfItsContainer) {
    struct Case {
        const char* name;
        UIBoundsAnchor::Side side;
        UIWidgetPivot pivot;
        Vector2 pixel;
        Vector2 relative;
        Vector3 centre;  // where the widget's centre lands
    };
    // The side's point plus both offsets is where the pivot goes, and the centre follows from the
    // 50 x 20 size. Top right: (200, 150) - (10, 10) = (190, 140), less half the size gives (165,
    // 130). Bottom: -150 + 0.1 * 300 = -120 for the lower edge, plus 10 gives -110, so the
    // relative offset is a share of the container's size.
    const Case cases[] = {
        {"top right, 10 inside",
         UIBoundsAnchor::Side::TopRight,
         UIWidgetPivot::TopRight,
         {-10, -10},
         {},
         {165, 130, 0}},
        {"left edge, left pivot", UIBoundsAnchor::Side::Left, UIWidgetPivot::Left, {}, {}, {-175, 0, 0}},
        {"bottom, a tenth up", UIBoundsAnchor::Side::Bottom, UIWidgetPivot::Bottom, {}, {0, 0.1f}, {0, -110, 0}},
        {"centre on centre", UIBoundsAnchor::Side::Center, UIWidgetPivot::Center, {3, 0}, {}, {3, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* anchor = OnPanel<UIBoundsAnchor>("anchored");
        anchor->container = m_panelGo;
        anchor->side = c.side;
        anchor->boundsPivot = c.pivot;
        anchor->pixelOffset = c.pixel;
        anchor->relativeOffset = c.relative;
        m_go->SetActive(true);
        Frames(1);
        EXPECT_EQ(m_go->transform()->position(), c.centre);
        EXPECT_FALSE(anchor->enabled()) << "runOnlyOnce";
        // Takes the anchored child along with the panel, so the next case starts without the
        // previous pair.
        Object::DestroyImmediate(m_panelGo.Get());
    }
    // The top-right case's corner sits 10 units inside the clip region's.
    auto* anchor = OnPanel<UIBoundsAnchor>("corner");
    anchor->container = m_panelGo;
    anchor->side = UIBoundsAnchor::Side::TopRight;
    anchor->boundsPivot = UIWidgetPivot::TopRight;
    anchor->pixelOffset = {-10, -10};
    m_go->SetActive(true);
    Frames(1);
    EXPECT_EQ(Corner(2), Vector3(190, 140, 0));
}

TEST_F(SnapTest, WithoutAContainerTheAnchorUsesTheCamerasScreen) {
    m_go = Node("hud");
    m_go->SetActive(false);
    m_go->AddComponent<UIWidget>()->SetDimensions(50, 20);
    auto* anchor = m_go->AddComponent<UIBoundsAnchor>();
    // container stays unset, which makes the anchor take its rectangle from this camera's screen.
    anchor->uiCamera = Ref<Camera>(m_camera);
    // The screen's bottom left is world (-640, -360). The widget's own bottom left goes there, so
    // its centre lies half its size further in, at 25 and 10.
    anchor->side = UIBoundsAnchor::Side::BottomLeft;
    anchor->boundsPivot = UIWidgetPivot::BottomLeft;
    m_go->SetActive(true);
    Frames(1);
    // Screen pixel (25, 10) is world (-615, -350).
    EXPECT_NEAR(m_go->transform()->position().x, -615, 1e-3f);
    EXPECT_NEAR(m_go->transform()->position().y, -350, 1e-3f);
}

TEST_F(SnapTest, TheAnchorWaitsBehindAPlayingAnimationAndFollowsTheScreenSize) {
    auto* anchor = OnPanel<UIBoundsAnchor>("animated");
    auto* animation = m_go->AddComponent<Animation>();
    animation->AddState("enter", 10);
    anchor->container = m_panelGo;
    anchor->side = UIBoundsAnchor::Side::Right;
    anchor->boundsPivot = UIWidgetPivot::Right;
    // A position the anchor would not produce, so that any early step shows up. The step itself
    // would give x 200 - 25 = 175 and y 0.
    m_go->transform()->SetlocalPosition({7, 7, 0});
    m_go->SetActive(true);
    ASSERT_TRUE(animation->Play("enter"));
    Frames(3);
    EXPECT_EQ(m_go->transform()->localPosition(), Vector3(7, 7, 0));
    EXPECT_TRUE(anchor->enabled()) << "still waiting";
    // The anchor looks again in each frame while it waits, so the first frame after the stop is
    // enough to place it.
    animation->Stop();
    Frames(1);
    EXPECT_EQ(m_go->transform()->localPosition(), Vector3(175, 0, 0));
    EXPECT_FALSE(anchor->enabled());

    // A screen-size change runs the step again on the disabled anchor.
    m_go->transform()->SetlocalPosition({0, 0, 0});
    // No frame runs between the event and the check: the handler has to do the placing itself, and
    // being disabled must not keep it from doing so.
    UICamera::onScreenResize.Invoke();
    EXPECT_EQ(m_go->transform()->localPosition(), Vector3(175, 0, 0));
    // A destroyed anchor no longer listens.
    Object::DestroyImmediate(anchor);
    // Local (0, 0, 0) is not the anchored position, so a handler still registered on this static
    // event would move the object to x 175 and be caught.
    m_go->transform()->SetlocalPosition({0, 0, 0});
    UICamera::onScreenResize.Invoke();
    EXPECT_EQ(m_go->transform()->localPosition(), Vector3(0, 0, 0));
}

TEST_F(SnapTest, SnapsFitTheirWidgetToTheContainer) {
    // A 400 x 300 container widget centred at (100, 50).
    auto boxGo = Node("box");
    boxGo->transform()->SetlocalPosition({100, 50, 0});
    boxGo->AddComponent<UIWidget>()->SetDimensions(400, 300);

    m_go = Node("scaled");
    m_go->SetActive(false);
    m_go->AddComponent<UIWidget>()->SetDimensions(200, 100);
    auto* scaled = m_go->AddComponent<UIScaledSnap>();
    scaled->container = boxGo;
    m_go->SetActive(true);
    Frames(1);
    // The scale is container size over widget size, 400 / 200 and 300 / 100, with z left at 1. The
    // widget's own dimensions are not what changes here.
    EXPECT_EQ(m_go->transform()->localScale(), Vector3(2, 3, 1));
    EXPECT_EQ(m_go->transform()->position(), Vector3(100, 50, 0));
    EXPECT_FALSE(scaled->enabled());

    auto resizedGo = Node("resized");
    resizedGo->SetActive(false);
    auto* widget = resizedGo->AddComponent<UIWidget>();
    widget->SetDimensions(10, 10);
    auto* resized = resizedGo->AddComponent<UIResizedSnap>();
    resized->container = boxGo;
    // Keeps the component enabled after its first step, which the later change of the container's
    // size relies on.
    resized->runOnlyOnce = false;
    resizedGo->SetActive(true);
    Frames(1);
    EXPECT_EQ(widget->width(), 400);
    EXPECT_EQ(widget->height(), 300);
    // Centre (100, 50) less half of 400 x 300 gives (-100, -100): the widget takes over the
    // container's place as well as its size.
    EXPECT_EQ(widget->worldCorners()[0], Vector3(-100, -100, 0));
    EXPECT_TRUE(resized->enabled()) << "follows every frame";
    boxGo->GetComponent<UIWidget>()->SetDimensions(100, 60);
    Frames(1);
    EXPECT_EQ(widget->width(), 100);

    // No container, no own widget: left alone.
    resized->container = {};
    // Called directly, so the missing container is met in the step itself; the width stays at the
    // 100 taken over before.
    resized->Reposition();
    EXPECT_EQ(widget->width(), 100);
    auto bare = Node("bare");
    bare->AddComponent<UIScaledSnap>()->container = boxGo;
    Frames(1);
    EXPECT_EQ(bare->transform()->localScale(), Vector3(1, 1, 1));
}

TEST_F(SnapTest, AMarkSitsByItsIndexAlongTheBar) {
    // The screen's right edge is world x 640; the parent at x 140 sees it at 500.
    auto bar = Node("bar");
    bar->transform()->Setposition({140, 0, 0});
    struct Case {
        int32_t index, maxIndex;
        float x;
    };
    // x = offset + (edge - offset) * index / maxIndex, with the edge at 500 in the parent's space:
    // 100 + 400 * 1 / 4 = 200. The first mark sits at the offset and the last at the edge. A
    // maxIndex of 0 would divide by zero, so the mark keeps its x of 7.
    for (const Case& c : {Case{1, 4, 200}, Case{0, 4, 100}, Case{4, 4, 500}, Case{1, 0, 7}}) {
        SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.maxIndex));
        auto go = Node("mark", bar.Get());
        // y 3 must survive, as the component places marks only along x; x 7 is the value expected
        // back in the maxIndex 0 case.
        go->transform()->SetlocalPosition({7, 3, 0});
        go->SetActive(false);
        go->AddComponent<UIWidget>();
        auto* mark = go->AddComponent<HoxMark>();
        mark->uiCamera = Ref<Camera>(m_camera);
        mark->offset = 100;
        mark->index = c.index;
        mark->maxIndex = c.maxIndex;
        go->SetActive(true);
        Frames(1);
        EXPECT_FLOAT_EQ(go->transform()->localPosition().x, c.x);
        EXPECT_EQ(go->transform()->localPosition().y, 3);
        // Holds for the maxIndex 0 case too: a mark that was not moved does not keep trying.
        EXPECT_FALSE(mark->enabled());
    }
}

TEST_F(SnapTest, ARightAlignedWidgetReachesTheEdgeAndIsLeftAloneWhileItStaysPut) {
    m_go = Node("fill");
    m_go->transform()->Setposition({40, 0, 0});
    m_go->SetActive(false);
    auto* widget = m_go->AddComponent<UIWidget>();
    auto* align = m_go->AddComponent<HoxRightAlign>();
    align->uiCamera = Ref<Camera>(m_camera);
    m_go->SetActive(true);
    Frames(1);
    // The width is the distance from the object's position to the right edge: 640 - 40 = 600.
    EXPECT_EQ(widget->width(), 600);
    // A width set from outside survives as long as the distance stays 600, so the component
    // compares distances and not widths. Moving the object to x 140 changes the distance to 500
    // and the width is written again.
    widget->Setwidth(123);
    Frames(3);
    EXPECT_EQ(widget->width(), 123) << "the distance did not change";
    m_go->transform()->Setposition({140, 0, 0});
    Frames(1);
    EXPECT_EQ(widget->width(), 500);
}

}  // namespace
