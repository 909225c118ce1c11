/*
 * Turns screen sizes into layout heights, root scales and pixel offsets, and checks the tools that
 * build and place widgets under a root. Tests grow a small object tree, then either ask a
 * component directly or run Frames so that it starts and updates itself; which of the two is used
 * is often the point of the test. Screen resolution, the log and the root's default camera are
 * reached through static calls, so a test sets its resolution before the step that reads it. The
 * layer ties the pieces together: cameras, roots and panels are looked up by it.
 */
#include "ToolkitFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/physics/SphereCollider.h"
#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/input/UICameraButton.h"
#include "ui/toolkit/core/FeskTools.h"
#include "ui/toolkit/placement/UIAnchor.h"
#include "ui/toolkit/root/UIOrthoCamera.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/placement/UIStretch.h"
#include "ui/toolkit/placement/UIViewport.h"
#include "ui/toolkit/widgets/UIParticle.h"

namespace ToolkitTests {
namespace {

// Builders for the two objects the tests combine most: a root, and an input camera whose culling
// mask matches the root's layer. Both return raw pointers whose objects the fixture's keep list
// holds.
class RootTest : public ToolkitFixture {
protected:
    // A root object with a root component, on a layer.
    UIRoot* MakeRoot(const std::string& name, int32_t layer = 5) {
        // The local reference ends with this function, so the object is also put in keep; the
        // caller gets a bare component pointer.
        auto go = Node(name);
        go->Setlayer(layer);
        keep.push_back(go);
        return go->AddComponent<UIRoot>();
    }
    // An orthographic input camera under parent that renders the layer.
    Camera* MakeUICamera(GameObject* parent, int32_t layer, bool orthographic = true) {
        // The parent may be null, which makes a camera at the top of the scene; the collider test
        // does so to have a camera without any root.
        auto go = Node("Camera", parent);
        go->Setlayer(layer);
        keep.push_back(go);
        auto* cam = go->AddComponent<Camera>();
        cam->Setorthographic(orthographic);
        // A culling mask has one bit per layer, so this camera draws the given layer and nothing
        // else. Layer 5 gives 1 << 5 = 32. The layer has to stay within the bits of an int.
        cam->SetcullingMask(1 << layer);
        go->AddComponent<UICamera>();
        return cam;
    }
};

// One row of the layout height table. The expected value is in virtual pixels, not screen pixels.
// The rows vary shrinkPortrait under Flexible and the fit flags under Constrained.
struct HeightCase {
    const char* name;
    UIRoot::Scaling scaling;
    bool fitWidth, fitHeight, shrinkPortrait;
    int32_t screenWidth, screenHeight;
    int32_t expected;
};

// Flexible takes the screen height and clamps it to 320 to 1536; the portrait shrink then divides
// by width over height. So 1080 x 1920 clamps to 1536, and 1536 / 0.5625 gives 2731. Constrained
// lays out for 1280 x 720: keeping the full width on 1024 x 768 needs 1280 * 768 / 1024 = 960, and
// on 2560 x 1080 it needs 540. Fit takes the larger of the width and height answers, fill the
// smaller.
TEST_F(RootTest, ActiveHeightByScalingStyle) {
    const HeightCase cases[] = {
        {"flexible within the bounds", UIRoot::Scaling::Flexible, false, true, false, 1920, 1080, 1080},
        {"flexible below the minimum", UIRoot::Scaling::Flexible, false, true, false, 800, 300, 320},
        {"flexible above the maximum", UIRoot::Scaling::Flexible, false, true, false, 2560, 1600, 1536},
        {"portrait shrink from the maximum", UIRoot::Scaling::Flexible, false, true, true, 1080, 1920, 2731},
        {"portrait shrink within the bounds", UIRoot::Scaling::Flexible, false, true, true, 720, 1280, 2276},
        {"portrait without the shrink", UIRoot::Scaling::Flexible, false, true, false, 720, 1280, 1280},
        {"constrained fit, narrower screen", UIRoot::Scaling::Constrained, true, true, false, 1024, 768, 960},
        {"constrained fit, wider screen", UIRoot::Scaling::Constrained, true, true, false, 2560, 1080, 720},
        {"constrained fill, wider screen", UIRoot::Scaling::Constrained, false, false, false, 2560, 1080, 540},
        {"constrained fill, narrower screen", UIRoot::Scaling::Constrained, false, false, false, 1024, 768, 720},
        {"constrained fit width", UIRoot::Scaling::Constrained, true, false, false, 1024, 768, 960},
        {"constrained fit height", UIRoot::Scaling::Constrained, false, true, false, 1024, 768, 720},
        {"on mobiles reads as constrained", UIRoot::Scaling::ConstrainedOnMobiles, true, true, false, 1024, 768, 960},
    };
    // One root serves every row, so each pass sets all four fields; a field left out would carry
    // over from the row before.
    UIRoot* root = MakeRoot("root");
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        root->scalingStyle = c.scaling;
        root->fitWidth = c.fitWidth;
        root->fitHeight = c.fitHeight;
        root->shrinkPortraitUI = c.shrinkPortrait;
        Screen::SetResolution(c.screenWidth, c.screenHeight, false);
        // The height is worked out when asked for, with no frame run since the resolution changed.
        // The scale is stored on the transform and needs the explicit UpdateScale below.
        EXPECT_EQ(root->activeHeight(), c.expected);
        // The root's object is scaled so that the layout height fills the screen.
        root->UpdateScale(false);
        // The layout height spans two world units, which is what an orthographic camera of size 1
        // sees from bottom to top. A height of 1080 gives a scale of 2 / 1080.
        const float s = 2.0f / static_cast<float>(c.expected);
        EXPECT_EQ(root->transform()->localScale(), Vector3(s, s, s));
    }
}

// The constraint is not stored but read from the two fit flags, and the pixel size adjustment
// converts screen pixels to layout pixels. The flag checks run while the style is still flexible,
// so the constraint does not depend on the style.
TEST_F(RootTest, ConstraintAndPixelSizeAdjustment) {
    UIRoot* root = MakeRoot("root");
    root->fitWidth = true;
    root->fitHeight = false;
    EXPECT_EQ(root->constraint(), UIRoot::Constraint::FitWidth);
    root->fitHeight = true;
    EXPECT_EQ(root->constraint(), UIRoot::Constraint::Fit);
    root->fitWidth = false;
    root->fitHeight = false;
    EXPECT_EQ(root->constraint(), UIRoot::Constraint::Fill);

    // Flexible: 1 inside the bounds, the bound over the height outside them; a height below 2
    // counts as 2.
    EXPECT_FLOAT_EQ(root->GetPixelSizeAdjustment(720), 1.0f);
    // Below the minimum the factor grows: 320 / 160 = 2. Above the maximum it shrinks: 1536 / 3072
    // = 0.5. A height of 1 is raised to 2 first, so the last check expects 320 / 2 = 160 and not
    // 320.
    EXPECT_FLOAT_EQ(root->GetPixelSizeAdjustment(160), 2.0f);
    EXPECT_FLOAT_EQ(root->GetPixelSizeAdjustment(3072), 0.5f);
    EXPECT_FLOAT_EQ(root->GetPixelSizeAdjustment(1), 160.0f);
    // Constrained: the layout height over the screen height.
    root->scalingStyle = UIRoot::Scaling::Constrained;
    // Both flags select Fit, so 1024 x 768 lays out 960 high and the factor is 960 / 768 = 1.25.
    root->fitWidth = root->fitHeight = true;
    Screen::SetResolution(1024, 768, false);
    EXPECT_FLOAT_EQ(root->pixelSizeAdjustment(), 960.0f / 768.0f);
    auto child = Node("child", root->gameObject());
    // The static form climbs from the given object to the root above it. An object with no root
    // above it gets the neutral factor 1, as the next check shows.
    EXPECT_FLOAT_EQ(UIRoot::GetPixelSizeAdjustment(child.Get()), 960.0f / 768.0f);
    EXPECT_FLOAT_EQ(UIRoot::GetPixelSizeAdjustment(Node("elsewhere").Get()), 1.0f);
}

// The receiver sits on a child of the root, so the count also shows that the message travels down
// the tree. Anchors rely on it to follow a resize, and sending it each frame would make them work
// for nothing.
TEST_F(RootTest, FrameScalingSendsUpdateAnchorsOnlyOnChange) {
    Screen::SetResolution(1920, 1080, false);
    UIRoot* root = MakeRoot("root");
    auto child = Node("child", root->gameObject());
    int updates = 0;
    // The handler captures the local counter by reference, so it may only run while this test's
    // frame is alive.
    child->AddComponent<UICameraButton>()->RegisterMessage("UpdateAnchors", [&] { ++updates; });
    Frames(1);
    // Start scales without telling the anchors; the frames after it find nothing to change.
    EXPECT_FLOAT_EQ(root->transform()->localScale().x, 2.0f / 1080.0f);
    // These frames keep the same resolution. The count must still be zero after them, or the
    // single update expected after the resize would prove nothing.
    Frames(2);
    EXPECT_EQ(updates, 0);
    Screen::SetResolution(1280, 720, false);
    Frames(1);
    EXPECT_FLOAT_EQ(root->transform()->localScale().y, 2.0f / 720.0f);
    EXPECT_EQ(updates, 1);
}

// A root and an ortho camera both want to set the size of the same camera. The root wins: it
// disables the other component, logs one warning and sets the size itself.
TEST_F(RootTest, DefaultCameraAndOrthoCameraConflict) {
    UIRoot* root = MakeRoot("root", 5);
    Camera* cam = MakeUICamera(root->gameObject(), 5);
    // Any size other than 1 will do here: it lets the later check tell a size set by the root from
    // one that was never touched.
    cam->SetorthographicSize(3);
    auto* ortho = cam->gameObject()->AddComponent<UIOrthoCamera>();
    Frames(1);
    // The default camera is recorded even though the root then finds the ortho camera.
    EXPECT_EQ(UIRoot::defaultCamera(), cam);
    EXPECT_FALSE(ortho->enabled());
    EXPECT_EQ(cam->orthographicSize(), 1.0f);
    EXPECT_EQ(Logged(LogType::Warning),
              std::vector<std::string>{
                  "UIRoot should not be active at the same time as UIOrthoCamera. Disabling UIOrthoCamera."});

    // A layer no camera draws falls back to the default camera.
    cam->SetcullingMask(0);
    // The default camera's mask is now empty, so it is returned although it draws no layer at all.
    // Callers get a camera to work with rather than null.
    EXPECT_EQ(FeskTools::FindCameraForLayer(12), cam);
}

// The lookup has an order: input cameras that draw the layer, then other cameras that draw it, and
// the default camera last.
TEST_F(RootTest, TheCameraForALayerIsAnInputCamerasBeforeAnyOtherThatDrawsIt) {
    // A plain engine camera, made first, and an input camera both draw layer 8.
    auto plainGo = Node("plain");
    keep.push_back(plainGo);
    // Made before the input camera, so a lookup that took the first match in creation order would
    // return this one and fail the first check.
    Camera* plain = plainGo->AddComponent<Camera>();
    plain->SetcullingMask(1 << 8);
    UIRoot* root = MakeRoot("root", 8);
    Camera* input = MakeUICamera(root->gameObject(), 8);
    Frames(1);
    EXPECT_EQ(FeskTools::FindCameraForLayer(8), input);
    // Once no input camera draws the layer, the engine camera that does.
    input->SetcullingMask(0);
    // The root here has a camera below it, as in the default camera test, yet the plain camera is
    // expected: drawing the layer counts for more than being the default.
    EXPECT_EQ(FeskTools::FindCameraForLayer(8), plain);
}

// Handlers on one root itself and on a child of the other show that a broadcast visits each root
// and goes down its tree. The handler names are collected in call order.
TEST_F(RootTest, BroadcastReachesEveryRootAndRefusesANullParameter) {
    UIRoot* a = MakeRoot("a");
    UIRoot* b = MakeRoot("b");
    auto under = Node("under", b->gameObject());
    std::vector<std::string> got;
    a->RegisterMessage("Ping", [&] { got.push_back("a"); });
    under->AddComponent<UICameraButton>()->RegisterMessage("Ping", [&] { got.push_back("under"); });
    UIRoot::Broadcast("Ping");
    EXPECT_EQ(got, (std::vector<std::string>{"a", "under"}));
    UIRoot::Broadcast("Nobody");  // no receiver required
    got.clear();
    // The two-argument form with null is a different request from the form without a parameter: it
    // is refused as a whole, logs an error and calls no handler. The list was cleared first so
    // that the earlier Ping cannot hide a call.
    UIRoot::Broadcast("Ping", nullptr);
    EXPECT_TRUE(got.empty());
    // An ASSERT rather than an EXPECT, because the next line reads element 0 and must not run on
    // an empty list.
    ASSERT_EQ(Logged(LogType::Error).size(), 1u);
    EXPECT_NE(Logged(LogType::Error)[0].find("null parameter"), std::string::npos);
}

// The anchor places itself in its first frame and then disables itself, which also ends its
// listening. Enabling it again brings both back, for one more run.
TEST_F(RootTest, AnchorRunsOnceAndListensForResizesOnlyWhileEnabled) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* box = MakeQuad(panel, "box", 1, nullptr);
    box->SetDimensions(200, 100);
    box->transform()->SetlocalPosition({10, 20, 0});
    auto go = Node("anchored", panel->gameObject());
    keep.push_back(go);
    auto* anchor = go->AddComponent<UIAnchor>();
    anchor->container = Ref<GameObject>(box->gameObject());
    anchor->side = UIAnchor::Side::TopRight;
    // The pixel offset is added as it is, while the relative offset is a share of the container's
    // size. The corner is (10 + 100, 20 + 50) = (110, 70); adding 1 and 0.5 * 100 gives (111,
    // 120).
    anchor->pixelOffset = {1, 0};
    anchor->relativeOffset = {0, 0.5f};
    Frames(1);
    // Top right of the 200 x 100 box centred at (10, 20), one pixel right and half its height up.
    EXPECT_EQ(go->transform()->localPosition(), Vector3(111, 120, 0));
    EXPECT_FALSE(anchor->enabled());

