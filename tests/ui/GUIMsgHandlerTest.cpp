// The panel message handler with a real VM: the event table in global-notify mode, clicks through
// the input camera on both roads, the value events of every control on both roads, the tick, the
// per-widget wiring, protected calls with a balanced stack, and the registry references it owns.

#include <functional>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Time.h"
#include "system/Boxed.h"
#include "ui/GUIKeyInputDeliver.h"
#include "ui/GUITouch.h"
#include "ui/toolkit/layout/SpringPanel.h"
#include "ui/toolkit/controls/UIButtonMessage.h"
#include "ui/toolkit/controls/UIInput.h"
#include "ui/toolkit/controls/UIPopupList.h"
#include "ui/toolkit/layout/UIProgressBar.h"
#include "ui/toolkit/controls/UIScrollBar.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/controls/UISlider.h"
#include "ui/toolkit/controls/UIToggle.h"
#include "ui/toolkit/controls/UIToggleEx.h"
#include "ui/toolkit/events/UIEventListener.h"
#include "ui/toolkit/tweens/TweenAlpha.h"
#include "ui/toolkit/controls/UIPlayTween.h"
#include "ui/toolkit/richtext/FeskHTML.h"

namespace PanelTests {
namespace {

using Calls = std::vector<std::string>;
using VornicEngine::BoxCollider;
using VornicEngine::GameObject;
using VornicEngine::KeyCode;
using VornicEngine::TouchPhase;
using VornicEngine::Vector2;
using VornicEngine::Vector3;

// Every function of the table, each recording under its own name, with and without "Obj".
const char* const kFullTable = R"({
    onClick = recorder('onClick'), onClickObj = recorder('onClickObj'),
    onLongPress = recorder('onLongPress'), onLongPressObj = recorder('onLongPressObj'),
    onPress = recorder('onPress'), onPressObj = recorder('onPressObj'),
    onDoubleClick = recorder('onDoubleClick'), onDoubleClickObj = recorder('onDoubleClickObj'),
    onKey = recorder('onKey'), onKeyObj = recorder('onKeyObj'),
    onDragStart = recorder('onDragStart'), onDragStartObj = recorder('onDragStartObj'),
    onDrag = recorder('onDrag'), onDragObj = recorder('onDragObj'),
    onDragOver = recorder('onDragOver'), onDragOverObj = recorder('onDragOverObj'),
    onDragOut = recorder('onDragOut'), onDragOutObj = recorder('onDragOutObj'),
    onDragEnd = recorder('onDragEnd'), onDragEndObj = recorder('onDragEndObj'),
    onSubmit = recorder('onSubmit'), onSubmitObj = recorder('onSubmitObj'),
    onTextChange = recorder('onTextChange'), onTextChangeObj = recorder('onTextChangeObj'),
    onToggle = recorder('onToggle'), onToggleObj = recorder('onToggleObj'),
    onScroll = recorder('onScroll'), onScrollObj = recorder('onScrollObj'),
    onSelect = recorder('onSelect'), onSelectObj = recorder('onSelectObj'),
    onSpringFinish = recorder('onSpringFinish'), onSpringFinishObj = recorder('onSpringFinishObj'),
    onTweenerFinish = recorder('onTweenerFinish'), onTweenerFinishObj = recorder('onTweenerFinishObj'),
    onPlayTweenFinish = recorder('onPlayTweenFinish'), onPlayTweenFinishObj = recorder('onPlayTweenFinishObj'),
    ScrollViewOnDragStarted = recorder('ScrollViewOnDragStarted'),
    ScrollViewOnDragStartedObj = recorder('ScrollViewOnDragStartedObj'),
    ScrollViewOnDragFinished = recorder('ScrollViewOnDragFinished'),
    ScrollViewOnDragFinishedObj = recorder('ScrollViewOnDragFinishedObj'),
    onHover = recorder('onHover'), onHoverObj = recorder('onHoverObj'),
    onDrop = recorder('onDrop'), onTooltip = recorder('onTooltip'),
})";

// The plain functions only.
const char* const kPlainTable = R"({
    onClick = recorder('onClick'), onPress = recorder('onPress'), onLongPress = recorder('onLongPress'),
    onDoubleClick = recorder('onDoubleClick'), onDragStart = recorder('onDragStart'),
    ScrollViewOnDragStarted = recorder('ScrollViewOnDragStarted'),
})";

// Base of the handler tests. Panel must run before handler is used, as the pointer is null until
// then. GlobalMode chooses how events travel, and Notify raises a single event by name without
// going through touch input.
class GUIMsgHandlerTest : public PanelFixture {
protected:
    // The fixture's scene; the handler on the panel's object bound to `table`.
    void Panel(const std::string& table) {
        // The scene comes first because the handler is put on the panel's object and the loop
        // needs the widgets. Expose is called for the objects that expectations write in angle
        // brackets, such as <button> and <other>.
        StandardScene();
        handler = Handler(panel->gameObject(), table);
        for (GameObject* go : {panel->gameObject(), button->gameObject(), other->gameObject()}) Expose(go);
    }
    // The flag and the camera's hook change together. The hook brings events to the handler, while
    // the flag turns Touch and UnTouch into calls without effect, so a test that wants widgets
    // wired has to call Touch while the mode is off. Switching off also clears whatever hook was
    // set.
    static void GlobalMode(bool on) {
        GUIMsgHandler::useGlobalNotify = on;
        UICamera::onNotifyHandler = on ? UICamera::NotifyHandler(&GUIMsgHandler::OnNotify) : nullptr;
    }
    // Sends one named event through the hook, checking that the stack is as it was.
    void Notify(GameObject* go, const std::string& name, System::Object* obj, System::Object* param = nullptr) {
        // Comparing the height around each event ties a value left on the Lua stack to the event
        // that left it, where a check at the end of the test would show the sum alone.
        const int top = LuaDLL::lua_gettop(L);
        UICamera::SimulateNotify(go, name, obj, param);
        EXPECT_EQ(LuaDLL::lua_gettop(L), top) << name;
    }
    GUIMsgHandler* handler = nullptr;
};

// ---- The event table in global-notify mode --------------------------------------------------------

struct EventCase {
    // Also becomes the name of the test instance, so it must be unique in the suite and hold
    // nothing but letters, digits and underscores.
    const char* name;
    // A Lua expression that gives the table. It need not be a plain constructor: one case passes a
    // table whose __index raises an error for names other than onClick, so the mere reading of
    // tick while binding, and of onClickObj before onClick, fails and is logged, and the click
    // still gets through.
    const char* table;
    // Sends the event; `t` is the test (button, other, panel objects).
    std::function<void(GUIMsgHandlerTest&, GameObject* button, GameObject* other)> send;
    // In call order. A line holds the function, self, the widget by name or as an object, then the
    // arguments: "onPress self button true" is a plain call, "onPressObj self <button> true" one
    // that got the object.
    Calls expected;
    // Lines the handler logs (dropped events, failures), matched by a part of each.
    std::vector<std::string> logged = {};
};
// Lets gtest show a case by its name; without the operator it would print the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const EventCase& c) { return os << c.name; }

