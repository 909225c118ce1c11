// The input camera's events as scripted scenarios: frames of touches, mouse, keys and axes in, the
// delivered events out (see support/ScriptedInput.h).

#include "InputFixture.h"

namespace ToolkitTests {
namespace {

// One row of a scenario suite. script fills a fresh Script frame by frame, where Next() begins the
// following frame, and expected is the complete filtered log. An entry reads frame number, event,
// receiver, then argument if there is one: "2 OnDragOver near button" means that in frame 2 "near"
// was told that "button" is being dragged over it.
struct Scenario {
    const char* name;
    std::function<void(Script&)> script;
    Log expected;
};

// GoogleTest prints a failing parameter through this operator, so a failure shows the scenario's
// name rather than the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Scenario& s) { return os << s.name; }

// What a press sends besides the press events themselves (selection, hover, tooltips) is left out
// of these logs; the focus tests look at it.
const std::vector<std::string> kPointerEvents = {"OnPress",   "OnClick", "OnDoubleClick", "OnDragStart", "OnDragOver",
                                                 "OnDragOut", "OnDrag",  "OnDragEnd",     "OnDrop",      "OnLongPress"};

// The touch rows need a fixture type of their own, because INSTANTIATE_TEST_SUITE_P binds its rows
// to the fixture's name. A row added here never runs through the mouse test, which spends frame 1
// differently.
class TouchScenarios : public InputFixture, public ::testing::WithParamInterface<Scenario> {};

// The centre of "button", whose 100 x 100 collider spans 150 to 250 on both axes. A scenario can
// therefore move up to 50 pixels sideways before it leaves the button.
const Vector2 kOnButton{200, 200};
// The centre of "other", spanning 550 to 650 in x. Between the two lies "near", from 260 to 360.
const Vector2 kOnOther{600, 200};

TEST_P(TouchScenarios, SendTheEventsInOrder) {
    StandardScene();
    Script s;
    GetParam().script(s);
    ScriptedInput::EventLog log;
    ScriptedInput::Play(s, log);
    // The comparison covers the whole filtered log, so an extra event, a missing one or a changed
    // order within one frame fails as well as a wrong receiver.
    EXPECT_EQ(log.Only(kPointerEvents), GetParam().expected);
}

// The lambda at the end turns each scenario's name into the test's name, so names must be unique
// within the suite and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    InputCamera, TouchScenarios,
    ::testing::Values(
        Scenario{"Tap",
                 [](Script& s) {
                     s.Touch(0, TouchPhase::Began, kOnButton).Next();
                     s.Touch(0, TouchPhase::Ended, kOnButton);
                 },
                 {"1 OnPress button true", "2 OnPress button false", "2 OnClick button"}},
        Scenario{"SecondTapWithTapCountTwoDoubleClicks",
                 [](Script& s) {
                     s.Touch(0, TouchPhase::Began, kOnButton).Next();
                     s.Touch(0, TouchPhase::Ended, kOnButton).Next();
                     // The trailing 2 is the tap count carried by the touch itself. The second tap
                     // still sends its own OnClick, and OnDoubleClick follows it in the same
                     // frame.
                     s.Touch(0, TouchPhase::Began, kOnButton, 2).Next();
                     s.Touch(0, TouchPhase::Ended, kOnButton, 2);
                 },
                 {"1 OnPress button true", "2 OnPress button false", "2 OnClick button", "3 OnPress button true",
                  "4 OnPress button false", "4 OnClick button", "4 OnDoubleClick button"}},
        Scenario{"Moved39PixelsStillClicks",
                 [](Script& s) {
                     s.Touch(0, TouchPhase::Began, kOnButton).Next();
                     // 239 - 200 = 39 pixels, and 239 is still left of the button's edge at 250,
                     // so neither the distance nor leaving the object starts a drag.
                     s.Touch(0, TouchPhase::Moved, {239, 200}).Next();
                     s.Touch(0, TouchPhase::Ended, {239, 200});
                 },
                 {"1 OnPress button true", "3 OnPress button false", "3 OnClick button"}},
        Scenario{
            "Moved41PixelsDragsAndDoesNotClick",
            [](Script& s) {
                s.Touch(0, TouchPhase::Began, kOnButton).Next();
                // 41 pixels, again inside the button, so here it is the distance alone that starts
                // the drag and costs the click. The first OnDrag carries the whole way since the
                // press, (41, 0), so nothing is lost while the threshold is being crossed.
                s.Touch(0, TouchPhase::Moved, {241, 200}).Next();
                s.Touch(0, TouchPhase::Ended, {241, 200});
            },
            {"1 OnPress button true", "2 OnDragStart button", "2 OnDragOver button button", "2 OnDrag button (41, 0)",
             "3 OnDragOut button button", "3 OnDragEnd button", "3 OnPress button false"}},
        Scenario{"LeavingBeforeTheThresholdStartsTheDragAtOnce",
                 [](Script& s) {
                     // The press lies 5 pixels inside the right edge, so the next move can leave
                     // the button while staying well below the distance that starts a drag.
                     s.Touch(0, TouchPhase::Began, {245, 200}).Next();
                     // 270 - 245 = 25 pixels, but 270 is already on "near". The drag is first
                     // opened over its own object and only then handed on, hence the OnDragOver
                     // and OnDragOut on "button" before the OnDragOver on "near".
                     s.Touch(0, TouchPhase::Moved, {270, 200}).Next();
                 },
                 {"1 OnPress button true", "2 OnDragStart button", "2 OnDragOver button button",
                  "2 OnDragOut button button", "2 OnDragOver near button", "2 OnDrag button (25, 0)"}},
        Scenario{"ReleaseOverAnotherObjectDrops",
                 [](Script& s) {
                     s.Touch(0, TouchPhase::Began, kOnButton).Next();
                     // The finger jumps 400 pixels in one frame. "near" lies on the way but gets
                     // nothing, since only the position reported in a frame is tested.
                     s.Touch(0, TouchPhase::Moved, kOnOther).Next();
                     // The release closes the drag in a fixed order: OnDragOut on the target,
                     // OnDragEnd and OnPress false on the dragged object, and OnDrop on the target
                     // last, with the dragged object as its argument.
                     s.Touch(0, TouchPhase::Ended, kOnOther);
                 },
                 {"1 OnPress button true", "2 OnDragStart button", "2 OnDragOver button button",
                  "2 OnDragOut button button", "2 OnDragOver other button", "2 OnDrag button (400, 0)",
                  "3 OnDragOut other button", "3 OnDragEnd button", "3 OnPress button false", "3 OnDrop other button"}},
        Scenario{"LongPressAtPointTwoAndPointFiveEachOnce",
                 [](Script& s) {
                     s.Touch(0, TouchPhase::Began, kOnButton).Lasting(0.15f);
                     // At 0.15 s a frame the hold reaches 0.30 s in frame 3 and 0.60 s in frame 5,
                     // the first frames past 0.2 and 0.5. The argument tells the two long presses
                     // apart, false for the short and true for the long. The release in frame 7,
                     // after 0.9 s, still clicks.
                     s.Idle(5, 0.15f).Next();
                     s.Touch(0, TouchPhase::Ended, kOnButton);
                 },
                 {"1 OnPress button true", "3 OnLongPress button false", "5 OnLongPress button true",
                  "7 OnPress button false", "7 OnClick button"}},
        Scenario{"MovedThenStillGetsBothLongPressesInOnePass",
                 [](Script& s) {
                     s.Touch(0, TouchPhase::Began, kOnButton).Next();
                     // A frame's length already counts in that frame, so 0.6 s have passed in
                     // frame 2, yet a moving finger gets no long press. Both become due together
                     // in frame 3, short one first.
                     s.Touch(0, TouchPhase::Moved, {205, 200}).Lasting(0.6f).Next();
                     s.Next();  // stationary now
                 },
                 {"1 OnPress button true", "3 OnLongPress button false", "3 OnLongPress button true"}},
        Scenario{"AHoldBeyondTheTooltipDelayCancelsTheClick",
                 [](Script& s) {
                     s.Touch(0, TouchPhase::Began, kOnButton).Next();
                     // The frame of 1.1 s passes both long-press times at once and the tooltip
                     // delay too, so the release that follows sends OnPress false without OnClick.
                     s.Lasting(1.1f).Next();
                     s.Touch(0, TouchPhase::Ended, kOnButton);
                 },
                 {"1 OnPress button true", "2 OnLongPress button false", "2 OnLongPress button true",
                  "3 OnPress button false"}},
        Scenario{"ACancelledTouchClicks",
                 [](Script& s) {
                     s.Touch(0, TouchPhase::Began, kOnButton).Next();
                     // The expected log equals that of "Tap": a cancelled touch is released like
                     // an ended one.
                     s.Touch(0, TouchPhase::Canceled, kOnButton);
                 },
                 {"1 OnPress button true", "2 OnPress button false", "2 OnClick button"}},
        Scenario{"BeginAndEndInOneFrame",
                 [](Script& s) { s.Touch(0, TouchPhase::Began, kOnButton).Touch(0, TouchPhase::Ended, kOnButton); },
                 {"1 OnPress button true", "1 OnPress button false", "1 OnClick button"}},
        Scenario{"AFingerFirstSeenMovingIsAPress",
                 [](Script& s) {
                     // Finger 3 never reports Began. The press comes from the finger not being
                     // known yet, not from its phase.
                     s.Touch(3, TouchPhase::Moved, kOnButton).Next();
                     s.Touch(3, TouchPhase::Ended, kOnButton);
                 },
                 {"1 OnPress button true", "2 OnPress button false", "2 OnClick button"}},
        Scenario{"ATapOnNothingSendsNothing",
                 [](Script& s) {
                     // No collider lies at this point and no fallback receiver is set.
                     s.Touch(0, TouchPhase::Began, {900, 600}).Next();
                     s.Touch(0, TouchPhase::Ended, {900, 600});
                 },
                 {}}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

class MouseScenarios : public InputFixture, public ::testing::WithParamInterface<Scenario> {};

TEST_P(MouseScenarios, SendTheEventsInOrder) {
    StandardScene();
    Script s;
    // Frame 1 only puts the mouse on the button, so the expected logs below start at frame 2.
    s.MouseMove(kOnButton).Next();
    GetParam().script(s);
    ScriptedInput::EventLog log;
    ScriptedInput::Play(s, log);
    EXPECT_EQ(log.Only(kPointerEvents), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    InputCamera, MouseScenarios,
    ::testing::Values(Scenario{"Click",
                               [](Script& s) {
                                   s.Mouse(0, true).Next();
                                   s.Mouse(0, false);
                               },
                               {"2 OnPress button true", "3 OnPress button false", "3 OnClick button"}},
                      Scenario{"TwoClicksWithinPointThreeFiveDoubleClick",
                               [](Script& s) {
                                   s.Mouse(0, true).Next();
                                   s.Mouse(0, false).Next();
                                   s.Mouse(0, true).Next();
                                   s.Mouse(0, false);
                               },
                               {"2 OnPress button true", "3 OnPress button false", "3 OnClick button",
                                "4 OnPress button true", "5 OnPress button false", "5 OnClick button",
                                "5 OnDoubleClick button"}},
                      Scenario{"TwoClicksPointFourApartDoNot",
                               [](Script& s) {
                                   s.Mouse(0, true).Next();
                                   s.Mouse(0, false).Next();
                                   // The frame of 0.4 s lies between the first click in frame 3
                                   // and the second in frame 5, which puts them beyond the 0.35 s
                                   // window.
                                   s.Mouse(0, true).Lasting(0.4f).Next();
                                   s.Mouse(0, false);
                               },
                               {"2 OnPress button true", "3 OnPress button false", "3 OnClick button",
                                "4 OnPress button true", "5 OnPress button false", "5 OnClick button"}},
                      Scenario{"Moved5PixelsDragsAndStillClicks",
                               [](Script& s) {
                                   s.Mouse(0, true).Next();
                                   // Unlike a finger, the mouse drags after only 5 pixels.
                                   // Dragging and clicking have separate limits here, so the
                                   // release ends the drag and clicks as well.
                                   s.MouseMove({205, 200}).Next();
                                   s.Mouse(0, false);
                               },
                               {"2 OnPress button true", "3 OnDragStart button", "3 OnDragOver button button",
                                "3 OnDrag button (5, 0)", "4 OnDragOut button button", "4 OnDragEnd button",
                                "4 OnPress button false", "4 OnClick button"}},
                      Scenario{"Moved11PixelsDoesNotClick",
                               [](Script& s) {
                                   s.Mouse(0, true).Next();
                                   // 211 is still on the button, so the distance takes the click
                                   // away, not leaving the object.
                                   s.MouseMove({211, 200}).Next();
                                   s.Mouse(0, false);
                               },
                               {"2 OnPress button true", "3 OnDragStart button", "3 OnDragOver button button",
                                "3 OnDrag button (11, 0)", "4 OnDragOut button button", "4 OnDragEnd button",
                                "4 OnPress button false"}},
                      Scenario{"RightButtonPressesToo",
                               [](Script& s) {
                                   // Button 1 yields the same events as button 0, and nothing in
                                   // the log tells them apart.
                                   s.Mouse(1, true).Next();
                                   s.Mouse(1, false);
                               },
                               {"2 OnPress button true", "3 OnPress button false", "3 OnClick button"}}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ToolkitTests
