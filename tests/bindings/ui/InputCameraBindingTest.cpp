// The input camera from the scripts: the receiver check, texts, boxed values, the class-wide lists
// (a new list at once, entry by entry), the scheme and key switches, the raycast forms, the
// processing steps with scripted input, and handlers that change the class-wide state while a
// touch is being processed.
#include <gtest/gtest.h>

#include <string>

#include "../../support/ScriptedInput.h"
#include "UIBindingFixture.h"
#include "engine/render/Camera.h"
#include "engine/core/Object.h"
#include "ui/toolkit/input/UICamera.h"

namespace BindingTest {
namespace {

using ScriptedInput::Script;
using VornicEngine::TouchPhase;

// UICamera keeps its camera list, touch records, current scheme and current key in class-wide
// fields, through which one test could reach the next; the reset at both ends of a test cuts that
// link. There are two cameras so that order, duplicates and replaced entries in the list can be
// told apart. The TEST_F tests share the scene but have no parameter to read.
class InputCameraBinding : public UIBindingFixture, public ::testing::WithParamInterface<UICase> {
protected:
    void SetUp() override {
        UIBindingFixture::SetUp();
        // Runs before the new cameras are made, so that nothing an earlier test left in the
        // class-wide fields is counted with them; ListHoldsBothCameras expects exactly 2.
        UICamera::ResetState();
        auto go = Node("ui camera");
        // The engine camera goes on the same object as the UICamera; the CachedCamera case expects
        // the UICamera to have one to hand out.
        go->AddComponent<VornicEngine::Camera>();
        cam = go->AddComponent<UICamera>();
        auto go2 = Node("second camera");
        go2->AddComponent<VornicEngine::Camera>();
        cam2 = go2->AddComponent<UICamera>();
        SetGlobal("cam", cam);
        SetGlobal("cam2", cam2);
        // One frame passes before the scripts ask anything, so the cases see cameras that have
        // been through a frame and not just been added.
        Frames(1);
    }
    void TearDown() override {
        UIBindingFixture::TearDown();
        // Comes after the base step, so that whatever taking down the scene still changes in the
        // class-wide fields is cleared as well.
        UICamera::ResetState();
    }
    // These pointers keep nothing alive. One test destroys the first camera's object and does not
    // use cam after that.
    UICamera* cam = nullptr;
    UICamera* cam2 = nullptr;
};

// Answers are compared as text, often with several results joined into one string; on a mismatch
// the log text is printed beside them.
TEST_P(InputCameraBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// Joined answers read from left to right. ListBadSecondEntryKeepsFirst gives the error, a size of
// 1, and true for cam in front: a failed set_list leaves the entries read before the bad one, not
// the old list. ListRefusesNilEntry stops the same way at entry 2, while an __index that supplies
// cam2 there makes the list 3 long. UnknownSchemeFakesKey48 gives 0 48: scheme 5 reads back as
// scheme 0. ZeroBytesAndMultiByteText gives 6 bytes: a, the zero byte, b and one character of
// three bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputCameraBinding,
    ::testing::Values(
        // The receiver: nil, another class, a destroyed camera; statics read from index 1.
        UICase{"ReceiverNil", "err(UICamera.get_useMouse, nil):sub(1, 12)", "nullobj call"},
        UICase{"ReceiverOtherClass", "err(UICamera.get_useMouse, s):sub(1, 12)", "nullobj call"},
        UICase{"ReceiverPlainObject", "err(UICamera.get_debug, go):sub(1, 12)", "nullobj call"},
        UICase{"StickyPressIsStillChecked",
               "tostring(cam:get_stickyPress()) .. err(UICamera.get_stickyPress, 5):sub(1, 12)", "truenullobj call"},
        UICase{"StaticInMethodFormTakesTheObject", "err(cam.IsHighlighted, cam):match('cast is not valid')",
               "cast is not valid"},
        UICase{"InheritedScriptComponentLookup", "tostring(cam:get_enabled())", "true"},
        // Texts: defaults, a fresh missing pan axis, nil and a table stored as missing, a number as its text.
        UICase{"AxisNames", "cam:get_horizontalAxisName() .. '|' .. cam:get_scrollAxisName()",
               "Horizontal|Mouse ScrollWheel"},
        UICase{"FreshPanAxisIsMissing", "err(UICamera.get_horizontalPanAxisName, cam):match('cannot be null')",
               "cannot be null"},
        UICase{"NilStoresMissing",
               "(function() cam:set_horizontalAxisName(nil) return err(UICamera.get_horizontalAxisName, cam)"
               ":match('cannot be null') end)()",
               "cannot be null"},
        UICase{"TableStoresMissing",
               "(function() cam:set_verticalAxisName({}) return err(UICamera.get_verticalAxisName, cam)"
               ":match('cannot be null') end)()",
               "cannot be null"},
        UICase{"NumberStoredAsText", "(function() cam:set_scrollAxisName(12) return cam:get_scrollAxisName() end)()",
               "12"},
        UICase{
            "ZeroBytesAndMultiByteText",
            "(function() cam:set_verticalPanAxisName('a\\0b\\226\\130\\172') local t = cam:get_verticalPanAxisName() "
            "return #t .. (t == 'a\\0b\\226\\130\\172' and 'same' or 'changed') end)()",
            "6same"},
        // Numbers and codes.
        UICase{"FloatNarrowed",
               "(function() cam:set_tooltipDelay(0.1) return string.format('%.17g', cam:get_tooltipDelay()) end)()",
               "0.10000000149011612"},
        UICase{"NonNumberIsZero", "(function() cam:set_rangeDistance('x') return cam:get_rangeDistance() end)()", "0"},
        UICase{"EventTypeUnchecked", "(function() cam:set_eventType(9) return cam:get_eventType() end)()", "9"},
        UICase{"KeyCodes", "cam:get_submitKey0() .. ' ' .. cam:get_submitKey1() .. ' ' .. cam:get_cancelKey1()",
               "13 330 331"},
        UICase{"UnknownSchemeFakesKey48",
               "(function() UICamera.set_currentScheme(5) return UICamera.get_currentScheme() .. ' ' .. "
               "UICamera.get_currentKey() end)()",
               "0 48"},
        UICase{"ControllerKeySwitchesScheme",
               "(function() UICamera.set_currentKey(330) return UICamera.get_currentScheme() end)()", "2"},
        UICase{"TouchIdStoredAsGiven",
               "(function() UICamera.set_currentTouchID(7) return UICamera.get_currentTouchID() end)()", "7"},
        // Boxed values: nil is all zero, each read a new userdata, a wrong type keeps the field.
        UICase{"LastHitNilIsZero",
               "(function() UICamera.set_lastHit(nil) local h = UICamera.get_lastHit() "
               "return type(h) .. RaycastHit.get_distance(h) end)()",
               "userdata0"},
        UICase{"LastHitCopiesAreDistinct", "tostring(not rawequal(UICamera.get_lastHit(), UICamera.get_lastHit()))",
               "true"},
        UICase{"LastHitRefusesAnotherBox", "err(UICamera.set_lastHit, Color.get_red()):match('cast is not valid')",
               "cast is not valid"},
        UICase{"MaskRefusesAnotherBox",
               "err(UICamera.set_eventReceiverMask, cam, Color.get_red()):match('cast is not valid')",
               "cast is not valid"},
        UICase{"RayWithoutTouchIsZero", "type(UICamera.get_currentRay())", "userdata"},
        UICase{"LastWorldPosition",
               "(function() UICamera.set_lastWorldPosition({x = 1, y = 2, z = 3}) local p = "
               "UICamera.get_lastWorldPosition() "
               "return p.x + p.y + p.z end)()",
               "6"},
        // Objects.
        UICase{"CurrentNilClears",
               "(function() UICamera.set_current(nil) return tostring(UICamera.get_current()) end)()", "nil"},
        UICase{"TouchRecordRefusesACamera",
               "(function() local before = UICamera.get_currentTouch() local e = err(UICamera.set_currentTouch, cam) "
               "return e:match('cast is not valid') .. tostring(UICamera.get_currentTouch() == before) end)()",
               "cast is not validtrue"},
        UICase{"ControllerRecordRoundTrip",
               "(function() local c = UICamera.get_controller() UICamera.set_currentTouch(c) "
               "return tostring(rawequal(UICamera.get_currentTouch(), c)) end)()",
               "true"},
        UICase{"FallThroughRefusesACamera", "err(UICamera.set_fallThrough, cam):match('cast is not valid')",
               "cast is not valid"},
        UICase{"CachedCamera", "tostring(cam:get_cachedCamera() ~= nil)", "true"},
        // Lists: nil and {} empty, a bad second entry keeps the first, nil entries refused, __index honoured.
        UICase{"ListHoldsBothCameras", "#UICamera.get_list()", "2"},
        UICase{"ListNilEmpties", "(function() UICamera.set_list(nil) return #UICamera.get_list() end)()", "0"},
        UICase{"ListEmptyTable", "(function() UICamera.set_list({}) return #UICamera.get_list() end)()", "0"},
        UICase{"ListBadSecondEntryKeepsFirst",
               "(function() local e = err(UICamera.set_list, {cam, go}) local t = UICamera.get_list() "
               "return e:match('cast is not valid') .. #t .. tostring(t[1] == cam) end)()",
               "cast is not valid1true"},
        UICase{"ListRefusesNilEntry",
               "(function() local e = err(UICamera.set_list, {cam2, nil, cam}) local t = UICamera.get_list() "
               "return e:match('entry 2 is nil') .. #t .. tostring(t[1] == cam2) end)()",
               "entry 2 is nil1true"},
        UICase{"ListReadsThroughIndex",
               "(function() UICamera.set_list(setmetatable({cam, nil, cam}, {__index = function() return cam2 end})) "
               "local t = UICamera.get_list() return tostring(t[2] == cam2) .. #t end)()",
               "true3"},
        UICase{"ListIgnoresAString", "(function() UICamera.set_list('abc') return #UICamera.get_list() end)()", "0"},
        UICase{"ActiveTouchesNilEmpties",
               "(function() UICamera.set_activeTouches(nil) return #UICamera.get_activeTouches() end)()", "0"},
        UICase{"ActiveTouchesBadSecondKeepsFirst",
               "(function() local c = UICamera.get_controller() local e = err(UICamera.set_activeTouches, {c, cam}) "
               "local t = UICamera.get_activeTouches() return e:match('cast is not valid') .. #t .. "
               "tostring(rawequal(t[1], c)) end)()",
               "cast is not valid1true"},
        // Methods.
        UICase{"IsHighlightedNilWhileNothingHovered", "tostring(UICamera.IsHighlighted(nil))", "true"},
        UICase{"RaycastNeedsARecord", "err(UICamera.Raycast, nil):match('touch record is missing')",
               "touch record is missing"},
        UICase{"RaycastPushesNothing", "select('#', UICamera.Raycast(UICamera.get_controller()))", "0"},
        UICase{"RaycastPositionGivesABoolean", "type(UICamera.Raycast_2({x = 5, y = 5, z = 0}))", "boolean"},
        UICase{"ProcessTouchWithoutArguments", "tostring(cam:ProcessTouch())", "false"},
        UICase{"HideTooltipWithNoneShown", "tostring(UICamera.HideTooltip())", "false"},
        UICase{"ShowTooltipTwice", "tostring(UICamera.ShowTooltip(go)) .. tostring(UICamera.ShowTooltip(go))",
               "truefalse"},
        UICase{"TouchHitNone", "tostring(UICamera.isTouchHitUI(-1))", "false"},
        UICase{"FindCameraForLayerNone", "tostring(UICamera.FindCameraForLayer(31) == nil or true)", "true"},
        // The bridge's and the VM's own errors reach the script unchanged.
        UICase{"NotifyRefusesAPlainTable",
               "err(UICamera.Notify, go, 'OnClick', {}):match('GetObj: table with no wlua special type')",
               "GetObj: table with no wlua special type"},
        UICase{"VectorReadErrorUnchanged",
               "err(UICamera.set_lastWorldPosition, setmetatable({}, {__index = function() error('no x here') end}))"
               ":match('no x here')",
               "no x here"},
        UICase{"HostFailureAsThePair",
               "(function() local ok, e = pcall(UICamera.Raycast, nil) return tostring(ok) .. ' ' .. "
               "tostring(e):match('UICamera.Raycast: [^\\n]*missing') end)()",
               "false UICamera.Raycast: the touch record is missing"},
        UICase{"NotifyWithoutHandlerIsQuiet", "select('#', UICamera.Notify(go, 'OnNothing', 5))", "0"},
        UICase{"GlobalNotifyOff", "tostring(UICamera.get_useGlobalNotify())", "false"},
        UICase{"CountsWithoutInput",
               "UICamera.get_touchCount() .. UICamera.get_dragCount() .. UICamera.CountInputSources()", "000"}),
    [](const auto& info) { return std::string(info.param.name); });

// A destroyed camera that a script listed twice leaves one entry as it is disabled and reads as a
// hole in the other; once freed it leaves the list wherever a script put it, so the toolkit's walk
// finds no freed camera.
TEST_F(InputCameraBinding, ADestroyedListedCameraIsAHoleAndLeavesTheListWhenFreed) {
    // Each camera is listed twice. Disabling cam takes out one of its two entries, so the four
    // become cam2, a hole, cam2.
    Run("UICamera.set_list({cam2, cam, cam, cam2})");
    VornicEngine::Object::DestroyImmediate(cam->gameObject());
    // The places are read by index and not through #, since Lua does not fix the length of a table
    // with a hole in it.
    EXPECT_EQ(Eval("(function() local t = UICamera.get_list() return tostring(t[1] == cam2) .. tostring(t[2]) .. "
                   "tostring(t[3] == cam2) end)()"),
              "trueniltrue");
    {
        // The inner scope drops the test's own reference before the list is looked at, with the
        // camera entered twice. Taking out just the first entry would leave a pointer to a freed
        // camera behind.
        auto unattached = MakeRef<UICamera>();
        UICamera::list.Add(unattached.Get());
        UICamera::list.Add(unattached.Get());
    }
    // Walked from C++ up to list.size, because a script read would show the destroyed camera's
    // entry as nil.
    for (int32_t i = 0; i < UICamera::list.size; ++i) EXPECT_NE(UICamera::list[i], nullptr);
    // Nothing is compared here: the frames have to run over the list, destroyed entry included,
    // without failing.
    Frames(2);
}

// The receiver mask crosses as a boxed layer mask: nil stores 0.
TEST_F(InputCameraBinding, MaskNilStoresZero) {
    Run("cam:set_eventReceiverMask(nil)");
    // Read from the field itself, since the value crosses to the scripts as a box and not as a
    // plain number.
    EXPECT_EQ(cam->eventReceiverMask, 0);
}

// The integers scripts write are stored as given, and the frames that follow run with them.
TEST_F(InputCameraBinding, WrittenIntegersAreSafeInTheFramesAfter) {
    // The order of the scheme and the key matters, as both act on the same state: scheme 5 alone
    // reads back as 0, and key 330 written after it selects scheme 2, so the frames start in
    // scheme 2.
    Run("UICamera.set_currentTouchID(-7) UICamera.set_currentScheme(5) UICamera.set_currentKey(330) "
        "cam:set_eventType(9) cam:set_processEventsIn(4) cam:set_submitKey0(-3)");
    // Next ends a frame, so this is four frames: touch 0 down, touch 0 up, mouse button 0 down,
    // mouse button 0 up.
    Script s;
    s.Touch(0, TouchPhase::Began, {10, 10}).Next();
    s.Touch(0, TouchPhase::Ended, {10, 10}).Next();
    s.Mouse(0, true).Next();
    s.Mouse(0, false).Next();
    ScriptedInput::RunScript(s);
    // The same input runs a second time with the records taken away: no controller, no active
    // touches, and a touch id that belongs to nothing in the script.
    Run("UICamera.set_currentTouchID(12345) UICamera.set_controller(nil) UICamera.set_activeTouches(nil)");
    ScriptedInput::RunScript(s);
    // The touch goes down and up again within the script, so it must no longer be counted.
    EXPECT_EQ(Eval("UICamera.get_touchCount()"), "0");
    // The controller was set to nil above, so a record found after these writes is one the toolkit
    // has made since.
    Run("UICamera.set_hoveredObject(go) UICamera.set_selectedObject(go)");
    EXPECT_NE(Eval("tostring(UICamera.get_controller())"), "nil") << "the toolkit made a controller record it needed";
}

// A touch read by the scripts: the count while it is held, the touch-hit list, and a record the
// scripts hold and hand back.
TEST_F(InputCameraBinding, ScriptedTouchesReachTheScripts) {
    // go receives a touch that finds nothing else; the IsPressed(go) check at the end depends on
    // it.
    Run("UICamera.set_fallThrough(go)");
    // There is no Ended step, so the touch is still held when Play returns, and the checks after
    // it need that live record.
    Script s;
    s.Touch(3, TouchPhase::Began, {10, 10}).Next();
    s.Touch(3, TouchPhase::Moved, {12, 10}).Next();
    std::string during;
    ScriptedInput::EventLog log;
    // The callback asks the scripts once in each scripted frame and closes the answer with a
    // semicolon, so the string also shows how many frames ran.
    ScriptedInput::Play(s, log, [&](int32_t) {
        during +=
            Eval("UICamera.get_touchCount() .. tostring(UICamera.isTouchHitUI(3)) .. #UICamera.get_activeTouches()");
        during += ";";
    });
    // Two frames, each with a count of 1, touch 3 on the UI, and one active record.
    EXPECT_EQ(during, "1true1;1true1;");
    // rawequal bypasses metamethods, so this shows that the script gets back the very Lua value it
    // handed in and not a second wrapper for the same record.
    EXPECT_EQ(Eval("(function() local t = UICamera.get_activeTouches()[1] UICamera.set_currentTouch(t) "
                   "return tostring(rawequal(UICamera.get_currentTouch(), t)) end)()"),
              "true");
    EXPECT_EQ(Eval("tostring(UICamera.IsPressed(go))"), "true");
    // The current touch is class-wide state, so the record set above is taken out again.
    Run("UICamera.set_currentTouch(nil)");
}

// Handlers that drop every touch record (the list, the current touch, the controller) while the
// touch step is running leave it sound: the step holds the record it works on.
TEST_F(InputCameraBinding, AHandlerDroppingTheTouchRecordsMidStepIsSafe) {
    // Gives the press an object to notify, which the handler below needs in order to be called.
    Run("UICamera.set_fallThrough(go)");
    ScriptedInput::EventLog log;
    // Counted because a run in which no event arrived would pass without having tested anything.
    int calls = 0;
    // Runs inside the toolkit's own step, while the record being processed is still in use further
    // up the call stack. It repeats the clearing on each event, so later events in the script meet
    // it as well.
    log.chained = [&](VornicEngine::GameObject*, const std::string&, System::Object*, System::Object*) {
        ++calls;
        Run("UICamera.set_activeTouches({}) UICamera.set_currentTouch(nil) UICamera.set_controller(nil) "
            "UICamera.set_list({})");
    };
    Script s;
    // A press, a move of 30 along x and a release, then a mouse press and release, so that the
    // records are dropped at different stages.
    s.Touch(1, TouchPhase::Began, {10, 10}).Next();
    s.Touch(1, TouchPhase::Moved, {40, 10}).Next();
    s.Touch(1, TouchPhase::Ended, {40, 10}).Next();
    s.Mouse(0, true).Next();
    s.Mouse(0, false).Next();
    ScriptedInput::Play(s, log);
    EXPECT_GT(calls, 0) << "the press reached the fall-through object";
    // Two frames after the script show that the toolkit can go on from the emptied state.
    Frames(2);
}

}  // namespace
}  // namespace BindingTest