    box->transform()->SetlocalPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(111, 120, 0));  // disabled: no update
    UICamera::onScreenResize.Invoke();
    EXPECT_EQ(go->transform()->localPosition(), Vector3(111, 120, 0)) << "disabled: not listening";
    // No frame runs between enabling and the resize event, so the move below comes from the event
    // and not from a regular update. With the box at the origin the corner is (100, 50), which
    // gives (101, 100).
    anchor->Setenabled(true);
    UICamera::onScreenResize.Invoke();
    EXPECT_EQ(go->transform()->localPosition(), Vector3(101, 100, 0));
    EXPECT_FALSE(anchor->enabled()) << "run once again";
}

// A copy needs a listener of its own. If the copied anchor shared the original's, a resize would
// move the original and leave the copy where it was.
TEST_F(RootTest, ACopiedAnchorAnswersResizesOnItsOwn) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* box = MakeQuad(panel, "box", 1, nullptr);
    auto go = Node("anchored", panel->gameObject());
    keep.push_back(go);
    auto* anchor = go->AddComponent<UIAnchor>();
    anchor->container = Ref<GameObject>(box->gameObject());
    anchor->side = UIAnchor::Side::Left;
    // Copied before either starts (a run-once anchor that has run is disabled, and so is its copy).
    Ref<GameObject> copy = Object::Instantiate(go.Get(), panel->transform());
    keep.push_back(copy);
    // Both anchors run in this frame and switch themselves off, which is why both are enabled
    // again below before the resize.
    Frames(1);
    EXPECT_EQ(copy->GetComponent<UIAnchor>()->side, UIAnchor::Side::Left);
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(-50, 0, 0));
    // The left edge was at -50 with the box centred on 0, so moving the box 20 to the right puts
    // it at 20 - 50 = -30 for both.
    box->transform()->SetlocalPosition({20, 0, 0});
    anchor->Setenabled(true);
    copy->GetComponent<UIAnchor>()->Setenabled(true);
    UICamera::onScreenResize.Invoke();
    EXPECT_EQ(go->transform()->localPosition(), Vector3(-30, 0, 0));
    EXPECT_EQ(copy->transform()->localPosition(), Vector3(-30, 0, 0));
    // A destroyed anchor no longer listens.
    Object::DestroyImmediate(copy.Get());
    // There is nothing to compare afterwards. The event must simply not call into the destroyed
    // copy, which a memory checker would report.
    UICamera::onScreenResize.Invoke();
}

