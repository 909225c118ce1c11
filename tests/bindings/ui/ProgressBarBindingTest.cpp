// Progress bars and sliders from the scripts: clamping to the range, steps with halves to even, Set
// without notification, the change list only once started and active, automatic progress over the
// test clock, the slider's members reached through the bar's class table and its own, and integers
// and numbers a script writes that the bar later uses.
#include <gtest/gtest.h>

#include <string>

#include "ControlBindingFixture.h"
#include "engine/physics/BoxCollider.h"
#include "ui/toolkit/layout/UIProgressBar.h"
#include "ui/toolkit/controls/UISlider.h"
#include "ui/toolkit/controls/UIToggle.h"

namespace BindingTest {
namespace {

// Evaluates small Lua expressions against a bar, some sliders and a toggle, and compares each
// result as text. SetUp publishes them as pb, sl, bare and tg, lets one frame pass so that they
// start, and only then creates fresh, which is still unstarted when a case begins. The change
// lists go in last, with the counter back at zero, so a case counts only the notifications it
// causes itself. UIProgressBar::current is static and outlives a fixture, so both SetUp and
// TearDown reset it.
class ProgressBarBinding : public ControlBindingFixture, public ::testing::WithParamInterface<UICase> {
protected:
    void SetUp() override {
        ControlBindingFixture::SetUp();
        UIProgressBar::current = nullptr;
        bar = Node("bar", panel->gameObject())->AddComponent<UIProgressBar>();
        // The sprite is the script's s; the cast case relies on this widget still being in place
        // after a refused assignment.
        bar->SetforegroundWidget(sprite);
        auto sliderNode = Node("slider", panel->gameObject());
        sliderCollider = sliderNode->AddComponent<VornicEngine::BoxCollider>();
        slider = sliderNode->AddComponent<UISlider>();
        // This slider has no collider on its node, unlike sl, so a pan must leave its value alone.
        auto* bare = Node("bare")->AddComponent<UISlider>();
        auto* toggle = Node("toggle")->AddComponent<UIToggle>();
        SetGlobal("pb", bar);
        SetGlobal("sl", slider);
        SetGlobal("bare", bare);
        SetGlobal("tg", toggle);
        // The list runs while current is set, so cur records what a script sees from inside the
        // notification; reading current after the call would only show nil.
        Delegate("edc", "changes = (changes or 0) + 1 cur = UIProgressBar.get_current() == pb");
        Delegate("eds", "changes = (changes or 0) + 1");
        // This frame has to come before fresh is created. Were fresh there already, the frame
        // would start it and the cases about an unstarted bar would test nothing.
        Frames(1);
        fresh = Node("fresh", panel->gameObject())->AddComponent<UIProgressBar>();
        SetGlobal("fresh", fresh);
        // Attaching the lists after the frame keeps the start of pb out of the count.
        Run("changes = 0 pb:set_onChange({edc}) fresh:set_onChange({eds})");
    }
    void TearDown() override {
        // A case may leave a bar in the static; without this reset the pointer would reach the
        // next test in the process.
        UIProgressBar::current = nullptr;
        ControlBindingFixture::TearDown();
    }
    UIProgressBar* bar = nullptr;
    UIProgressBar* fresh = nullptr;
    UISlider* slider = nullptr;
    VornicEngine::BoxCollider* sliderCollider = nullptr;
};

// Results are joined without separators in many cases, so an expected "10" can mean 1 followed by
// 0. The script log is printed only when the comparison fails.
TEST_P(ProgressBarBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// Five steps make four intervals of 0.25: 0.625 * 4 is 2.5, which goes to the even 2 and gives
// 0.5, while 0.375 * 4 is 1.5 and also goes to 2. 0.125 * 4 is 0.5 and goes to 0. With minimum 2
// above maximum 1 the lower bound is tested first: 0.5 is below 2 and becomes 2, whereas 5 passes
// that test and is cut to 1. Lowering the maximum does not touch the stored value; the next Set
// does the clamping.
INSTANTIATE_TEST_SUITE_P(
    Values, ProgressBarBinding,
    ::testing::Values(
        UICase{
            "ClampedToTheRange",
            "(function() pb:set_value(2) local a = pb:get_value() pb:set_value(-1) return a .. pb:get_value() end)()",
            "10"},
        UICase{"WiderRangeAndNormalisedValue",
               "(function() pb:set_MaxValue(100) pb:set_value(50) return pb:get_value() .. ',' .. "
               "pb:get_normalizedValue() end)()",
               "50,0.5"},
        UICase{"LoweringTheMaximumKeepsTheValueUntilTheNextSet",
               "(function() pb:set_value(0.75) pb:set_MaxValue(0.5) local a = pb:get_value() pb:Set(0.75) "
               "return a .. ',' .. pb:get_value() end)()",
               "0.75,0.5"},
        UICase{"StepsSnapHalvesToEven",
               "(function() pb:set_numberOfSteps(5) local out = {} for _, v in ipairs({0.3, 0.625, 0.375, 0.125}) do "
               "pb:set_value(v) out[#out + 1] = pb:get_value() end return table.concat(out, ',') end)()",
               "0.25,0.5,0.5,0"},
        UICase{"NegativeStepsSnapNothing",
               "(function() pb:set_numberOfSteps(-3) pb:set_value(0.3) frames(1) "
               "return string.format('%.2f', pb:get_value()) end)()",
               "0.30"},
        UICase{"ANumberIsNarrowedToSinglePrecision",
               "(function() pb:set_value(0.1) return string.format('%.17g', pb:get_value()) end)()",
               "0.10000000149011612"},
        UICase{"NaNKeepsTheValue", "(function() pb:set_value(0.25) pb:set_value(0 / 0) return pb:get_value() end)()",
               "0.25"},
        UICase{"MinimumAboveTheMaximum",
               "(function() pb:set_MinValue(2) pb:set_MaxValue(1) pb:set_value(0.5) local a = pb:get_value() "
               "pb:set_value(5) frames(2) return a .. ',' .. pb:get_value() end)()",
               "2,1"},
        UICase{"EmptyRangeHasNoPosition",
               "(function() pb:set_MinValue(0.5) pb:set_MaxValue(0.5) pb:set_value(0.9) frames(1) "
               "return pb:get_value() .. ',' .. pb:get_normalizedValue() end)()",
               "0.5,0"},
        UICase{"NonNumbersAreZero",
               "(function() pb:set_value('x') pb:set_numberOfSteps({}) return pb:get_value() .. "
               "pb:get_numberOfSteps() end)()",
               "00"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Notification, ProgressBarBinding,
    ::testing::Values(
        UICase{"SetWithoutNotifyRunsNothing", "(function() pb:Set(0.5) return changes .. pb:get_value() end)()",
               "00.5"},
        UICase{"SetValueRunsTheListWithCurrent",
               "(function() pb:set_value(0.5) return changes .. tostring(cur) .. tostring(UIProgressBar.get_current()) "
               "end)()",
               "1truenil"},
        UICase{"SameSnappedValueRunsNothing",
               "(function() pb:set_numberOfSteps(3) pb:set_value(0.5) pb:set_value(0.6) return changes end)()", "1"},
        UICase{"AnInactiveBarRunsNothing",
               "(function() pb:get_gameObject():SetActive(false) pb:set_value(0.5) return changes .. pb:get_value() "
               "end)()",
               "00.5"},
        UICase{"ADisabledBarRunsNothing", "(function() pb:set_enabled(false) pb:set_value(0.5) return changes end)()",
               "0"},
        UICase{"BeforeItsStartOnlyTheValueIsStored",
               "(function() fresh:set_value(0.5) local a = changes fresh:Start() local b = changes fresh:Start() "
               "return a .. b .. changes .. fresh:get_value() end)()",
               "0110.5"},
        UICase{"TheEnginesStartAfterAScriptsDoesNothing", "(function() fresh:Start() frames(2) return changes end)()",
               "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The arguments are the flag, the start, the end and the duration in seconds. Fifty frames of a
// two second rise give 0.50, so a test frame lasts about 0.02 s; sixty more pass the end, where
// the value stays at 1. In Lua 1 / 0 is infinity, and any elapsed time divided by it is 0, which
// leaves the bar at its start of 0.25.
INSTANTIATE_TEST_SUITE_P(
    AutoProgress, ProgressBarBinding,
    ::testing::Values(
        UICase{"RisesWithTheClockAndStopsAtTheEnd",
               "(function() pb:AutoProgress(true, 0, 1, 2) local a = pb:get_value() frames(50) "
               "local b = string.format('%.2f', pb:get_value()) frames(60) local c = pb:get_value() frames(5) "
               "return a .. ',' .. b .. ',' .. c .. ',' .. pb:get_value() end)()",
               "0,0.50,1,1"},
        UICase{"ClearingTheFlagStopsTheRise",
               "(function() pb:AutoProgress(true, 0, 1, 2) frames(10) pb:set_autoprogress(false) local a = "
               "pb:get_value() frames(10) return tostring(a == pb:get_value()) .. tostring(a > 0) end)()",
               "truetrue"},
        UICase{"NoTimeOnlySetsTheStart",
               "(function() pb:AutoProgress(false, 0.5, 0.5, 0) frames(3) return pb:get_value() .. "
               "tostring(pb:get_autoprogress()) end)()",
               "0.5false"},
        UICase{"AnInfiniteTimeIsSafe",
               "(function() pb:AutoProgress(true, 0.25, 1, 1 / 0) frames(3) return pb:get_value() end)()", "0.25"}),
    [](const auto& info) { return std::string(info.param.name); });

// Direction 3 subtracts the vertical pan, 0.5 - 0.25 = 0.25, while the unknown direction 7 is
// stored as given and moves nothing. In the cast case gsub's second result is its number of
// replacements, so the 2 says that both setters raised the cast error. A nil inside a change list
// keeps its place: the keys come back as 1 and 3, not 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Members, ProgressBarBinding,
    ::testing::Values(
        UICase{"DirectionOutsideTheEnumeration",
               "(function() pb:set_value(0.5) pb:set_fillDirection(7) pb:OnPan({x = 0.25, y = 0.25}) frames(1) "
               "return pb:get_fillDirection() .. ',' .. pb:get_value() end)()",
               "7,0.5"},
        UICase{"PanAlongTheDirection",
               "(function() pb:set_value(0.5) pb:set_fillDirection(3) pb:OnPan({x = 0, y = 0.25}) return "
               "pb:get_value() end)()",
               "0.25"},
        UICase{"AlphaWithoutWidgetsIsOne",
               "(function() pb:set_foregroundWidget(nil) return pb:get_alpha() .. tostring(pb:get_foregroundWidget()) "
               "end)()",
               "1nil"},
        UICase{"WidgetAndThumbCasts",
               "(function() local e = err(pb.set_foregroundWidget, pb, go) .. err(pb.set_thumb, pb, go) "
               "pb:set_thumb(nil) return select(2, e:gsub('cast is not valid', '')) .. tostring(pb:get_thumb()) .. "
               "tostring(pb:get_foregroundWidget() == s) end)()",
               "2niltrue"},
        UICase{"CurrentTakesASliderNotAToggle",
               "(function() UIProgressBar.set_current(sl) local a = UIProgressBar.get_current() == sl "
               "local e = err(UIProgressBar.set_current, tg) UIProgressBar.set_current(nil) "
               "return tostring(a) .. e:match('cast is not valid') .. tostring(UIProgressBar.get_current()) end)()",
               "truecast is not validnil"},
        UICase{"ChangeListNilAndHoles",
               "(function() pb:set_onChange(nil) local a = #pb:get_onChange() pb:set_onChange({edc, nil, eds, n = 3}) "
               "return a .. keys(pb:get_onChange()) end)()",
               "01,3"},
        UICase{"ChangeListBadEntryKeepsTheOnesBefore",
               "(function() local e = err(pb.set_onChange, pb, {eds, 'x'}) return e:match('cast is not valid') .. "
               "#pb:get_onChange() end)()",
               "cast is not valid1"},
        UICase{"CachedTransformIsItsOwn", "pb:get_cachedTransform() == pb:get_transform()", "true"}),
    [](const auto& info) { return std::string(info.param.name); });

// Inverted is read from the direction, true for 1 and 3, whatever was passed to set_inverted:
// direction 0 is given true and still reads false. The last case calls the bar's OnPan on a slider
// without a collider. A plain bar pans without one, so the unchanged 0.5 shows that the call was
// dispatched to the slider's override.
INSTANTIATE_TEST_SUITE_P(
    Slider, ProgressBarBinding,
    ::testing::Values(
        UICase{"BarMembersReachASlider",
               "(function() sl:set_numberOfSteps(5) sl:set_value(0.3) return sl:get_value() .. sl:get_sliderValue() "
               "end)()",
               "0.250.25"},
        UICase{"InvertedFollowsTheDirection",
               "(function() local out = '' for _, d in ipairs({0, 1, 2, 3}) do sl:set_fillDirection(d) "
               "sl:set_inverted(d == 0) out = out .. tostring(sl:get_inverted()) .. ' ' end return out end)()",
               "false true false true "},
        UICase{"SliderValueSetsLikeValue",
               "(function() sl:set_onChange({eds}) sl:set_sliderValue(0.5) return changes .. sl:get_value() end)()",
               "10.5"},
        UICase{"PanNeedsAnEnabledCollider",
               "(function() sl:set_value(0.5) sl:OnPan({x = 0.25, y = 0}) local a = sl:get_value() "
               "bare:set_value(0.5) bare:OnPan({x = 0.25, y = 0}) return a .. ',' .. bare:get_value() .. "
               "tostring(bare:get_isColliderEnabled()) end)()",
               "0.75,0.5false"},
        UICase{"SliderFunctionsRefuseAPlainBar",
               "err(UISlider.get_sliderValue, pb):match('nullobj call') .. err(UISlider.OnPan, pb, {x = 1, y = 0})"
               ":match('nullobj call')",
               "nullobj callnullobj call"},
        UICase{"TheBarsPanTakesASliderAndRunsItsVersion",
               "(function() bare:set_value(0.5) UIProgressBar.OnPan(bare, {x = 0.25, y = 0}) return bare:get_value() "
               "end)()",
               "0.5"}),
    [](const auto& info) { return std::string(info.param.name); });

// A collider switched off through the engine stops a slider's pan; the slider reports it.
TEST_F(ProgressBarBinding, SliderColliderRule) {
    // Switched off from C++ after the slider has started, so the slider must consult the
    // collider's present state at the time of the pan.
    sliderCollider->Setenabled(false);
    // With the collider on, the same pan would take the value from 0.5 to 0.75, as
    // PanNeedsAnEnabledCollider expects.
    EXPECT_EQ(Eval("(function() sl:set_value(0.5) sl:OnPan({x = 0.25, y = 0}) return "
                   "tostring(sl:get_isColliderEnabled()) .. sl:get_value() end)()"),
              "false0.5");
}

}  // namespace
}  // namespace BindingTest