// Makes the protected Notify public, since the send functions are lambdas outside the class. They
// are handed the base type and cast it down, which holds because the object passed is a test of
// this suite.
class EventTable : public GUIMsgHandlerTest, public ::testing::WithParamInterface<EventCase> {
public:
    using GUIMsgHandlerTest::Notify;
};

// Runs a case from binding to log: the table is bound, the hook set, the events sent, and then
// both the recorded calls and the handler's log lines are compared. A dropped event therefore has
// to be silent in Lua and visible in the log.
TEST_P(EventTable, CallsTheTableFunctionWithItsArguments) {
    const EventCase& c = GetParam();
    Panel(c.table);
    GlobalMode(true);
    const int top = LuaDLL::lua_gettop(L);
    c.send(*this, button->gameObject(), other->gameObject());
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    EXPECT_EQ(TakeCalls(), c.expected);
    std::vector<std::string> handlerLines;
    for (const auto& line : luaLog) {
        // Other log lines are skipped. The hover line needs its own pattern, as it does not
        // contain the handler's name.
        if (line.find("GUIMsgHandler") != std::string::npos || line.find("GUI OnHover") != std::string::npos) {
            handlerLines.push_back(line);
        }
    }
    // Stops the test on a different count, since the loop below indexes handlerLines by the
    // expected lines. An extra line fails as well, so an event that logs twice does not pass.
    ASSERT_EQ(handlerLines.size(), c.logged.size()) << ::testing::PrintToString(luaLog);
    for (size_t i = 0; i < c.logged.size(); ++i) EXPECT_NE(handlerLines[i].find(c.logged[i]), std::string::npos);
}

using T = GUIMsgHandlerTest;
// Wraps a value as an object for Notify. In Notify(b, "OnPress", Box(true).Get()) the temporary
// reference lives until the whole expression ends, so the raw pointer stays valid during the call;
// kept in a variable beyond that, it would dangle.
const auto Box = [](auto v) { return System::Box(v); };

