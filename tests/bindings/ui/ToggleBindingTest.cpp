// Toggles from the scripts: the value before and after the start, radio groups switching each other
// off with their notifications, a script-set current silencing them, the class-wide list (an
// unstarted toggle counting as on, a replaced list), the change list, the plain fields, and the
// components and objects that follow the current toggle.
#include <gtest/gtest.h>

#include <string>

#include "ControlBindingFixture.h"
#include "ui/toolkit/controls/UIToggle.h"
#include "ui/toolkit/controls/UIToggledComponents.h"
#include "ui/toolkit/controls/UIToggledObjects.h"

namespace BindingTest {
namespace {

// Puts three started toggles, one unstarted toggle and two followers within reach of the scripts
// under short global names. A script changes a toggle, that toggle's change list runs the
// followers and the counting delegate `ed`, and the answer is read back as one string from
// `changes`, `seen` and the getters. UIToggle's list and current toggle are class-wide, so they
// are reset on both sides of a test. GetParam works only in the TEST_P; the plain test at the end
// must not call it.
class ToggleBinding : public ControlBindingFixture, public ::testing::WithParamInterface<UICase> {
protected:
    void SetUp() override {
        ControlBindingFixture::SetUp();
        // Both are statics that outlive a fixture. They are reset before the first toggle is made,
        // or entries left by an earlier test would be searched together with this one's.
        UIToggle::list = {};
        UIToggle::current = nullptr;
        // Group 2 holds one toggle that starts on and one that starts off, so switching `second`
        // on has a partner to switch off. `check` is on in group 0, and the cases expect it to
        // stay on meanwhile.
        first = Toggle("first", 2, true);
        second = Toggle("second", 2, false);
        check = Toggle("check", 0, true);
        on = Node("on");
        off = Node("off");
        onPart = on->AddComponent<UIWidget>();
        offPart = off->AddComponent<UIWidget>();
        // The followers sit on the first toggle's own object. By the time its change list is read
        // at the end of this method, the list holds their callbacks.
        components = first->gameObject()->AddComponent<UIToggledComponents>();
        components->activate.emplace_back(onPart);
        components->deactivate.emplace_back(offPart);
        objects = first->gameObject()->AddComponent<UIToggledObjects>();
        objects->activate.push_back(on);
        objects->deactivate.push_back(off);
        SetGlobal("t1", first);
        SetGlobal("t2", second);
        SetGlobal("cb", check);
        SetGlobal("tc", components);
        SetGlobal("to", objects);
        SetGlobal("on", on.Get());
        SetGlobal("off", off.Get());
        SetGlobal("onPart", onPart);
        SetGlobal("offPart", offPart);
        // `ed` adds the name and value of the toggle that is current during the call, such as
        // `firstfalse `, so `seen` shows the order of the notifications and `changes` their
        // number.
        Delegate(
            "ed",
            "changes = (changes or 0) + 1 seen = (seen or '') .. UIToggle.get_current():get_gameObject():get_name()"
            " .. tostring(UIToggle.get_current():get_value()) .. ' '");
        // The toggles made so far get their start here. `gone` and `fresh` are made afterwards, so
        // a test still finds `fresh` unstarted; making it before this frame would spoil the cases
        // about an unstarted toggle.
        Frames(1);
        auto* gone = Toggle("gone", 5, false);
        SetGlobal("gone", gone);
        // The script keeps a handle to a destroyed toggle, the only one put in group 5. The cases
        // use it as a dead list entry, and group 5 as a group without members.
        VornicEngine::Object::DestroyImmediate(gone);
        fresh = Toggle("fresh", 3, false);
        SetGlobal("fresh", fresh);
        // The first toggle keeps its followers' callbacks and gets the counting one after them.
        Run("changes = 0 seen = '' for _, t in ipairs({t2, cb, fresh}) do t:set_onChange({ed}) end "
            "local l = t1:get_onChange() l[#l + 1] = ed t1:set_onChange(l)");
    }
    void TearDown() override {
        // Reset before the base fixture tears down, so the statics carry no entry of this test
        // into the next one.
        UIToggle::list = {};
        UIToggle::current = nullptr;
        ControlBindingFixture::TearDown();
    }
    UIToggle* Toggle(const char* name, int32_t group, bool startsActive) {
        auto* t = Node(name)->AddComponent<UIToggle>();
        // Group and starting state are written straight after the component is added, before a
        // frame can run its start.
        t->group = group;
        t->startsActive = startsActive;
        return t;
    }
    UIToggle* first = nullptr;
    UIToggle* second = nullptr;
    UIToggle* check = nullptr;
    // In group 3 and made with startsActive false. It still counts as on until it starts, and its
    // start notifies once.
    UIToggle* fresh = nullptr;
    Ref<VornicEngine::GameObject> on;
    Ref<VornicEngine::GameObject> off;
    UIWidget* onPart = nullptr;
    UIWidget* offPart = nullptr;
    UIToggledComponents* components = nullptr;
    UIToggledObjects* objects = nullptr;
};

// Googletest builds a new fixture for each case, so `changes` is 0 and `seen` is empty when the
// expression runs.
TEST_P(ToggleBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// t1:set_value(false) leaves the grouped t1 on without a call, then t1:Set(false, true) turns it
// off with one, hence truefalse1. When t2 goes on, t1 is switched off and reports before t2 does,
// so `seen` has firstfalse ahead of secondtrue. Only listed toggles are switched: with {t2, nil,
// cb} t1 stays on. The method form t1:GetActiveToggle(5) passes t1 as the group, and the answer is
// cb, the toggle of group 0, so the 5 has no effect.
INSTANTIATE_TEST_SUITE_P(
    Groups, ToggleBinding,
    ::testing::Values(
        UICase{"BeforeTheStartOnlyStartsActive",
               "(function() fresh:set_value(true) return tostring(fresh:get_value()) .. "
               "tostring(fresh:get_startsActive()) .. changes end)()",
               "truetrue0"},
        UICase{"AGroupedToggleIsKeptOn",
               "(function() t1:set_value(false) local a = tostring(t1:get_value()) t1:Set(false, true) "
               "return a .. tostring(t1:get_value()) .. changes end)()",
               "truefalse1"},
        UICase{"OptionCanBeNoneLetsItGoOff",
               "(function() t1:set_optionCanBeNone(true) t1:set_isChecked(false) return tostring(t1:get_isChecked()) "
               "end)()",
               "false"},
        UICase{"SwitchingOnePutsTheOtherOffWithNotifications",
               "(function() t2:set_value(true) return tostring(t1:get_value()) .. tostring(t2:get_value()) .. "
               "tostring(cb:get_value()) .. ' ' .. seen end)()",
               "falsetruetrue firstfalse secondtrue "},
        UICase{"SetWithoutNotifyReportsOnlyTheOthersSwitchedOff",
               "(function() t2:Set(true) return tostring(t2:get_value()) .. tostring(t1:get_value()) .. ' ' .. seen "
               "end)()",
               "truefalse firstfalse "},
        UICase{"AScriptSetCurrentSilencesThem",
               "(function() UIToggle.set_current(cb) t2:set_value(true) UIToggle.set_current(nil) "
               "return tostring(t2:get_value()) .. changes end)()",
               "true0"},
        UICase{
            "ActiveToggleOfAGroup",
            "(function() return tostring(UIToggle.GetActiveToggle(2) == t1) .. tostring(UIToggle.GetActiveToggle(5)) "
            "end)()",
            "truenil"},
        UICase{"ActiveToggleInMethodFormReadsTheReceiverAsGroup",
               "(function() return tostring(t1:GetActiveToggle(5) == cb) end)()", "true"},
        UICase{"AnUnstartedToggleCountsAsOn", "UIToggle.GetActiveToggle(3) == fresh", "true"},
        UICase{"AnEmptyListFindsNone",
               "(function() UIToggle.set_list({}) return #UIToggle.get_list() .. tostring(UIToggle.GetActiveToggle(2)) "
               "end)()",
               "0nil"},
        UICase{"AReplacedListLeavesOutTheUnlisted",
               "(function() UIToggle.set_list({t2, nil, cb}) t2:set_value(true) "
               "return keys(UIToggle.get_list()) .. tostring(t1:get_value()) end)()",
               "1,3true"},
        UICase{"ADestroyedListEntryIsAHole",
               "(function() UIToggle.set_list({t1, gone, t2}) return keys(UIToggle.get_list()) .. "
               "tostring(UIToggle.GetActiveToggle(2) == t1) end)()",
               "1,3true"},
        UICase{"ABadListEntryKeepsTheOnesBefore",
               "(function() local e = err(UIToggle.set_list, {t1, 5, t2}) local l = UIToggle.get_list() "
               "return e:match('cast is not valid') .. #l .. tostring(l[1] == t1) end)()",
               "cast is not valid1true"},
        UICase{"TheListHoldsTheEnabledToggles", "#UIToggle.get_list()", "4"},
        UICase{"StartTwiceDoesNothing",
               "(function() fresh:Start() local a = changes fresh:Start() frames(1) return a .. changes end)()", "11"}),
    [](const auto& info) { return std::string(info.param.name); });

// ObjectFieldCasts joins four error texts and takes gsub's second result, the number of
// replacements, so 4 means that all four setters raised the cast error; the target set before them
// is still in place. In ChangeListNilAndHoles a nil list reads back with length 0, and three
// places with nil in the middle give the keys 1 and 3, hence 01,3. The number 1 given to
// set_instantTween reads back as true.
INSTANTIATE_TEST_SUITE_P(
    Fields, ToggleBinding,
    ::testing::Values(
        UICase{"PlainFieldsChangeNothingShown",
               "(function() t1:set_disableToggle(true) t1:set_group(9) t1:set_instantTween(1) "
               "return tostring(t1:get_disableToggle()) .. t1:get_group() .. tostring(t1:get_instantTween()) .. "
               "tostring(t1:get_value()) end)()",
               "true9truetrue"},
        UICase{"NilObjectsStoreNull",
               "(function() t1:set_activeSprite(nil) t1:set_toggleTarget(nil) t1:set_tween(nil) "
               "return tostring(t1:get_activeSprite()) .. tostring(t1:get_toggleTarget()) .. tostring(t1:get_tween()) "
               "end)()",
               "nilnilnil"},
        UICase{"ObjectFieldCasts",
               "(function() t1:set_toggleTarget(on) local e = err(t1.set_activeSprite, t1, on) .. "
               "err(t1.set_toggleTarget, t1, onPart) .. err(t1.set_tween, t1, onPart) .. "
               "err(UIToggle.set_current, onPart) return select(2, e:gsub('cast is not valid', '')) .. "
               "tostring(t1:get_toggleTarget() == on) end)()",
               "4true"},
        UICase{"ToggleTargetFollowsTheState",
               "(function() t2:set_toggleTarget(on) t2:set_value(true) local a = tostring(on:get_activeSelf()) "
               "t2:Set(false, true) return a .. tostring(on:get_activeSelf()) end)()",
               "truefalse"},
        UICase{"ChangeListNilAndHoles",
               "(function() t1:set_onChange(nil) local a = #t1:get_onChange() t1:set_onChange({ed, nil, ed, n = 3}) "
               "return a .. keys(t1:get_onChange()) end)()",
               "01,3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The followers take their state from the class-wide current toggle, so most cases set it by hand,
// call Toggle and clear it. Without one, disabled components return quietly and enabled ones fail,
// while the objects fail even when disabled. The last case sets nothing by hand: t2 going on
// switches t1 off, and t1's change list runs both followers, which disables `onPart` and
// deactivates `on`.
INSTANTIATE_TEST_SUITE_P(
    Followers, ToggleBinding,
    ::testing::Values(
        UICase{"ComponentsFollowAnOnToggle",
               "(function() UIToggle.set_current(t1) tc:Toggle() UIToggle.set_current(nil) "
               "return tostring(onPart:get_enabled()) .. tostring(offPart:get_enabled()) end)()",
               "truefalse"},
        UICase{"ComponentsFollowAnOffToggle",
               "(function() t2:Set(false, false) UIToggle.set_current(t2) tc:Toggle() UIToggle.set_current(nil) "
               "return tostring(onPart:get_enabled()) .. tostring(offPart:get_enabled()) end)()",
               "falsetrue"},
        UICase{"ObjectsFollowTheCurrentToggle",
               "(function() UIToggle.set_current(t2) to:Toggle() UIToggle.set_current(nil) "
               "return tostring(on:get_activeSelf()) .. tostring(off:get_activeSelf()) end)()",
               "falsetrue"},
        UICase{"ObjectsNeedACurrentToggle",
               "(function() to:set_enabled(false) return err(to.Toggle, to):match('no current toggle') end)()",
               "no current toggle"},
        UICase{"DisabledComponentsDoNothingWithoutACurrentToggle",
               "(function() tc:set_enabled(false) return err(tc.Toggle, tc) end)()", "no error"},
        UICase{"ComponentsFailWithoutACurrentToggle", "err(tc.Toggle, tc):match('no current toggle')",
               "no current toggle"},
        UICase{"TheChangeListDrivesThem",
               "(function() t2:set_value(true) return tostring(onPart:get_enabled()) .. tostring(on:get_activeSelf()) "
               "end)()",
               "falsefalse"}),
    [](const auto& info) { return std::string(info.param.name); });

// Callbacks re-enter: one empties the class-wide list while the group is being switched, another
// destroys its toggle while the toggle reports; both changes complete.
TEST_F(ToggleBinding, CallbacksThatEmptyTheListOrDestroyTheirToggle) {
    Delegate("clear", "UIToggle.set_list({}) cleared = (cleared or 0) + 1");
    Delegate("kill", "package.loaded['VornicEngine.Object'].DestroyImmediate(t2:get_gameObject())");
    // Switching t2 on first turns t1 off, whose callback empties the list in the middle of the
    // switching; then t2 reports and its callback destroys its own object. Both happen inside this
    // one call.
    Run("t1:set_onChange({clear}) t2:set_onChange({kill}) t2:set_value(true)");
    EXPECT_EQ(Eval("cleared"), "1");
    EXPECT_FALSE(first->value()) << "the other toggle was switched off before the list went";
    // The toggle of group 0 kept its state, and the emptied list was not filled again by the rest
    // of the switch.
    EXPECT_EQ(Eval("tostring(cb:get_value()) .. #UIToggle.get_list()"), "true0");
    // The script still holds its handle to t2, but a getter called on it is refused because the
    // toggle behind it is gone.
    EXPECT_EQ(Eval("err(t2.get_value, t2):match('nullobj call')"), "nullobj call");
    // Two more frames run with the toggle destroyed and the list empty, so that a late update
    // touching either would show up within this test.
    Frames(2);
}

}  // namespace
}  // namespace BindingTest