// The object is on layer 30, which no camera made here draws, and no container is set. With
// nothing to measure against, the anchor must leave the position alone.
TEST_F(RootTest, AnchorWithoutContainerOrCameraDoesNothing) {
    auto go = Node("alone");
    keep.push_back(go);
    go->Setlayer(30);
    go->transform()->SetlocalPosition({3, 4, 0});
    go->AddComponent<UIAnchor>();
    Frames(1);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(3, 4, 0));
}

// Widgets are stretched by changing their width and height. Each starts at 40 x 30 against a 200 x
// 100 box, so the side a style does not touch keeps its 40 or 30.
TEST_F(RootTest, StretchByStyle) {
    struct Case {
        UIStretch::Style style;
        Vector2 relative;
        int32_t width, height;
    };
    // Horizontal takes 0.5 * 200 = 100 and keeps the height of 30; Vertical takes 0.5 * 100 = 50
    // and keeps the width of 40. BasedOnHeight measures both sides by the box's height: 1 * 100 by
    // 0.5 * 100.
    const Case cases[] = {
        {UIStretch::Style::Horizontal, {0.5f, 1}, 100, 30},
        {UIStretch::Style::Vertical, {1, 0.5f}, 40, 50},
        {UIStretch::Style::Both, {1, 1}, 200, 100},
        {UIStretch::Style::BasedOnHeight, {1, 0.5f}, 100, 50},
        // 200 x 100 against an initial 1 x 1: filling takes the width, fitting the height.
        {UIStretch::Style::FillKeepingRatio, {1, 1}, 200, 200},
        {UIStretch::Style::FitInternalKeepingRatio, {1, 1}, 100, 100},
    };
    UIPanel* panel = MakePanel("panel");
    QuadWidget* box = MakeQuad(panel, "box", 1, nullptr);
    box->SetDimensions(200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        // A new widget for each style, because a stretch disables itself after its run and leaves
        // the widget resized. The box is never changed, so the passes do not affect each other.
        QuadWidget* w = MakeQuad(panel, "stretched", 2, nullptr);
        w->SetDimensions(40, 30);
        auto* stretch = w->gameObject()->AddComponent<UIStretch>();
        stretch->container = Ref<GameObject>(box->gameObject());
        stretch->style = c.style;
        stretch->relativeSize = c.relative;
        Frames(1);
        EXPECT_EQ(w->width(), c.width);
        EXPECT_EQ(w->height(), c.height);
        EXPECT_FALSE(stretch->enabled());
    }
}

