// The drag helpers: dragging an object (with its click kept under the threshold), keeping it in
// its panel, scrolling it, and resizing a widget by a handle.

#include "InputFixture.h"
#include "ui/toolkit/input/UICameraScrollInput.h"
#include "ui/toolkit/core/UIToolkitLinks.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/dragdrop/UIDragObject.h"
#include "ui/toolkit/dragdrop/UIDragResize.h"
#include "ui/toolkit/dragdrop/UIDragScrollView.h"

namespace ToolkitTests {
namespace {

using DragTest = InputFixture;

// Plays a five-step press, small drag and release, and samples the button's x after each frame, so
// a 3 unit move and the click that follows are checked in one run.
TEST_F(DragTest, DraggingUnderTheClickThresholdStillClicks) {
    StandardScene();
    auto* drag = button->gameObject()->AddComponent<UIDragObject>();
    drag->target = Ref<Transform>(button->transform());
    std::vector<float> xs;
    Script s;
    s.MouseMove({200, 200}).Next();
    s.Mouse(0, true).Next();
    s.MouseMove({205, 200}).Next();  // the drag starts: the first drag moves nothing
    s.MouseMove({208, 200}).Next();  // moves 3
    s.Mouse(0, false);
    ScriptedInput::EventLog log;
    // The callback adds one entry per frame, so xs[2] is the frame with the pointer at 205 and
    // xs[3] the one at 208. The button stands at 200 until the drag has started, then follows by
    // 208 - 205 = 3, to 203.
    ScriptedInput::Play(s, log, [&](int32_t) { xs.push_back(button->transform()->localPosition().x); });
    EXPECT_EQ(xs[2], 200.0f);
    EXPECT_EQ(xs[3], 203.0f);
    // The release is the fifth scripted step, hence the 5 in front of the event.
    EXPECT_EQ(log.Only({"OnClick"}), Log{"5 OnClick button"}) << "the drag leaves the click BasedOnDelta";
}

TEST_F(DragTest, RightAndMiddleButtonsDoNotDrag) {
    StandardScene();
    auto* drag = button->gameObject()->AddComponent<UIDragObject>();
    drag->target = Ref<Transform>(button->transform());
    // Both buttons use the same scene, so the second round relies on the first having left the
    // button at x 200. Each move is 30 units, far more than the 5 that start a drag with button 0
    // in the test above.
    for (int b : {1, 2}) {
        Script s;
        s.MouseMove({200, 200}).Next();
        s.Mouse(b, true).Next();
        s.MouseMove({230, 200}).Next();
        s.MouseMove({260, 200}).Next();
        s.Mouse(b, false).Next();
        ScriptedInput::RunScript(s);
        EXPECT_EQ(button->transform()->localPosition().x, 200.0f) << "button " << b;
        EXPECT_FALSE(drag->pressed());
    }
}

TEST_F(DragTest, ScrollAddsToTheScrollMomentum) {
    StandardScene();
    auto* drag = button->gameObject()->AddComponent<UIDragObject>();
    drag->target = Ref<Transform>(button->transform());
    drag->scrollMomentum = {0, 10, 0};
    // The message goes straight to the object, so no camera or scripted input is needed. The
    // amount is boxed because SendMessage takes its argument as an object.
    button->gameObject()->SendMessage("OnScroll", System::Box(1.0f).Get());
    // A scroll of 1 with a momentum of 10 gives -0.5: the amount is scaled by 0.05 and its sign is
    // turned.
    EXPECT_EQ(drag->scroll(), (Vector3{0, -0.5f, 0}));
}

TEST_F(DragTest, RestrictedTargetsStayInTheirPanel) {
    for (auto effect : {UIDragObject::DragEffect::None, UIDragObject::DragEffect::MomentumAndSpring}) {
        camera = MakeCamera();
        panel = MakePanel("panel");
        panel->Setclipping(UIDrawCall::Clipping::ConstrainButDontClip);
        // The region is given as centre and size, so it spans 640 - 200 = 440 to 640 + 200 = 840
        // across.
        panel->SetbaseClipRegion({640, 360, 400, 400});
        QuadWidget* box = Button(panel, "box", 640, 360);
        auto* drag = box->gameObject()->AddComponent<UIDragObject>();
        drag->target = Ref<Transform>(box->transform());
        drag->restrictWithinPanel = true;
        drag->dragEffect = effect;
        Settle();
        std::vector<float> xs;
        Script s;
        s.Touch(0, TouchPhase::Began, {640, 360}).Next();
        // Seven moves take the finger to 990, which is 150 past the clip area's right edge, so an
        // unrestricted box would end well outside.
        for (float x = 690; x <= 990; x += 50) s.Touch(0, TouchPhase::Moved, {x, 360}).Next();
        s.Touch(0, TouchPhase::Ended, {990, 360}).Idle(60);  // the momentum and the spring settle
        ScriptedInput::EventLog log;
        ScriptedInput::Play(s, log, [&](int32_t) { xs.push_back(box->transform()->localPosition().x); });
        const float limit = 840.0f - 50.0f;  // the clip area's right edge less half the box
        if (effect == UIDragObject::DragEffect::None) {
            for (float x : xs) EXPECT_LE(x, limit) << "never outside during the drag";
        } else {
            // With the spring effect the limit is enforced after the release, so the highest x
            // sampled must exceed 790 while the last one must not.
            EXPECT_GT(*std::max_element(xs.begin(), xs.end()), limit) << "may leave while dragged";
        }
        // Half a unit of slack is left because a spring may come to rest close to the limit and
        // not exactly on it.
        EXPECT_LE(xs.back(), limit + 0.5f) << "inside after the release";
        // The upper bound alone would also pass for a box still at its starting x of 640.
        EXPECT_GT(xs.back(), 700.0f) << "it did move";
        // The next effect builds its own camera, panel and box, so the player, the input state and
        // the held objects must all be cleared first, or the old scene would still take part.
        Player::Instance().Reset();
        ResetInputState();
        keep.clear();
    }
}

TEST_F(DragTest, ResizeByTheBottomRightHandleStopsAtTheMinimum) {
    camera = MakeCamera();
    panel = MakePanel("panel");
    QuadWidget* window = MakeQuad(panel, "window", 0, mat.Get());
    window->transform()->SetlocalPosition({400, 400, 0});
    window->SetDimensions(200, 200);
    // The window is 200 by 200 around (400, 400) and y grows upwards, so (500, 300) is its bottom
    // right corner. The handle is a sibling of the window, which is why the target has to be set.
    QuadWidget* handle = Button(panel, "handle", 500, 300, 1, 20, 20);
    auto* resize = handle->gameObject()->AddComponent<UIDragResize>();
    resize->target = Ref<UIWidget>(window);
    Settle();
    Script s;
    s.Touch(0, TouchPhase::Began, {500, 300}).Next();
    s.Touch(0, TouchPhase::Moved, {450, 350}).Next();  // the drag starts here
    s.Touch(0, TouchPhase::Moved, {430, 350}).Next();
    ScriptedInput::RunScript(s);
    // Sizes are measured from where the drag started, (450, 350), not from the press: 430 - 450 =
    // -20 makes the width 180, and the unchanged y leaves the height at 200.
    EXPECT_EQ(window->width(), 180);
    EXPECT_EQ(window->height(), 200);
    Script more;
    // Finger 0 was not lifted by the first script, so this one carries on the same drag without a
    // new Began.
    more.Touch(0, TouchPhase::Moved, {100, 700}).Next();
    more.Touch(0, TouchPhase::Ended, {100, 700});
    ScriptedInput::RunScript(more);
    // The finger is now 350 left of and 350 above the drag's start, which would give 200 - 350 =
    // -150 both ways. The size stops at 100, the minimum the component has when none is set.
    EXPECT_EQ(window->width(), 100);
    EXPECT_EQ(window->height(), 100);
}

TEST_F(DragTest, ScrollViewForwardingFindsNothingWithoutAScrollView) {
    StandardScene();
    auto* forward = button->gameObject()->AddComponent<UIDragScrollView>();
    // One frame gives the new component the chance to look for a scroll view before the result is
    // read.
    Frames(1);
    EXPECT_EQ(forward->scrollView.Get(), nullptr);
    Script s;
    s.Touch(0, TouchPhase::Began, {200, 200}).Next();
    s.Touch(0, TouchPhase::Moved, {300, 200}).Next();
    s.Touch(0, TouchPhase::Ended, {300, 200});
    ScriptedInput::RunScript(s);  // nothing to forward to: no error
    EXPECT_TRUE(Logged(LogType::Error).empty());
}

TEST_F(DragTest, ScrollViewForwardingFindsTheNearestScrollViewAbove) {
    camera = MakeCamera();
    panel = MakePanel("panel");
    // The view sits on the panel's own object, so the item's search has to climb from the item to
    // its parent to find it.
    auto* view = panel->gameObject()->AddComponent<UIScrollView>();
    QuadWidget* item = Button(panel, "item", 200, 200);
    auto* forward = item->gameObject()->AddComponent<UIDragScrollView>();
    Settle();
    EXPECT_EQ(forward->scrollView.Get(), view);
    // The links must give the same view when asked by panel, and report no wrap content since none
    // was added below it.
    EXPECT_EQ(UIToolkitLinks::Get().ScrollViewOfPanel(panel), view);
    EXPECT_FALSE(UIToolkitLinks::Get().WrapContentBelow(view));
}

// A touch dragging an item moves the scroll view above it through the input camera's pointer
// (no stand-in installed): the camera installs its own while enabled and takes it away when the
// last camera is disabled.
TEST_F(DragTest, ATouchDragMovesTheScrollViewThroughTheInputCamera) {
    camera = MakeCamera();
    EXPECT_EQ(UIScrollViewInput::Current(), &UICameraScrollInput::Instance());
    panel = MakePanel("panel");
    auto* view = panel->gameObject()->AddComponent<UIScrollView>();
    view->movement = UIScrollView::Movement::Vertical;
    // Without a drag effect or a restriction to the panel, nothing but the finger's own movement
    // decides where the view ends up.
    view->dragEffect = UIScrollView::DragEffect::None;
    view->restrictWithinPanel = false;
    QuadWidget* item = Button(panel, "item", 200, 200);
    item->gameObject()->AddComponent<UIDragScrollView>();
    Settle();
    // Scrolling moves the panel's transform and not the item's, so the start is read from the
    // panel once the scene has settled.
    const float startY = panel->transform()->localPosition().y;
    Script s;
    s.Touch(0, TouchPhase::Began, {200, 200}).Next();
    // Eight moves of 15 units carry the finger from 200 to 320. The check below asks for more than
    // 50 of those 120, which leaves room for the part used up in starting the drag.
    for (float y = 215; y <= 320; y += 15) s.Touch(0, TouchPhase::Moved, {200, y}).Next();
    s.Touch(0, TouchPhase::Ended, {200, 320}).Next();
    ScriptedInput::RunScript(s);
    EXPECT_GT(panel->transform()->localPosition().y, startY + 50.0f) << "the view follows the finger up";
    EXPECT_EQ(panel->transform()->localPosition().x, 0.0f) << "vertical only";

    camera->Setenabled(false);
    EXPECT_EQ(UIScrollViewInput::Current(), nullptr) << "the last camera disabled";
    camera->Setenabled(true);
    EXPECT_EQ(UIScrollViewInput::Current(), &UICameraScrollInput::Instance());
}

}  // namespace
}  // namespace ToolkitTests