// The cases fix how a function is chosen and what it receives: the Obj form goes before the plain
// one for some events and is passed over for others, and a value of the wrong kind never gets as
// far as Lua.
INSTANTIATE_TEST_SUITE_P(
    GlobalNotify, EventTable,
    ::testing::Values(
        EventCase{"ClickObjOverClick",
                  kFullTable,
                  [](T& t, GameObject* b, GameObject*) { static_cast<EventTable&>(t).Notify(b, "OnClick", nullptr); },
                  {"onClickObj self <button>"}},
        EventCase{"ClickWithoutObjGetsTheName",
                  kPlainTable,
                  [](T& t, GameObject* b, GameObject*) { static_cast<EventTable&>(t).Notify(b, "OnClick", nullptr); },
                  {"onClick self button"}},
        EventCase{"PressAndLongPressTryObjFirst",
                  kFullTable,
                  [](T& t, GameObject* b, GameObject*) {
                      // The table has both forms of these four functions, and each event must make
                      // one call, to the Obj form, with the widget itself in place of its name.
                      auto& e = static_cast<EventTable&>(t);
                      e.Notify(b, "OnPress", Box(true).Get());
                      e.Notify(b, "OnLongPress", Box(false).Get());
                      e.Notify(b, "ScrollViewOnDragStarted", Box(true).Get());
                      e.Notify(b, "ScrollViewOnDragFinished", Box(false).Get());
                  },
                  {"onPressObj self <button> true", "onLongPressObj self <button> false",
                   "ScrollViewOnDragStartedObj self <button> true", "ScrollViewOnDragFinishedObj self <button> false"}},
        EventCase{
            "PlainFormsWithoutObj",
            kPlainTable,
            [](T& t, GameObject* b, GameObject*) {
                // With no Obj form in the table, such events fall back to the plain function,
                // which gets the widget's name.
                auto& e = static_cast<EventTable&>(t);
                e.Notify(b, "OnPress", Box(true).Get());
                e.Notify(b, "OnLongPress", Box(true).Get());
                e.Notify(b, "ScrollViewOnDragStarted", Box(false).Get());
            },
            {"onPress self button true", "onLongPress self button true", "ScrollViewOnDragStarted self button false"}},
        EventCase{
            "EventsThatNeverTryObj",
            kFullTable,
            [](T& t, GameObject* b, GameObject* o) {
                // The table offers an Obj form for these seven events too, yet the plain one is
                // called. The key arrives as its number, 97 for A, and the drag's vector is spread
                // into two numbers.
                auto& e = static_cast<EventTable&>(t);
                e.Notify(b, "OnDoubleClick", nullptr);
                e.Notify(b, "OnKey", Box(KeyCode::A).Get());
                e.Notify(b, "OnDragStart", nullptr);
                e.Notify(b, "OnDrag", Box(Vector2{3, -4}).Get());
                e.Notify(b, "OnDragOver", o);
                e.Notify(b, "OnDragOut", Box(1.0f).Get());  // not a scene object: nil
                e.Notify(b, "OnDragEnd", nullptr);
            },
            {"onDoubleClick self button", "onKey self button 97", "onDragStart self button", "onDrag self button 3 -4",
             "onDragOver self button <other>", "onDragOut self button nil", "onDragEnd self button"}},
        EventCase{"LinkClickedCallsClickForTheLinkObject",
                  kFullTable,
                  [](T& t, GameObject* b, GameObject* o) {
                      // The click is reported for the object that comes with the event and not for
                      // the one notified: sent on button with other, it gives <other>. The boxed 7
                      // is no scene object, so the second event is dropped with one line.
                      auto& e = static_cast<EventTable&>(t);
                      e.Notify(b, "onLinkClicked", o);
                      e.Notify(b, "onLinkClicked", Box(int32_t{7}).Get());
                  },
                  {"onClickObj self <other>"},
                  {"onLinkClicked dropped"}},
        EventCase{"PlayTriggerAndSpringByTheHookGoToTheWidgetsObject",
                  kFullTable,
                  [](T& t, GameObject* b, GameObject* o) {
                      // Both events are sent on button while the components sit on other. The
                      // script has to hear other, so the handler goes by the component's object
                      // here and not by the notified one.
                      auto& e = static_cast<EventTable&>(t);
                      auto* play = o->AddComponent<UIPlayTween>();
                      e.Notify(b, "UIPlayTweenOnFinished", play);  // notified on another object
                      auto* spring = o->AddComponent<SpringPanel>();
                      spring->Setenabled(false);
                      // The event itself carries just a number and a vector, so the handler finds
                      // the reporting spring through this static. It must be set before the event
                      // is sent; once it is null again, the next event has no source and is
                      // dropped.
                      SpringPanel::current = spring;
                      e.Notify(b, "SpringPanelFinishedEx", Box(int32_t{2}).Get(), Box(Vector3{1, 0, -1}).Get());
                      SpringPanel::current = nullptr;
                      e.Notify(b, "SpringPanelFinishedEx", Box(int32_t{1}).Get(), Box(Vector3{}).Get());
                  },
                  {"onPlayTweenFinish self other", "onSpringFinish self other <other> 2 (1, 0, -1)"},
                  {"SpringPanelFinishedEx dropped, expected SpringPanel"}},
        EventCase{"HoverCallsNoScriptAndLogsOnlyUnderTheDebugSwitch",
                  kFullTable,
                  [](T& t, GameObject* b, GameObject*) {
                      // Three hovers, one line: the first is sent with no switch set, and of the
                      // two sent under the switch, one with false and one with true, a single one
                      // is logged. None reaches onHover or onHoverObj, though the table has both.
                      auto& e = static_cast<EventTable&>(t);
                      e.Notify(b, "OnHover", Box(true).Get());
                      GUIMsgHandler::uiDebugSwitch = [] { return true; };
                      e.Notify(b, "OnHover", Box(false).Get());
                      e.Notify(b, "OnHover", Box(true).Get());
                      // The switch is static and would outlive this case.
                      GUIMsgHandler::uiDebugSwitch = nullptr;
                  },
                  {},
                  {"I GUI OnHover : panel 's button"}},
        EventCase{"TheFourEventsLeftOut",
                  kFullTable,
                  [](T& t, GameObject* b, GameObject* o) {
                      // The table has functions for all four names, so silence here means that the
                      // hook ignores the events. They are not logged either, unlike a value of the
                      // wrong kind. onSelect and onScroll are still called elsewhere, by the popup
                      // list and the bars.
                      auto& e = static_cast<EventTable&>(t);
                      e.Notify(b, "OnSelect", Box(true).Get());
                      e.Notify(b, "OnScroll", Box(1.0f).Get());
                      e.Notify(b, "OnDrop", o);
                      e.Notify(b, "OnTooltip", Box(true).Get());
                      e.Notify(b, "", nullptr);
                  },
                  {}},
        EventCase{"AnObjectOfAnotherKindIsDroppedWithOneLine",
                  kFullTable,
                  [](T& t, GameObject* b, GameObject* o) {
                      // Six events and six lines: a float for a boolean, null for a key, a
                      // 3-vector for a drag, a game object for a toggle, a missing position and a
                      // missing tween.
                      auto& e = static_cast<EventTable&>(t);
                      e.Notify(b, "OnPress", Box(1.0f).Get());
                      e.Notify(b, "OnKey", nullptr);
                      e.Notify(b, "OnDrag", Box(Vector3{1, 2, 3}).Get());
                      e.Notify(b, "UIToggleChange", o);
                      e.Notify(b, "SpringPanelFinishedEx", Box(int32_t{1}).Get(), nullptr);
                      e.Notify(b, "UITweenerFinished", nullptr);
                  },
                  {},
                  {"OnPress dropped, expected a boolean", "OnKey dropped", "OnDrag dropped",
                   "UIToggleChange dropped, expected UIToggle", "SpringPanelFinishedEx dropped, expected a 3-vector",
                   "UITweenerFinished dropped"}},
        EventCase{"AFailingFunctionIsLoggedWithThePanelAndTheFunction",
                  "{ onClick = function() error('boom') end, onPress = 5, onKey = recorder('onKey') }",
                  [](T& t, GameObject* b, GameObject*) {
                      // One bad function must not spoil the next call: onClick raises an error,
                      // onPress is a number, and onKey still runs afterwards, getting 13 for
                      // Return.
                      auto& e = static_cast<EventTable&>(t);
                      e.Notify(b, "OnClick", nullptr);
                      e.Notify(b, "OnPress", Box(true).Get());  // not callable
                      e.Notify(b, "OnKey", Box(KeyCode::Return).Get());
                  },
                  {"onKey self button 13"},
                  {"GUIMsgHandler panel.onClick: ", "GUIMsgHandler panel.onPress: "}},
        EventCase{"AnIndexHandlerIsReadProtected",
                  "setmetatable({}, { __index = function(_, k) if k == 'onClick' then return recorder('inherited') "
                  "end error('no ' .. k) end })",
                  [](T& t, GameObject* b, GameObject*) { static_cast<EventTable&>(t).Notify(b, "OnClick", nullptr); },
                  {"inherited self button"},
                  {"reading tick failed", "reading onClickObj failed"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain table given a metatable after it was bound, and a function removed from it, are read
// as they are now at each event: the handler keeps no reading of the table's fields.
TEST_F(GUIMsgHandlerTest, ATableChangedAfterBindingIsReadAsItIsNow) {
    // A global, so that the later chunks change the very table the handler is bound to.
    Run("later = {}");
    Panel("later");
    GlobalMode(true);
    Notify(button->gameObject(), "OnClick", nullptr);
    EXPECT_EQ(TakeCalls(), Calls{});
    // The function is now found through __index alone, so a raw read of the table would miss it.
    Run("setmetatable(later, { __index = { onClick = recorder('inherited') } })");
    Notify(button->gameObject(), "OnClick", nullptr);
    EXPECT_EQ(TakeCalls(), Calls{"inherited self button"});
    // The table's own Obj form now stands before the inherited plain one. A single call is
    // expected, which rules out that both run.
    Run("later.onClickObj = recorder('own')");
    Notify(button->gameObject(), "OnClick", nullptr);
    EXPECT_EQ(TakeCalls().size(), 1u);
    Run("later.onClickObj = nil setmetatable(later, nil)");
    Notify(button->gameObject(), "OnClick", nullptr);
    EXPECT_EQ(TakeCalls(), Calls{});
    GlobalMode(false);
}

// A UIButtonMessage on a widget takes it out of the handler's reach. Through the hook the click is
// ignored, and when wiring per widget Touch passes the object over, leaving no GUITouch marker on
// it.
TEST_F(GUIMsgHandlerTest, AButtonMessageObjectNeverReachesAHandlerOnEitherRoad) {
    Panel(kFullTable);
    button->gameObject()->AddComponent<UIButtonMessage>();
    GlobalMode(true);
    Notify(button->gameObject(), "OnClick", nullptr);
    // Touch has no effect in global mode, so the mode goes off before the wiring is tried.
    GlobalMode(false);
    handler->Touch(panel->gameObject());
    EXPECT_EQ(button->gameObject()->GetComponent<GUITouch>(), nullptr);
    ScriptedInput::Script s;
    // The same point gives three calls in ATapReachesTheTableOnBothRoads, so an empty record here
    // does not come from a tap that missed the button.
    s.Touch(0, TouchPhase::Began, {200, 200}).Next();
    s.Touch(0, TouchPhase::Ended, {200, 200});
    ScriptedInput::RunScript(s);
    EXPECT_EQ(TakeCalls(), Calls{});
}

// ---- Clicks through the input camera on both roads -----------------------------------------------

TEST_F(GUIMsgHandlerTest, ATapReachesTheTableOnBothRoads) {
    Panel(kPlainTable);
    ScriptedInput::Script s;
    s.Touch(0, TouchPhase::Began, {200, 200}).Next();
    s.Touch(0, TouchPhase::Ended, {200, 200}).Next();
    // The release is reported before the click.
    const Calls expected = {"onPress self button true", "onPress self button false", "onClick self button"};

    // Global goes first, before Touch has wired the widgets. In the other order the wiring would
    // still be there, and the global round would test both roads at once.
    for (bool global : {true, false}) {
        SCOPED_TRACE(global ? "global notify" : "per widget");
        ScriptedInput::EventLog log;
        // The log sits on the camera's hook, and chained decides the road: with OnNotify each
        // event goes on to the handler, with null the wired widgets are the one way left to the
        // script.
        if (global) {
            GUIMsgHandler::useGlobalNotify = true;
            log.chained = &GUIMsgHandler::OnNotify;
        } else {
            GUIMsgHandler::useGlobalNotify = false;
            log.chained = nullptr;
            handler->Touch(panel->gameObject());
        }
        const int top = LuaDLL::lua_gettop(L);
        ScriptedInput::Play(s, log);
        EXPECT_EQ(LuaDLL::lua_gettop(L), top);
        EXPECT_EQ(TakeCalls(), expected);
    }
}

// ---- Value events of the controls on both roads --------------------------------------------------

struct ControlCase {
    const char* name;
    // Adds the control(s) to the widget object.
    std::function<void(GameObject* w)> make;
    // Makes the control report.
    std::function<void(GameObject* w)> fire;
    Calls expected;
};
std::ostream& operator<<(std::ostream& os, const ControlCase& c) { return os << c.name; }

// The boolean picks the road: true for the global hook, false for widgets wired by Touch.
class ValueEvents : public GUIMsgHandlerTest, public ::testing::WithParamInterface<std::tuple<ControlCase, bool>> {};

TEST_P(ValueEvents, ReachTheirFunctionWithTheWidgetsObject) {
    const auto& [c, global] = GetParam();
    Panel(kFullTable);
    auto w = Node("w", panel->gameObject());
    w->AddComponent<BoxCollider>();
    c.make(w.Get());
    Expose(w.Get());
    // Gives the controls a frame to start in before anything listens. What that frame records is
    // thrown away by the TakeCalls below, so the final comparison sees nothing but the effects of
    // fire.
    Frames(1);
    TakeCalls();
    GlobalMode(global);
    // Touch comes after make, so that the controls are already on the object when it is wired.
    if (!global) handler->Touch(panel->gameObject());
    const int top = LuaDLL::lua_gettop(L);
    c.fire(w.Get());
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    EXPECT_EQ(TakeCalls(), c.expected);
}

template <typename Bar>
void Sleeping(GameObject* w, float value) {
    // Switched off before the bar is added. On an active object the bar would start in the frame
    // that runs ahead of the wiring, and its first report would be cleared with the rest.
    w->SetActive(false);
    w->AddComponent<Bar>()->Setvalue(value);
}
// Switches the object on and runs one frame of 0.02 s so that the bar can start. It steps the
// player directly because a free function cannot reach the fixture's Frames.
void Wake(GameObject* w) {
    w->SetActive(true);
    VornicEngine::Player::Instance().Step(0.02f);
}

// The expected lines also fix what each kind of control passes: a boolean from toggles, a number
// from bars, text from an input, the item and its index from a popup list, and its identity from a
// tween.
const std::vector<ControlCase> kControls = {
    {"Toggle",
     [](GameObject* w) { w->AddComponent<UIToggle>(); },
     [](GameObject* w) { w->GetComponent<UIToggle>()->Set(true); },
     {"onToggle self w true"}},
    {"ExtendedToggle",
     [](GameObject* w) { w->AddComponent<UIToggleEx>(); },
     [](GameObject* w) { w->GetComponent<UIToggleEx>()->Set(true); },
     {"onToggle self w true"}},
    // The bars report their first value here: the object wakes after the wiring (later changes are
    // in the routing table below).
    {"ProgressBar", [](GameObject* w) { Sleeping<UIProgressBar>(w, 0.25f); }, Wake, {"onScroll self w 0.25"}},
    {"Slider", [](GameObject* w) { Sleeping<UISlider>(w, 0.5f); }, Wake, {"onScroll self w 0.5"}},
    {"ScrollBar", [](GameObject* w) { Sleeping<UIScrollBar>(w, 0.75f); }, Wake, {"onScroll self w 0.75"}},
    {"InputChangeAndSubmit",
     [](GameObject* w) { w->AddComponent<UIInput>(); },
     [](GameObject* w) {
         auto* input = w->GetComponent<UIInput>();
         input->Setvalue(u"h\u00e9");
         input->Submit();
     },
     {"onTextChange self w h\xc3\xa9", "onSubmit self w <?>"}},
    {"PopupList",
     [](GameObject* w) {
         auto* list = w->AddComponent<UIPopupList>();
         list->items = {"Low", "High"};
     },
     [](GameObject* w) {
         // Both setters name the same item, yet one call is expected. The index counts from zero,
         // so "High", the second item, is reported as 1.
         auto* list = w->GetComponent<UIPopupList>();
         list->SetselectIndex(1);
         list->Setvalue("High");
     },
     {"onSelect self w High 1"}},
    {"SpringPanel",
     [](GameObject* w) { w->AddComponent<SpringPanel>()->Setenabled(false); },
     [](GameObject* w) {
         // No frame is run after this, so the call has to come out of Begin itself, carrying 0 and
         // the target position.
         SpringPanel::Begin(w, {1, 2, 3}, 10.0f);
     },
     {"onSpringFinish self w <w> 0 (1, 2, 3)"}},
    {"Tween",
     [](GameObject* w) {
         // Disabled, or it could play out in the frame before the wiring and leave nothing to
         // hear.
         auto* tween = w->AddComponent<TweenAlpha>();
         tween->identity = "fade";
         tween->duration = 0.01f;
         tween->Setenabled(false);
     },
     [](GameObject* w) {
         w->GetComponent<TweenAlpha>()->PlayForward();
         // A step of 0.05 s is longer than the 0.01 s duration, so the tween finishes within it.
         VornicEngine::Player::Instance().Step(0.05f);
     },
     {"onTweenerFinish self w fade"}},
};

// Nine controls on two roads give 18 tests, with names such as SliderGlobal and SliderPerWidget.
INSTANTIATE_TEST_SUITE_P(BothRoads, ValueEvents, ::testing::Combine(::testing::ValuesIn(kControls), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Global" : "PerWidget");
                         });

// ---- Each event once on each road ----------------------------------------------------------------

// How the panel hears its widgets: wired per widget, through the global hook, or both (wired while
// per-widget was on, then global notify switched on).
enum class Road { PerWidget, Global, Both };

struct RoutedCase {
    const char* name;
    // Adds the control(s) to the widget object `w` under the panel.
    std::function<void(GameObject* w)> make;
    // Makes the event happen.
    std::function<void(GameObject* w)> fire;
    // The same list serves all three roads. An event that reached the script both by the wiring
    // and by the hook would show up twice and fail on Road::Both.
    Calls expected;
};
std::ostream& operator<<(std::ostream& os, const RoutedCase& c) { return os << c.name; }

class Routing : public GUIMsgHandlerTest, public ::testing::WithParamInterface<std::tuple<RoutedCase, Road>> {};

// The plain functions, and the drop and tooltip functions that no road calls.
const char* const kRoutedTable = R"({
    onClick = recorder('onClick'), onPress = recorder('onPress'), onTextChange = recorder('onTextChange'),
    onSubmit = recorder('onSubmit'), onToggle = recorder('onToggle'), onScroll = recorder('onScroll'),
    onDrop = recorder('onDrop'), onTooltip = recorder('onTooltip'),
})";

TEST_P(Routing, EachEventReachesTheScriptOnce) {
    const auto& [c, road] = GetParam();
    Panel(kRoutedTable);
    auto w = Node("w", panel->gameObject());
    w->AddComponent<BoxCollider>();
    c.make(w.Get());
    Expose(w.Get());
    Frames(1);
    // The order of these steps matters. Touch is ignored in global mode, so the mode is first
    // forced off, then the widgets are wired, and the hook goes in last. On Road::Both the wiring
    // is thus still in place when the hook starts to hear the same events.
    GlobalMode(false);
    if (road != Road::Global) handler->Touch(panel->gameObject());
    if (road != Road::PerWidget) GlobalMode(true);
    // Drops what starting and wiring may have recorded, so that just the calls made by fire are
    // counted.
    TakeCalls();
    const int top = LuaDLL::lua_gettop(L);
    c.fire(w.Get());
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    EXPECT_EQ(TakeCalls(), c.expected);
}

const std::vector<RoutedCase> kRouted = {
    {"Tap",
     [](GameObject*) {},
     [](GameObject*) {
         // The tap lands on the scene's button, so w plays no part in this case.
         ScriptedInput::Script s;
         s.Touch(0, TouchPhase::Began, {200, 200}).Next();
         s.Touch(0, TouchPhase::Ended, {200, 200}).Next();
         // The input's log takes the hook's place while it plays and passes each event on to it.
         const UICamera::NotifyHandler hook = UICamera::onNotifyHandler;
         {
             // The inner scope ends the log's life before the hook is restored, so the restored
             // value is the last one written whatever the log leaves behind.
             ScriptedInput::EventLog log;
             log.chained = hook;
             ScriptedInput::Play(s, log);
         }
         UICamera::onNotifyHandler = hook;
     },
     {"onPress self button true", "onPress self button false", "onClick self button"}},
    {"TextChange",
     [](GameObject* w) { w->AddComponent<UIInput>(); },
     [](GameObject* w) { w->GetComponent<UIInput>()->Setvalue(u"hi"); },
     {"onTextChange self w hi"}},
    {"Toggle",
     [](GameObject* w) { w->AddComponent<UIToggle>(); },
     [](GameObject* w) { w->GetComponent<UIToggle>()->Set(true); },
     {"onToggle self w true"}},
    // Changes after the first value: a slider moved, a bar set.
    {"SliderChange",
     [](GameObject* w) { w->AddComponent<UISlider>(); },
     [](GameObject* w) { w->GetComponent<UISlider>()->Setvalue(0.5f); },
     {"onScroll self w 0.5"}},
    {"ProgressBarChange",
     [](GameObject* w) { w->AddComponent<UIProgressBar>(); },
     [](GameObject* w) {
         // Two changes, one call: 0.25 is heard, 0.75 is not.
         auto* bar = w->GetComponent<UIProgressBar>();
         bar->Setvalue(0.25f);
         bar->Set(0.75f, false);  // no report asked
     },
     {"onScroll self w 0.25"}},
    // A rich-text label (an object with no collider) whose link sends its click to the label's
    // object, as the rich-text device sets links up; the script hears a click on the link's object.
    {"LinkClick",
     [](GameObject* w) {
         // These references end with the lambda, so from then on the objects depend on their
         // parents to keep them alive. fire finds the link by the path "chat/link", which means
         // the names here must match it.
         auto label = MakeRef<GameObject>("chat");
         label->transform()->SetParent(w->transform(), false);
         label->AddComponent<Kestrane::Fesk::FeskHTML>();
         auto link = MakeRef<GameObject>("link");
         link->transform()->SetParent(label->transform(), false);
         link->AddComponent<BoxCollider>();
         auto* message = link->AddComponent<UIButtonMessage>();
         message->target = label;
         // A UIButtonMessage normally keeps its object away from the handler. The script still
         // hears this click because the message goes to the label, and the handler learns from
         // there which link was clicked.
         message->functionName = "onLinkClicked";
     },
     [](GameObject* w) { w->transform()->Find("chat/link")->gameObject()->GetComponent<UIButtonMessage>()->OnClick(); },
     {"onClick self link"}},
    // Drops and tooltips are not among the panel's events on either road.
    {"DropAndTooltip",
     [](GameObject*) {},
     [](GameObject* w) {
         // Calls the camera directly, so that a drop and a tooltip really are raised. The table
         // has a function for each, and neither may run.
         UICamera::Notify(w, "OnDrop", w);
         UICamera::ShowTooltip(w);
         UICamera::HideTooltip();
     },
     {}},
};

// Seven cases on three roads give 21 tests.
INSTANTIATE_TEST_SUITE_P(EveryRoad, Routing,
                         ::testing::Combine(::testing::ValuesIn(kRouted),
                                            ::testing::Values(Road::PerWidget, Road::Global, Road::Both)),
                         [](const auto& info) {
                             const Road road = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + (road == Road::PerWidget ? "PerWidget"
                                                                                 : road == Road::Global  ? "Global"
                                                                                                         : "Both");
                         });

// In global mode a finished tween is not news by itself. The object here never gets a collider, so
// the play trigger added halfway is the single difference between the silent run and the one that
// is heard.
TEST_F(GUIMsgHandlerTest, ATweenFinishingOnAnObjectWithoutColliderOrPlayTweenReachesNoScriptInGlobalMode) {
    Panel(kFullTable);
    auto w = Node("w", panel->gameObject());
    auto* tween = w->AddComponent<TweenAlpha>();
    tween->duration = 0.01f;
    tween->identity = "fade";
    Frames(3);
    EXPECT_EQ(TakeCalls(), Calls{}) << "the tween finished before the hook was set";
    GlobalMode(true);
    // Rewinds the tween, which has already reached its end, so that it plays its full length again
    // with the hook in place.
    tween->ResetToBeginning();
    tween->PlayForward();
    Frames(3);
    EXPECT_EQ(TakeCalls(), Calls{});
    // From here on the same tween must reach the script.
    w->AddComponent<UIPlayTween>();
    tween->ResetToBeginning();
    tween->PlayForward();
    Frames(3);
    EXPECT_EQ(TakeCalls(), Calls{"onTweenerFinish self w fade"});
}

// ---- Relays --------------------------------------------------------------------------------------

TEST_F(GUIMsgHandlerTest, OneRelayServesEveryControlOfItsObject) {
    Panel(kFullTable);
    auto w = Node("w", panel->gameObject());
    w->AddComponent<BoxCollider>();
    auto* input = w->AddComponent<UIInput>();
    auto* toggle = w->AddComponent<UIToggle>();
    auto* first = w->AddComponent<TweenAlpha>();
    auto* second = w->AddComponent<TweenAlpha>();
    first->identity = "first";
    second->identity = "second";
    // The unequal durations fix the order in which the two tweens finish, and the expected list
    // relies on it.
    first->duration = 0.01f;
    second->duration = 0.05f;
    // Both tweens wait, since the frame below runs before the wiring.
    first->Setenabled(false);
    second->Setenabled(false);
    Frames(1);
    handler->Touch(panel->gameObject());
    // An input, a toggle and two tweens share this one relay.
    ASSERT_EQ(w->GetComponents<GUIKeyInputDeliver>().size(), 1u);

    input->Setvalue(u"x");
    toggle->Set(true);
    first->PlayForward();
    second->PlayForward();
    Frames(5);
    EXPECT_EQ(TakeCalls(), (Calls{"onTextChange self w x", "onToggle self w true", "onTweenerFinish self w first",
                                  "onTweenerFinish self w second"}));

    handler->UnTouch(panel->gameObject());
    // UnTouch leaves the relay on the object and empties its handler list. The controls may go on
    // reporting to it, but it has nobody to pass the reports to.
    auto* relay = w->GetComponent<GUIKeyInputDeliver>();
    EXPECT_TRUE(relay->OnChangeHandle.get().empty());
    input->Setvalue(u"y");
    toggle->Set(false);
    EXPECT_EQ(TakeCalls(), Calls{}) << "an unwired relay forwards nothing";
}

TEST_F(GUIMsgHandlerTest, TheRelayReplacesTheSpringPanelsReportHandler) {
    Panel(kFullTable);
    auto w = Node("w", panel->gameObject());
    auto* spring = w->AddComponent<SpringPanel>();
    spring->Setenabled(false);
    int earlier = 0;
    // Set before Touch, which puts the relay's own handler in its place, so earlier stays 0.
    // Listener callbacks behave differently: one set before the wiring goes on running, as
    // AnEarlierListenerCallbackStillRunsAndADestroyedHandlerHearsNothing shows.
    spring->onFinishedEx = [&earlier](int32_t, const Vector3&) { ++earlier; };
    Expose(w.Get());
    handler->Touch(panel->gameObject());
    SpringPanel::Begin(w.Get(), {4, 5, 6}, 10.0f);
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(TakeCalls(), Calls{"onSpringFinish self w <w> 0 (4, 5, 6)"});
}

TEST_F(GUIMsgHandlerTest, ARelayDestroyedBeforeItsControlsLeavesNoCallbackBehind) {
    Panel(kFullTable);
    auto w = Node("w", panel->gameObject());
    w->AddComponent<BoxCollider>();
    auto* toggle = w->AddComponent<UIToggle>();
    Frames(1);
    handler->Touch(panel->gameObject());
    // Destroys the relay alone and leaves the toggle working. The relay has to take its entry off
    // the toggle's list as it goes, or the next change would call into an object that no longer
    // exists.
    VornicEngine::Object::DestroyImmediate(w->GetComponent<GUIKeyInputDeliver>());
    Frames(1);
    toggle->Set(true);  // under ASan: no call into the relay's memory
    EXPECT_TRUE(toggle->onChange.get().empty());
    EXPECT_EQ(TakeCalls(), Calls{});
}

// ---- Tick ----------------------------------------------------------------------------------------

struct TickCase {
    const char* name;
    const char* table;
    // Ticks come on frames whose number is divisible by this; 0 and -1 both give a tick on every
    // frame.
    int32_t tickCount;
    // The number of ticks expected in the six frames the test runs.
    int frames;
};
std::ostream& operator<<(std::ostream& os, const TickCase& c) { return os << c.name; }
class Tick : public GUIMsgHandlerTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(Tick, RunsOnTheFramesItsPeriodSays) {
    const TickCase& c = GetParam();
    auto root = Node("hud");
    GUIMsgHandler* h = Handler(root.Get(), c.table);
    // Set after binding but before the first frame, so all six frames use this period.
    h->m_tickCount = c.tickCount;
    std::string ticked;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        // Emptied on each frame, so two ticks within one frame would give two entries and fail the
        // comparison below.
        const Calls calls = TakeCalls();
        if (!calls.empty()) {
            EXPECT_EQ(calls, Calls{"tick self hud"});
            // Notes the frame number modulo 6, followed by a space, so counting the spaces counts
            // the ticks. Six frames in a row hold two multiples of 3: frames 100 to 105 tick on
            // 102 and 105 and give "0 3 ", while a run that meets the remainder 3 first gives "3 0
            // ".
            ticked += std::to_string(VornicEngine::Time::frameCount() % 6) + " ";
        }
    }
    const int ticks = static_cast<int>(std::count(ticked.begin(), ticked.end(), ' '));
    EXPECT_EQ(ticks, c.frames) << ticked;
    if (c.tickCount == 3) {
        // Frame numbers divisible by 3 only.
        EXPECT_TRUE(ticked == "0 3 " || ticked == "3 0 ") << ticked;
    }
}

// The first table also has a tickObj, which must stay unused, as the test accepts no line but
// "tick self hud". The last two tables hold no function under tick, one lacking the field and one
// having a string there, and must give no ticks at all.
INSTANTIATE_TEST_SUITE_P(Handler, Tick,
                         ::testing::Values(TickCase{"EveryThirdFrame",
                                                    "{ tick = recorder('tick'), tickObj = recorder('tickObj') }", 3, 2},
                                           TickCase{"ZeroIsEveryFrame", "{ tick = recorder('tick') }", 0, 6},
                                           TickCase{"MinusOneIsEveryFrame", "{ tick = recorder('tick') }", -1, 6},
                                           TickCase{"NoTickFunction", "{ onClick = recorder('onClick') }", -1, 0},
                                           TickCase{"ATickThatIsNoFunction", "{ tick = 'later' }", 0, 0}));

TEST_F(GUIMsgHandlerTest, BindingATableWithATickStartsTheTick) {
    auto root = Node("hud");
    GUIMsgHandler* h = Handler(root.Get(), "{}");
    Frames(2);
    EXPECT_EQ(TakeCalls(), Calls{});
    // The same handler is bound again, so whether it ticks has to be worked out anew at each
    // binding and not once when it starts.
    Bind(h, "{ tick = recorder('tick') }");
    Frames(2);
    EXPECT_EQ(TakeCalls(), (Calls{"tick self hud", "tick self hud"}));
    h->Setenabled(false);
    Frames(2);
    EXPECT_EQ(TakeCalls(), Calls{}) << "a disabled handler does not tick";
    // This handler gets a frame without ever having been bound, so its update must cope with
    // having no table.
    GUIMsgHandler* unbound = Node("unbound")->AddComponent<GUIMsgHandler>();
    Frames(1);
    EXPECT_EQ(unbound->luaTableRef(), GUIMsgHandler::NoRef);
    EXPECT_EQ(TakeCalls(), Calls{});
}

// ---- Per-widget wiring ---------------------------------------------------------------------------

class Wiring : public GUIMsgHandlerTest {
protected:
    // Presses and releases at the point where the scene's button lies.
    void Tap() {
        ScriptedInput::Script s;
        s.Touch(0, TouchPhase::Began, {200, 200}).Next();
        s.Touch(0, TouchPhase::Ended, {200, 200});
        ScriptedInput::RunScript(s);
    }
};

TEST_F(Wiring, TouchTwiceWiresEachWidgetOnce) {
    Panel("{ onClick = recorder('onClick') }");
    handler->Touch(panel->gameObject());
    // If a repeated Touch added its callbacks once more, the single tap below would record two
    // clicks.
    handler->Touch(panel->gameObject());
    Tap();
    EXPECT_EQ(TakeCalls(), Calls{"onClick self button"});
    EXPECT_EQ(button->gameObject()->GetComponents<GUITouch>().size(), 1u);
    EXPECT_EQ(button->gameObject()->GetComponent<GUITouch>()->msgHandler(), handler);
}

TEST_F(Wiring, TouchByASecondHandlerMovesTheWidgetsOverToIt) {
    Panel("{ onClick = recorder('first') }");
    auto second = Node("second");
    GUIMsgHandler* h2 = Handler(second.Get(), "{ onClick = recorder('second') }");
    handler->Touch(panel->gameObject());
    // The last handler to touch a widget takes it over. One line is expected, so the first handler
    // must no longer be called beside the second.
    h2->Touch(panel->gameObject());
    Tap();
    EXPECT_EQ(TakeCalls(), Calls{"second self button"});
}

TEST_F(Wiring, UnTouchSilencesEveryEventDragStartedIncluded) {
    Panel(kPlainTable);
    auto* view = button->gameObject()->AddComponent<UIScrollView>();
    (void)view;
    handler->Touch(panel->gameObject());
    // SendMessage goes straight to the components on the object, without the camera, so this
    // exercises the wiring alone.
    button->gameObject()->SendMessage("ScrollViewOnDragStarted", System::Box(true).Get());
    EXPECT_EQ(TakeCalls(), Calls{"ScrollViewOnDragStarted self button true"});
    handler->UnTouch(panel->gameObject());
    button->gameObject()->SendMessage("ScrollViewOnDragStarted", System::Box(true).Get());
    // Adds a press, a release and a click to the drag start above; all of them must be silent now.
    Tap();
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_EQ(button->gameObject()->GetComponent<GUITouch>()->msgHandler(), nullptr) << "the marker stays, empty";
}

TEST_F(Wiring, GlobalModeIgnoresTouchAndUnTouch) {
    Panel(kPlainTable);
    handler->Touch(panel->gameObject());
    // Wired first and then switched, because the marker on the button is what shows that the
    // UnTouch below did nothing.
    GlobalMode(true);
    handler->UnTouch(panel->gameObject());
    EXPECT_EQ(button->gameObject()->GetComponent<GUITouch>()->msgHandler(), handler);
    handler->Touch(other->gameObject());
    EXPECT_EQ(other->gameObject()->GetComponent<GUITouch>()->msgHandler(), handler);
    // Added after the switch and given a collider, so a Touch that still worked would have marked
    // it. The missing GUITouch shows that the call was ignored.
    auto late = Node("late", panel->gameObject());
    late->AddComponent<BoxCollider>();
    handler->Touch(panel->gameObject());
    EXPECT_EQ(late->GetComponent<GUITouch>(), nullptr);
}

TEST_F(Wiring, AnEarlierListenerCallbackStillRunsAndADestroyedHandlerHearsNothing) {
    Panel("{ onClick = recorder('onClick') }");
    int earlier = 0;
    // Set before the wiring, which must add to the callback and not replace it.
    UIEventListener::Get(button->gameObject())->onClick = [&earlier](GameObject*) { ++earlier; };
    handler->Touch(panel->gameObject());
    Tap();
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(TakeCalls(), Calls{"onClick self button"});
    // Destroys the handler while its widgets are still wired. The marker has to lose its pointer
    // now, or the next tap would call a destroyed object. That earlier reaches 2 proves the second
    // tap did land.
    VornicEngine::Object::DestroyImmediate(handler);
    EXPECT_EQ(button->gameObject()->GetComponent<GUITouch>()->msgHandler(), nullptr);
    Tap();
    EXPECT_EQ(earlier, 2);
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(Wiring, AScriptThatDestroysThePanelDuringItsClickEndsCleanly) {
    Panel("{ onClick = function() destroyPanel() end, onPress = recorder('onPress') }");
    handler->Touch(panel->gameObject());
    // Static because lua_pushcfunction takes a plain function pointer, and a lambda converts to
    // one only when it captures nothing.
    static GameObject* s_panel = nullptr;
    s_panel = panel->gameObject();
    LuaDLL::lua_pushcfunction(L, [](lua_State*) -> int {
        VornicEngine::Object::DestroyImmediate(s_panel);
        return 0;
    });
    LuaDLL::lua_setglobal(L, "destroyPanel");
    const int top = LuaDLL::lua_gettop(L);
    // The panel goes away in the middle of the onClick call, while the handler's own code is still
    // running beneath it. The Lua stack must return to its height all the same, and the two
    // presses, which came before the click, stay recorded.
    Tap();
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    EXPECT_EQ(TakeCalls(), (Calls{"onPress self button true", "onPress self button false"}));
}

// A tick that destroys its own handler and then fails: the handler, no longer on any object and
// held by nothing but the engine's graveyard, logs the error after the call (ASan sees no freed
// memory read), and no tick follows.
TEST_F(Wiring, ATickThatDestroysItsHandlerAndFailsIsLoggedAndStops) {
    // The order inside the function is the point: the handler is destroyed first, and the error is
    // raised afterwards, so reporting it falls to a handler that has already left its object.
    Panel("{ tick = function() destroyHandler() error('after') end }");
    static GUIMsgHandler* s_handler = nullptr;
    s_handler = handler;
    LuaDLL::lua_pushcfunction(L, [](lua_State*) -> int {
        VornicEngine::Object::DestroyImmediate(s_handler);
        return 0;
    });
    LuaDLL::lua_setglobal(L, "destroyHandler");
    luaLog.clear();
    const int top = LuaDLL::lua_gettop(L);
    // Three frames would give three failures if the tick went on; one is expected.
    Frames(3);
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    int failures = 0;
    // Destroyed, it names no object.
    for (const auto& line : luaLog) failures += line.find("GUIMsgHandler (none).tick: ") != std::string::npos;
    EXPECT_EQ(failures, 1) << ::testing::PrintToString(luaLog);
    EXPECT_EQ(panel->gameObject()->GetComponent<GUIMsgHandler>(), nullptr);
}

// ---- Registry references -------------------------------------------------------------------------

TEST_F(GUIMsgHandlerTest, TheHandlerReleasesItsReferencesWhenReboundAndDestroyed) {
    // The counts below are compared with this baseline. A bound handler adds two references, one
    // for the table and one for the instance.
    const int before = LiveRefs();
    auto root = Node("panel");
    GUIMsgHandler* h = Handler(root.Get(), "{ tick = recorder('tick') }");
    EXPECT_EQ(LiveRefs(), before + 2);
    EXPECT_NE(h->luaTableRef(), h->luaInstanceRef());

    Bind(h, "{}");
    EXPECT_EQ(LiveRefs(), before + 2) << "rebinding releases the old pair";
    // The mask follows the new table: the first had a tick and this one has none, so the bit must
    // be cleared.
    EXPECT_EQ(h->funcmask() & GUIMsgHandler::FUNCMASK::ONTICK, 0);

    // The same table as both: two references all the same.
    LuaDLL::lua_getglobal(L, "inst");
    // One value serves as table and instance, yet the handler has to take a separate reference for
    // each. With a shared one, releasing the pair would free the same registry slot twice.
    h->SetMsgTable(L, -1, -1);
    // SetMsgTable leaves the value on the stack, so the caller removes it.
    LuaDLL::lua_pop(L, 1);
    EXPECT_NE(h->luaTableRef(), h->luaInstanceRef());
    EXPECT_EQ(LiveRefs(), before + 2);

    // Bound again to the very references it holds: nothing is released under it.
    h->SetMsgTable(h->luaTableRef(), h->luaInstanceRef());
    EXPECT_EQ(LiveRefs(), before + 2);

    VornicEngine::Object::DestroyImmediate(root.Get());
    // Destruction gives back both references and resets the fields to NoRef, so a later release
    // has nothing left to free.
    EXPECT_EQ(LiveRefs(), before);
    EXPECT_EQ(h->luaTableRef(), GUIMsgHandler::NoRef);
    EXPECT_EQ(h->luaInstanceRef(), GUIMsgHandler::NoRef);

    // A copy starts unbound and owns nothing.
    auto original = Node("original");
    Handler(original.Get(), "{}");
    Ref<GameObject> copy = VornicEngine::Object::Instantiate(original.Get());
    EXPECT_EQ(copy->GetComponent<GUIMsgHandler>()->luaTableRef(), GUIMsgHandler::NoRef);
    // Had the copy taken over the reference numbers, destroying it here would release them while
    // the source handler still used them.
    VornicEngine::Object::DestroyImmediate(copy.Get());
    VornicEngine::Object::DestroyImmediate(original.Get());
    EXPECT_EQ(LiveRefs(), before);
}

TEST_F(GUIMsgHandlerTest, AFunctionThatRebindsOrUnwiresItsHandlerDuringTheCallEndsCleanly) {
    Panel("{ onClick = function() rebind() end, onPress = function() untouch() end }");
    // Taken with the first pair already bound, so an exchange of one pair for another must leave
    // the count where it was.
    const int before = LiveRefs();
    handler->Touch(panel->gameObject());
    // Static so that the capture-free callbacks below can reach them. Both hold this test's this,
    // so the Lua functions may be called only while the test is running.
    static std::function<void()> s_rebind, s_untouch;
    s_rebind = [this] { Bind(handler, "{ onClick = recorder('rebound') }"); };
    s_untouch = [this] { handler->UnTouch(panel->gameObject()); };
    LuaDLL::lua_pushcfunction(L, [](lua_State*) -> int {
        s_rebind();
        return 0;
    });
    LuaDLL::lua_setglobal(L, "rebind");
    LuaDLL::lua_pushcfunction(L, [](lua_State*) -> int {
        s_untouch();
        return 0;
    });
    LuaDLL::lua_setglobal(L, "untouch");
    const int top = LuaDLL::lua_gettop(L);
    // The running function swaps the table it was taken from. The old function finishes and
    // records nothing, and the next click already finds the new one.
    handler->OnClickHandle(button->gameObject());  // rebinds inside its own call
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    EXPECT_EQ(LiveRefs(), before) << "the old pair was released, the new one taken";
    handler->OnClickHandle(button->gameObject());
    EXPECT_EQ(TakeCalls(), Calls{"rebound self button"});

    // The widgets are still wired to the handler, so giving it a new table is enough for the tap
    // below.
    Bind(handler, "{ onPress = function() untouch() end, onClick = recorder('onClick') }");
    ScriptedInput::Script s;
    s.Touch(0, TouchPhase::Began, {200, 200}).Next();  // the press unwires the panel
    s.Touch(0, TouchPhase::Ended, {200, 200});
    ScriptedInput::RunScript(s);
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    // The press ran untouch, which is no recorder. The release and the click came after the
    // unwiring, and a click that still got through would be seen here, because onClick does
    // record.
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(GUIMsgHandlerTest, WithoutAVmNothingIsCalledAndNothingReleased) {
    auto root = Node("panel");
    GUIMsgHandler* h = Handler(root.Get(), "{ tick = recorder('tick'), onClick = recorder('onClick') }");
    // Taken away after binding, so the handler holds references and knows of a tick but has no VM
    // to call. The frame, the click and the direct call below must each notice that for
    // themselves.
    LuaInterface::wLua::L = nullptr;
    Frames(1);
    h->OnClickHandle(root.Get());
    EXPECT_FALSE(h->CallLuaBegin(root.Get(), "onClick", true));
    h->SetMsgTable(1, 2);  // no VM: ignored
    // Put back before the checks, which read what the VM recorded.
    LuaInterface::wLua::L = state.get();
    EXPECT_EQ(TakeCalls(), Calls{});
    // A SetMsgTable that had stored its arguments would leave 1 here.
    EXPECT_NE(h->luaTableRef(), 1);
}

}  // namespace
}  // namespace PanelTests