// An object without a widget has no width or height to set, so the size goes into its local scale.
// The padding is taken off once per axis, not once per side: 200 - 10 = 190 and 100 - 20 = 80.
// Depth keeps its scale of 1.
TEST_F(RootTest, StretchOfAPlainTransformKeepsThePadding) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* box = MakeQuad(panel, "box", 1, nullptr);
    box->SetDimensions(200, 100);
    auto go = Node("plain", panel->gameObject());
    keep.push_back(go);
    auto* stretch = go->AddComponent<UIStretch>();
    stretch->container = Ref<GameObject>(box->gameObject());
    stretch->style = UIStretch::Style::Both;
    stretch->borderPadding = {10, 20};
    Frames(1);
    EXPECT_EQ(go->transform()->localScale(), Vector3(190, 80, 1));
}

// The two points are projected through the source camera, and the screen rectangle between them
// becomes the viewport of the camera beside the component.
TEST_F(RootTest, ViewportFollowsTwoPoints) {
    Screen::SetResolution(200, 100, false);
    auto srcGo = Node("source");
    keep.push_back(srcGo);
    auto* source = srcGo->AddComponent<Camera>();
    source->Setorthographic(true);
    source->SetorthographicSize(50);  // one world unit per pixel, the origin at the screen centre
    auto tl = Node("tl");
    auto br = Node("br");
    keep.insert(keep.end(), {tl, br});
    // On the 200 x 100 screen this point lands on pixel (50, 75) and the other on (150, 25),
    // counted from the bottom left. The rectangle therefore starts at 50 / 200 and 25 / 100 and
    // covers half of each axis.
    tl->transform()->Setposition({-50, 25, 10});
    br->transform()->Setposition({50, -25, 10});
    auto viewGo = Node("view");
    keep.push_back(viewGo);
    auto* cam = viewGo->AddComponent<Camera>();
    auto* viewport = viewGo->AddComponent<UIViewport>();
    viewport->sourceCamera = Ref<Camera>(source);
    viewport->topLeft = Ref<Transform>(tl->transform());
    viewport->bottomRight = Ref<Transform>(br->transform());
    viewport->fullSize = 2;
    Frames(1);
    EXPECT_FLOAT_EQ(cam->rect().x, 0.25f);
    EXPECT_FLOAT_EQ(cam->rect().y, 0.25f);
    EXPECT_FLOAT_EQ(cam->rect().width, 0.5f);
    EXPECT_FLOAT_EQ(cam->rect().height, 0.5f);
    // The full size of 2 is scaled by the viewport's share of the height, 2 * 0.5 = 1, so content
    // keeps its size on screen.
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 1.0f);
    EXPECT_TRUE(cam->enabled());
    // With one of its two points inactive the rectangle has no meaning, and the camera is switched
    // off instead of keeping its last viewport.
    tl->SetActive(false);
    Frames(1);
    EXPECT_FALSE(cam->enabled());
}

