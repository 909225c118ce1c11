// Motions, clips and events through the bindings: constructors, the clip as a motion, bounds from
// nil, event lists as new tables, curves set and removed by a type object, sampling needing an
// object, and the event's fields with an engine-object argument.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/animation/AnimationClip.h"
#include "engine/math/AnimationCurve.h"
#include "engine/animation/AnimatorClipInfo.h"
#include "engine/core/GameObject.h"

namespace BindingTest {
namespace {

using namespace VornicEngine;

struct ClipCase {
    // Becomes the suffix of the test's name through the generator at the end of the table, so it
    // must be unique there and made of letters, digits and underscores.
    const char* name;
    // One Lua expression. A case that needs statements wraps them in a function called on the
    // spot, so the whole still yields one value.
    const char* expression;
    // The answer as text. Parts joined in Lua run together without separators: NewClip's 0600 is
    // length 0, frame rate 60 and 0 events.
    const char* expected;
};

// Serves both the table cases and the plain TEST_F cases below. The plain ones carry no parameter,
// so they must not call GetParam().
class AnimationClipBinding : public BindingFixture, public ::testing::WithParamInterface<ClipCase> {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        // The length of 1.5 seconds is what ClipIsAMotion reads back as the average duration; a
        // bare motion answers 0 there.
        clip = MakeRef<AnimationClip>("swing", 1.5f);
        SetGlobal("swing", clip.Get());
        curve = MakeRef<AnimationCurve>();
        SetGlobal("curve", curve.Get());
        go = MakeRef<GameObject>("bat");
        SetGlobal("bat", go.Get());
        // err drops pcall's success flag and passes on what follows it: the error message after a
        // failure, or the function's own results if it succeeds. Cases cut the message with sub(1,
        // 12) because "nullobj call" is 12 characters long.
        Run("function err(f, ...) return select(2, pcall(f, ...)) end");
    }
    // The scripts get plain pointers to these three objects; the references here hold them for the
    // length of a test.
    Ref<AnimationClip> clip;
    Ref<AnimationCurve> curve;
    Ref<GameObject> go;
};

TEST_P(AnimationClipBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// Some answers need working out. EventFields gives 0.5, then 0 because the text 'x' is read as
// integer 0, then s, 2, 1, true and nil. EventsReplacedAndRefused shows that one event listed
// twice counts as two, and that a list with a wrong element is refused whole, leaving those two in
// place. BoundsNilIsZero joins size 2 before and 0 after nil. Where pcall stands inside tostring,
// its error message is ignored and the flag alone is printed.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationClipBinding,
    ::testing::Values(
        ClipCase{"BareMotion",
                 "(function() local m = Motion.Motion() return m:get_averageDuration() .. tostring(m:get_isLooping()) "
                 ".. tostring(m:get_legacy()) .. m:get_averageSpeed().x end)()",
                 "0falsefalse0"},
        ClipCase{
            "ClipIsAMotion",
            "(function() swing:set_wrapMode(2) return swing:get_averageDuration() .. tostring(swing:get_isLooping()) "
            ".. tostring(swing:get_legacy()) .. tostring(swing:get_humanMotion()) end)()",
            "1.5truetruefalse"},
        ClipCase{"MotionIsNoClip", "err(AnimationClip.get_length, Motion.Motion()):sub(1, 12)", "nullobj call"},
        ClipCase{"NewClip",
                 "(function() local c = AnimationClip.AnimationClip() return c:get_length() .. c:get_frameRate() .. "
                 "#c:get_events() end)()",
                 "0600"},
        ClipCase{"FrameRateNarrowed",
                 "(function() swing:set_frameRate(0.1) return string.format('%.17g', swing:get_frameRate()) end)()",
                 "0.10000000149011612"},
        ClipCase{
            "BoundsNilIsZero",
            "(function() local b = swing:get_localBounds() b:set_size({x = 2, y = 2, z = 2}) swing:set_localBounds(b) "
            "local a = swing:get_localBounds():get_size().x swing:set_localBounds(nil) "
            "return a .. swing:get_localBounds():get_size().x end)()",
            "20"},
        ClipCase{"EventsAsNewTables",
                 "(function() local e = AnimationEvent.AnimationEvent() e:set_functionName('Hit') swing:AddEvent(e) "
                 "local t = swing:get_events() local u = swing:get_events() "
                 "return #t .. tostring(rawequal(t, u)) .. tostring(t[1] == e) .. t[1]:get_functionName() end)()",
                 "1falsetrueHit"},
        ClipCase{
            "EventsReplacedAndRefused",
            "(function() local e = AnimationEvent.AnimationEvent() swing:set_events({e, e}) local n = "
            "#swing:get_events() local ok = pcall(swing.set_events, swing, {e, bat}) local ok2 = "
            "pcall(swing.AddEvent, swing, nil) return n .. tostring(ok) .. tostring(ok2) .. #swing:get_events() end)()",
            "2falsefalse2"},
        ClipCase{
            "SampleNeedsAnObject",
            "(function() swing:SampleAnimation(bat, 0.5) return tostring(pcall(swing.SampleAnimation, swing, nil, 1)) "
            "end)()",
            "false"},
        ClipCase{"CurvesByTypeObject",
                 "(function() local t = Type.GetType('VornicEngine.Transform') swing:SetCurve('arm', t, 'x', curve) "
                 "swing:SetCurve('arm', nil, 'y', curve) swing:SetCurve('arm', t, 'x', nil) "
                 "swing:EnsureQuaternionContinuity() local ok = pcall(swing.SetCurve, swing, 'a', curve, 'x', curve) "
                 "return tostring(ok) end)()",
                 "false"},
        ClipCase{
            "EventFields",
            "(function() local e = AnimationEvent.AnimationEvent() e:set_floatParameter(0.5) e:set_intParameter('x') "
            "e:set_stringParameter('s') e:set_time(2) e:set_messageOptions(1) e:set_objectReferenceParameter(bat) "
            "return e:get_floatParameter() .. e:get_intParameter() .. e:get_stringParameter() .. e:get_time() .. "
            "e:get_messageOptions() .. tostring(e:get_objectReferenceParameter() == bat) .. "
            "tostring(e:get_animationState()) end)()",
            "0.50s21truenil"},
        ClipCase{"EventObjectOfAnotherKind",
                 "(function() local e = AnimationEvent.AnimationEvent() return "
                 "tostring(pcall(e.set_objectReferenceParameter, "
                 "e, curve)) end)()",
                 "false"}),
    [](const auto& info) { return info.param.name; });

TEST_F(AnimationClipBinding, CurvesAreRecordedByPathTypeAndProperty) {
    // Path, type and property together identify a curve. The third call repeats the first call's
    // three, so it replaces that curve: three calls leave two entries.
    Run("local t = Type.GetType('VornicEngine.Transform') swing:SetCurve('arm', t, 'x', curve) "
        "swing:SetCurve('arm', nil, 'y', curve) swing:SetCurve('arm', t, 'x', curve)");
    // An assertion that stops the test, because the next lines index both entries.
    ASSERT_EQ(clip->curves().size(), 2u);
    // A nil type is recorded as empty text. This curve comes first although it was set after the
    // first 'x' curve, so the list is not in order of first setting.
    EXPECT_EQ(clip->curves()[0].type, "");
    EXPECT_EQ(clip->curves()[1].type, "VornicEngine.Transform");
    Run("swing:ClearCurves()");
    EXPECT_TRUE(clip->curves().empty());
    EXPECT_EQ(clip->sampleCount(), 0);
}

// A clip info is a value: its clip (nil once destroyed) and weight, with no setters.
TEST_F(AnimationClipBinding, ClipInfoValue) {
    // Boxed by hand, so the value's binding is tested without an animator to produce it. The
    // weight 0.25 is exact in single precision and prints without extra digits.
    SetGlobal("info", System::Box(AnimatorClipInfo{clip, 0.25f}).Get());
    // set_weight is looked up here, not called, so a function that does not exist shows as nil
    // instead of raising an error.
    EXPECT_EQ(Eval("tostring(info:get_clip() == swing) .. info:get_weight() .. tostring(AnimatorClipInfo.set_weight)"),
              "true0.25nil");
    // A clip is an engine object but no clip info, so the getter refuses it as self.
    EXPECT_EQ(Eval("tostring(pcall(AnimatorClipInfo.get_weight, swing))"), "false");
    // The fixture's reference still points at the clip, so the nil that follows comes from the
    // destruction itself and not from a dropped reference.
    Object::DestroyImmediate(clip.Get());
    EXPECT_EQ(Eval("tostring(info:get_clip())"), "nil");
}

}  // namespace
}  // namespace BindingTest
