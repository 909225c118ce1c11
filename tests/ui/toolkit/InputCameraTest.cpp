// The input camera's frame order and queries: which camera processes, the late-frame path, the
// screen-size watch, pointer counts, the scroll wheel and the hover tooltip.

#include "InputFixture.h"
#include "ui/toolkit/root/UIRoot.h"

namespace ToolkitTests {
namespace {

using InputCameraTest = InputFixture;

TEST_F(InputCameraTest, LateProcessingIgnoresIgnoreAllEventsAndResizesAreReportedOnce) {
    StandardScene();
    int resizes = 0;
    UICamera::onScreenResize.Add([&resizes] { ++resizes; });
    UICamera::ignoreAllEvents = true;
    Script s;
    // A tap on the button: pressed in the first script frame, released at the same point in the
    // second. The same script is played twice, once for each processing mode.
    s.Touch(0, TouchPhase::Began, {200, 200}).Next();
    s.Touch(0, TouchPhase::Ended, {200, 200});
    EXPECT_EQ(ScriptedInput::RunScript(s), Log{}) << "every-frame processing is skipped";
    camera->processEventsIn = UICamera::ProcessEventsIn::LateUpdate;
    Frames(2, 0.5f);
    ScriptedInput::EventLog log;
    ScriptedInput::Play(s, log);
    // ignoreAllEvents is still true here, so only the switch to LateUpdate explains the click. The
    // leading 2 is the script frame of the release.
    EXPECT_EQ(log.Only({"OnClick"}), Log{"2 OnClick button"}) << "the late path does not consult ignoreAllEvents";
    // No report so far, so the single one counted below comes from the resolution change, even
    // though three frames follow it.
    EXPECT_EQ(resizes, 0);
    Screen::SetResolution(1280, 800, false);
    Frames(3);
    EXPECT_EQ(resizes, 1) << "a change of height alone, once";
}

TEST_F(InputCameraTest, PointerCountsAndPressedQueries) {
    StandardScene();
    // Nothing has been pressed yet, so a pointer record's pressed object is null and matches the
    // null asked for.
    EXPECT_TRUE(UICamera::IsPressed(nullptr)) << "a record with no press";
    Script s;
    s.MouseMove({600, 200}).Next();
    // The button is never released in this script, so the press on the other object carries over
    // into the next one.
    s.Mouse(0, true).Next();
    s.Next();
    ScriptedInput::RunScript(s);
    EXPECT_EQ(UICamera::touchCount(), 1);
    EXPECT_TRUE(UICamera::IsPressed(other->gameObject()));
    // Touches while the mouse is held: the mouse is not read while touches are there, so its record
    // keeps its press.
    Script t;
    // Two new touches and the held mouse make three pointers, and each of them counts as a drag as
    // well.
    t.Touch(1, TouchPhase::Began, {200, 200}).Touch(2, TouchPhase::Began, {310, 200}).Next();
    ScriptedInput::RunScript(t);
    EXPECT_EQ(UICamera::touchCount(), 3);
    EXPECT_EQ(UICamera::dragCount(), 3);
    EXPECT_TRUE(UICamera::IsPressed(near->gameObject()));
    // Three presses are held, but none of them is on the panel's own object.
    EXPECT_FALSE(UICamera::IsPressed(panel->gameObject()));
}

TEST_F(InputCameraTest, TheWheelScrollsTheHoveredObjectAndATooltipShowsAfterItsDelay) {
    StandardScene();
    Script s;
    s.MouseMove({900, 600}).Mouse(0, true).Next();  // a click on nothing: the mouse scheme
    s.Mouse(0, false).Next();
    s.MouseMove({200, 200}).Next();  // onto the button: hovered, the tooltip timer starts
    // The wheel turns for one frame and is then set back to zero, so a single OnScroll is
    // expected, in frame 4.
    s.Axis("Mouse ScrollWheel", 0.5f).Next();
    s.Axis("Mouse ScrollWheel", 0.0f).Next();
    s.Lasting(1.1f).Next();  // past the tooltip delay
    s.MouseMove({600, 200});
    ScriptedInput::EventLog log;
    ScriptedInput::Play(s, log);
    // The numbers count script frames from 1, so the hover in the third frame leads to the tooltip
    // in the sixth. On leaving, the tooltip closes first, then the button loses the hover, and
    // only then does the other object gain it.
    EXPECT_EQ(log.Only({"OnScroll", "OnTooltip", "OnHover"}),
              (Log{"3 OnHover button true", "4 OnScroll button 0.5", "6 OnTooltip button true",
                   "7 OnTooltip button false", "7 OnHover button false", "7 OnHover other true"}));
}

TEST_F(InputCameraTest, WithTheScrollAxisEmptyNoScrollIsSent) {
    StandardScene();
    camera->scrollAxisName.reset();
    Script s;
    // The pointer rests on the button, so a missing OnScroll cannot come from having nothing under
    // the wheel.
    s.MouseMove({200, 200}).Mouse(0, true).Next();
    s.Axis("Mouse ScrollWheel", 1.0f).Next();
    ScriptedInput::EventLog log;
    ScriptedInput::Play(s, log);
    EXPECT_EQ(log.Only({"OnScroll"}), Log{});
}

TEST_F(InputCameraTest, OverUIMeansUnderAUIRootAndNotTheFallThrough) {
    auto root = Node("root");
    auto inside = Node("inside", root.Get());
    auto outside = Node("outside");
    for (const auto& go : {root, inside, outside}) keep.push_back(go);
    root->AddComponent<UIRoot>();
    UICamera::MouseOrTouch touch;
    // The record is filled in by hand, so the query is tested without any input being processed.
    touch.current = inside;
    EXPECT_TRUE(touch.isOverUI());
    touch.current = outside;
    EXPECT_FALSE(touch.isOverUI());
    // The same object that counted as UI above stops counting once it is the fall-through,
    // although it still sits under the root.
    UICamera::fallThrough = inside;
    touch.current = inside;
    EXPECT_FALSE(touch.isOverUI()) << "the fall-through object is not UI";
    // Cleared first, because the mouse's record is about to point at this same object and would
    // otherwise be ruled out as the fall-through.
    UICamera::fallThrough = {};
    UICamera::mMouse[0]->current = inside;
    EXPECT_TRUE(UICamera::isOverUI()) << "outside a pass: the mouse's object";
}

}  // namespace
}  // namespace ToolkitTests