// Half the screen height as orthographic size makes one world unit one pixel: 480 / 2 = 240. The
// camera is not made orthographic here; the component does that too.
TEST_F(RootTest, OrthoCameraMatchesTheScreen) {
    Screen::SetResolution(640, 480, false);
    auto go = Node("ortho");
    keep.push_back(go);
    auto* cam = go->AddComponent<Camera>();
    go->AddComponent<UIOrthoCamera>();
    Frames(1);
    EXPECT_TRUE(cam->orthographic());
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 240.0f);
}

// ---- building a UI under a root ----

TEST_F(RootTest, WidgetWithoutPanelGetsTheRootsPanel) {
    UIRoot* root = MakeRoot("root", 5);
    MakeUICamera(root->gameObject(), 5);
    auto panelGo = Node("panel", root->gameObject());
    panelGo->Setlayer(5);
    keep.push_back(panelGo);
    auto* panel = panelGo->AddComponent<UIPanel>();
    // Made without a parent, and on the root's layer. The layer is the only link by which the
    // widget can find the root.
    auto loose = Node("loose");
    loose->Setlayer(5);
    keep.push_back(loose);
    auto* w = loose->AddComponent<QuadWidget>();
    w->mat = Atlas("X");
    Frames(1);
    // The widget's tree went under the root's panel, and the widget is drawn there.
    EXPECT_EQ(loose->transform()->parent(), panelGo->transform());
    EXPECT_EQ(w->panel.Get(), panel);
    EXPECT_EQ(panel->drawCalls.size, 1);
}

// The check for a usable root covers its camera too: a root whose camera is orthographic does not
// serve a request for a 3D UI.
TEST_F(RootTest, CreateUIRefusesWithoutAUsableRoot) {
    EXPECT_EQ(FeskTools::CreateUI(false, 5), nullptr);
    UIRoot* root = MakeRoot("root", 5);
    MakeUICamera(root->gameObject(), 5, /*orthographic=*/true);
    auto panelGo = Node("panel", root->gameObject());
    keep.push_back(panelGo);
    auto* panel = panelGo->AddComponent<UIPanel>();
    // A 3D UI was asked and the only root of the layer draws in 2D.
    EXPECT_EQ(FeskTools::CreateUI(true, 5), nullptr);
    EXPECT_EQ(FeskTools::CreateUI(false, 5), panel);
    // Three calls have been made, and the two that returned null account for the two warnings.
    EXPECT_EQ(Logged(LogType::Warning),
              (std::vector<std::string>{"create ui should not root == null", "create ui should not root == null"}));
    // A tree that holds the panel gets a panel of its own on its top object.
    auto inner = Node("inner", panelGo.Get());
    // The tree handed over is taken at its top: inner is below the panel, which is below the root,
    // so the new panel lands on the root's object and not on inner.
    UIPanel* own = FeskTools::CreateUI(inner->transform(), false, 5);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->gameObject(), root->gameObject());
}

// Without a root the panel list itself is searched. A panel counts if its layer matches and its
// object is not hidden; the two made first each fail one of these.
TEST_F(RootTest, CreateUIWithoutARootReusesTheFirstVisiblePanelOfTheLayer) {
    auto hidden = Node("hidden");
    hidden->SethideFlags(VornicEngine::HideFlags::HideAndDontSave);
    hidden->Setlayer(5);
    keep.push_back(hidden);
    hidden->AddComponent<UIPanel>();
    auto other = Node("other layer");
    keep.push_back(other);
    other->AddComponent<UIPanel>();
    Frames(1);  // the panels join the panel list
    EXPECT_EQ(FeskTools::CreateUI(false, 5), nullptr) << "neither the hidden panel nor one of another layer";
    auto shown = Node("shown");
    shown->Setlayer(5);
    keep.push_back(shown);
    auto* panel = shown->AddComponent<UIPanel>();
    Frames(1);
    auto host = Node("host");
    keep.push_back(host);
    // The panel that is found is reused and its object is moved below the given tree, the reverse
    // of adding the tree to the panel. The hidden panel stays at the top of the scene.
    EXPECT_EQ(FeskTools::CreateUI(host->transform(), false, 5), panel);
    EXPECT_EQ(shown->transform()->parent(), host->transform());
    EXPECT_EQ(hidden->transform()->parent(), nullptr);
}

// Drawing by identifier creates the widget on the first call and returns the same one afterwards,
// so a caller may repeat the call every frame.
TEST_F(RootTest, ImmediateModeWidgetsByIdentifier) {
    UIRoot* root = MakeRoot("root", 5);
    MakeUICamera(root->gameObject(), 5);
    int inits = 0;
    auto* a = FeskTools::Draw<QuadWidget>("hp bar", [&](QuadWidget*) { ++inits; });
    ASSERT_NE(a, nullptr);
    // No callback is passed this time, so the counter holds only the run made on creation.
    EXPECT_EQ(FeskTools::Draw<QuadWidget>("hp bar"), a);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(a->gameObject()->name(), "hp bar");
    GameObject* host = a->transform()->parent()->gameObject();
    EXPECT_EQ(host->name(), "Immediate Mode GUI");
    // The shared host panel has a very high depth, which puts these widgets above ordinary panels.
    EXPECT_EQ(host->GetComponent<UIPanel>()->depth(), 100000);
    EXPECT_EQ(host->transform()->parent(), root->transform());
    // An identifier stays bound to the type it was first drawn with. Asking for another type
    // throws instead of replacing the widget or returning a pointer of the wrong type.
    EXPECT_THROW(FeskTools::Draw<UIParticle>("hp bar"), System::InvalidCastException);
}

TEST_F(RootTest, ImmediatelyCreatedDrawCallsExistInTheSameFrame) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* w = MakeQuad(panel, "w", 1, Atlas("X").Get());
    (void)w;
    // Nothing has started yet, since no frame has run. Starting the panel and its widget by hand
    // is what makes the draw call appear below.
    EXPECT_EQ(panel->drawCalls.size, 0);
    FeskTools::ImmediatelyCreateDrawCalls(panel->gameObject());
    EXPECT_EQ(panel->drawCalls.size, 1);
    Frames(1);  // the engine does not start them again
    EXPECT_EQ(panel->drawCalls.size, 1);
    // A second start would add the widget to the panel twice, and this count would show 2.
    EXPECT_EQ(panel->children().size, 1);
}

// The walk goes down from the root and rounds position and scale to whole numbers. Objects holding
// a root or an anchor are skipped, but their children are still visited, as plain below the root
// shows.
TEST_F(RootTest, MakePixelPerfectRoundsAllButAnchorsAndRoots) {
    UIRoot* root = MakeRoot("root");
    root->transform()->SetlocalPosition({0.4f, 0.6f, 0});
    auto plain = Node("plain", root->gameObject());
    // Expected as (1, 3, 0): the depth of 0.5 goes to the even neighbour 0, not up to 1.
    plain->transform()->SetlocalPosition({1.4f, 2.6f, 0.5f});
    plain->transform()->SetlocalScale({1.2f, 0.7f, 1});
    auto anchored = Node("anchored", plain.Get());
    // A disabled anchor still exempts its object. The position of 0.4 would otherwise become 0.
    anchored->AddComponent<UIAnchor>()->Setenabled(false);
    anchored->transform()->SetlocalPosition({0.4f, 0.4f, 0});
    FeskTools::MakePixelPerfect(root->transform());
    EXPECT_EQ(root->transform()->localPosition(), Vector3(0.4f, 0.6f, 0));
    EXPECT_EQ(plain->transform()->localPosition(), Vector3(1, 3, 0));
    EXPECT_EQ(plain->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(anchored->transform()->localPosition(), Vector3(0.4f, 0.4f, 0));
}

// The box is measured from the pivot. With the pivot at the bottom left a 100 x 40 widget has its
// centre at (50, 20), and each later change of size or drawn region has to move the centre as
// well.
TEST_F(RootTest, WidgetCollidersFitAndFollow) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* w = MakeQuad(panel, "w", 1, nullptr);
    w->SetDimensions(100, 40);
    w->Setpivot(UIWidget::Pivot::BottomLeft);
    FeskTools::AddWidgetCollider(w->gameObject());
    auto* box = w->gameObject()->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(w->autoResizeBoxCollider);
    EXPECT_TRUE(w->hasBoxCollider());
    EXPECT_EQ(box->center(), Vector3(50, 20, 0));
    EXPECT_EQ(box->size(), Vector3(100, 40, 0));
    Frames(1);
    w->SetDimensions(60, 20);
    EXPECT_EQ(box->size(), Vector3(60, 20, 0));
    // A drawn region smaller than the widget: the collider takes the drawn part.
    w->SetdrawRegion({0, 0, 0.5f, 1});
    EXPECT_EQ(box->center(), Vector3(15, 10, 0));
    EXPECT_EQ(box->size(), Vector3(30, 20, 0));

    // Another kind of collider is left alone and nothing is added.
    QuadWidget* round = MakeQuad(panel, "round", 2, nullptr);
    round->gameObject()->AddComponent<SphereCollider>();
    FeskTools::AddWidgetCollider(round->gameObject());
    EXPECT_EQ(round->gameObject()->GetComponent<BoxCollider>(), nullptr);
    EXPECT_FALSE(round->autoResizeBoxCollider);
}

// The collider kind follows the event type of the input camera that draws the widget's layer: the
// two 2D types give a flat box, the two 3D types a solid one.
TEST_F(RootTest, TheInputCamerasEventTypeChoosesTheColliderKind) {
    struct Case {
        UICamera::EventType type;
        bool flat;
    };
    const Case cases[] = {{UICamera::EventType::World_3D, false},
                          {UICamera::EventType::UI_3D, false},
                          {UICamera::EventType::World_2D, true},
                          {UICamera::EventType::UI_2D, true}};
    int layer = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Camera* cam = MakeUICamera(nullptr, layer);
        cam->gameObject()->GetComponent<UICamera>()->eventType = c.type;
        UIPanel* panel = MakePanel("panel", 0, layer);
        QuadWidget* w = MakeQuad(panel, "w", 1, nullptr);
        w->SetDimensions(100, 40);
        w->Setpivot(UIWidget::Pivot::BottomLeft);
        FeskTools::AddWidgetCollider(w->gameObject());
        auto* box2D = w->gameObject()->GetComponent<VornicEngine::BoxCollider2D>();
        auto* box3D = w->gameObject()->GetComponent<BoxCollider>();
        EXPECT_EQ(box2D != nullptr, c.flat);
        EXPECT_EQ(box3D != nullptr, !c.flat);
        EXPECT_TRUE(w->hasBoxCollider());
        if (c.flat) {
            ASSERT_NE(box2D, nullptr);
            EXPECT_TRUE(box2D->isTrigger());
            EXPECT_EQ(box2D->offset(), VornicEngine::Vector2(50, 20));
            EXPECT_EQ(box2D->size(), VornicEngine::Vector2(100, 40));
            Frames(1);
            w->SetDimensions(60, 20);
            EXPECT_EQ(box2D->size(), VornicEngine::Vector2(60, 20)) << "refitted as the widget changes";
        }
        // Cameras of earlier passes stay in the scene. A fresh layer for each case keeps the
        // lookup from finding one of them, with its other event type.
        ++layer;
    }
}

// No input camera is made here, so the box already on the widget decides the kind. Adding a 3D box
// beside it would leave two colliders to keep in step.
TEST_F(RootTest, AnExisting2DBoxIsRefittedNotReplaced) {
    UIPanel* panel = MakePanel("panel");
    QuadWidget* w = MakeQuad(panel, "w", 1, nullptr);
    w->SetDimensions(80, 30);
    w->Setpivot(UIWidget::Pivot::BottomLeft);
    auto* box = w->gameObject()->AddComponent<VornicEngine::BoxCollider2D>();
    // A size that fits no widget here, so the later match can only come from the refit.
    box->Setsize(VornicEngine::Vector2(1, 1));
    FeskTools::AddWidgetCollider(w->gameObject());
    EXPECT_EQ(w->gameObject()->GetComponent<BoxCollider>(), nullptr) << "no 3D box is added beside it";
    EXPECT_EQ(w->gameObject()->GetComponents<VornicEngine::BoxCollider2D>().size(), 1u);
    EXPECT_EQ(box->offset(), VornicEngine::Vector2(40, 15));
    EXPECT_EQ(box->size(), VornicEngine::Vector2(80, 30));
    w->SetDimensions(20, 10);
    FeskTools::UpdateWidgetCollider(w->gameObject());
    EXPECT_EQ(box->size(), VornicEngine::Vector2(20, 10));
}

// The values are worked out when asked for: no frame runs in this test, though the resolution and
// the camera change between the checks.
TEST_F(RootTest, WindowSizeAndHalfPixelOffset) {
    Screen::SetResolution(801, 300, false);
    UIRoot* root = MakeRoot("root", 5);
    Camera* cam = MakeUICamera(root->gameObject(), 5);
    cam->SetorthographicSize(1);
    auto panelGo = Node("panel", root->gameObject());
    panelGo->Setlayer(5);
    keep.push_back(panelGo);
    auto* panel = panelGo->AddComponent<UIPanel>();
    // The root lays out 320 virtual pixels for the 300 of the screen.
    const Vector2 size = panel->GetWindowSize();
    EXPECT_FLOAT_EQ(size.x, 801.0f * 320.0f / 300.0f);
    EXPECT_FLOAT_EQ(size.y, 320.0f);
    // 854.4 rounds to an even width and 320 is even: no shift.
    EXPECT_EQ(panel->drawCallOffset(), Vector3::zero());
    Screen::SetResolution(1281, 721, false);
    // At size 1 the camera shows two world units over 721 pixels, so one pixel is 2 / 721 and half
    // of one is 1 / 721. Both 1281 and 721 are odd, so both axes shift, left and up.
    const float m = 1.0f / 721.0f;
    const Vector3 offset = panel->drawCallOffset();
    EXPECT_FLOAT_EQ(offset.x, -m);
    EXPECT_FLOAT_EQ(offset.y, m);
    // A perspective camera draws without the shift.
    cam->Setorthographic(false);
    EXPECT_EQ(panel->drawCallOffset(), Vector3::zero());
}

// Needs neither a root nor a frame: the clipboard is reached through static calls.
TEST_F(RootTest, ClipboardRoundTrip) {
    FeskTools::Setclipboard("copied text");
    EXPECT_EQ(FeskTools::clipboard(), "copied text");
}

}  // namespace
}  // namespace ToolkitTests
