// The tweens from the scripts: the tween base's settings and playing, the finish callback as a
// registry reference the tween owns (counted), the kinds' starters (instant ends, reuse, refusals),
// the driven values, and the inherited lookup down to the engine's behaviour.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "UIBindingFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/core/Object.h"
#include "support/LogCapture.h"
#include "ui/toolkit/widgets/SpringPosition.h"
#include "ui/toolkit/tweens/TweenAlpha.h"
#include "ui/toolkit/tweens/TweenRotation360.h"
#include "ui/toolkit/tweens/TweenScale.h"

namespace BindingTest {
namespace {

using VornicEngine::Object;

// Provides a free-standing alpha tween `tw`, a few other tweens and the objects that the starters
// act on: a camera, a sprite's object, an audio source and a goal transform. Scripts configure and
// start tweens, Frames lets them run, and the function `record` notes each finish callback in
// `calls`. A registered callback is held as a registry reference owned by the tween, so the tests
// compare LiveRefs before and after to see whether it was taken, replaced or released.
class TweenBinding : public UIBindingFixture {
protected:
    void SetUp() override {
        UIBindingFixture::SetUp();
        alpha = Node("faded")->AddComponent<TweenAlpha>();
        SetGlobal("tw", alpha);
        SetGlobal("r360", Node("spun")->AddComponent<TweenRotation360>());
        SetGlobal("sc", Node("scaled")->AddComponent<TweenScale>());
        auto camGo = Node("camera");
        camGo->AddComponent<VornicEngine::Camera>();
        SetGlobal("camGo", camGo.Get());
        // The starters for alpha and colour take the game object, while those for width and height
        // take the widget `s` itself and refuse this object.
        SetGlobal("sgo", sprite->gameObject());
        auto audioGo = Node("audio");
        source = audioGo->AddComponent<VornicEngine::AudioSource>();
        // The volume tween's test expects the source to be playing after the start, so the source
        // needs a clip.
        source->Setclip(MakeRef<VornicEngine::AudioClip>("clip", 1000, 1, 1000));
        // Starts silent, so the 0.8 read at the end of the volume test can only have come from the
        // tween.
        source->Setvolume(0.0f);
        SetGlobal("audioGo", audioGo.Get());
        SetGlobal("target", Node("goal")->transform());
        // Made global because the expressions call Vector3.New without requiring the module
        // themselves.
        Run("Vector3 = require 'Types.Vector3'");
        // select('#', ...) also counts nil arguments, and the extra parentheses cut the list to
        // one value. A call with a single nil is therefore noted as 1:nil and a call without
        // arguments as 0:nil.
        Run("calls = {} function record(...) calls[#calls + 1] = select('#', ...) .. ':' .. tostring((...)) end");
        // The tween's first update in its life only marks it; later ones move it.
        Frames(1);
    }

    // Live registry references: integer keys whose value is no free-list link.
    int LiveRefs() {
        // Counts by walking the whole registry, which may hold references of other owners too. The
        // number means something only as a difference, so the tests take a base count first.
        int n = 0;
        // A nil key makes lua_next begin with the first entry of the table.
        LuaDLL::lua_pushnil(L);
        while (LuaDLL::lua_next(L, LuaInterface::LUA_REGISTRYINDEX)) {
            // A released slot holds a number that links it to the next free slot, so number values
            // are left out. lua_type only inspects the key; converting it to a string in place
            // would confuse the walk.
            if (LuaDLL::lua_type(L, -2) == LuaInterface::LuaTypes::LUA_TNUMBER &&
                LuaDLL::lua_type(L, -1) != LuaInterface::LuaTypes::LUA_TNUMBER) {
                ++n;
            }
            // Removes the value and leaves the key, which the next lua_next call needs to go on
            // from.
            LuaDLL::lua_pop(L, 1);
        }
        return n;
    }

    // The C++ side of the script's `tw`. It must not be used after a test has destroyed the tween.
    TweenAlpha* alpha = nullptr;
    VornicEngine::AudioSource* source = nullptr;
};

// One script expression and what it gives, on the fixture's objects.
class TweenAnswer : public TweenBinding, public ::testing::WithParamInterface<UICase> {};

// An expression that fails to run cannot match its expected text, so script errors surface here as
// mismatches, together with the log.
TEST_P(TweenAnswer, Gives) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// The first case gathers one value from three levels: false from the rotation tween, 1 from the
// tween base and true from the behaviour. The others call functions through a class table with a
// chosen self. What counts is the object's type: TweenRotation.get_from accepts the full-turn kind
// derived from it, while a sibling kind, a game object or nil is refused as a null self.
INSTANTIATE_TEST_SUITE_P(
    Lookup, TweenAnswer,
    ::testing::Values(
        // A full-turn rotation tween reaches the rotation tween's, the tween base's and the behaviour's functions.
        UICase{"OwnKindThenBaseThenBehaviour",
               "tostring(r360:get_quaternionLerp()) .. r360:get_duration() .. tostring(r360:get_enabled())",
               "false1true"},
        UICase{"NothingOfItsOwn", "next(TweenRotation360_) == nil or next(TweenRotation360_):sub(1, 2) == '__'",
               "true"},
        UICase{"RotationFunctionTakesTheFullTurnKind", "err(TweenRotation.get_from, r360)", "no error"},
        UICase{"SiblingKindIsNoSelf", "err(TweenPosition.get_value, sc):match('nullobj call')", "nullobj call"},
        UICase{"WidthOnAHeightTween", "err(TweenWidth.get_width, TweenHeight.Begin(s, 1, 20)):match('nullobj call')",
               "nullobj call"},
        UICase{"AlphaEndsOnAColourTween",
               "err(TweenAlpha.get_from, TweenColor.Begin(sgo, 1, nil)):match('nullobj call')", "nullobj call"},
        UICase{"NilSelf", "err(UITweener.PlayForward, nil):match('nullobj call')", "nullobj call"},
        UICase{"CallbackOnAnObject", "err(UITweener.AddLuaCallBack, go, print):match('nullobj call')", "nullobj call"},
        UICase{"SpringOnATween", "err(SpringPosition.get_target, tw):match('nullobj call')", "nullobj call"}),
    [](const auto& info) { return std::string(info.param.name); });

// Speed is held between 0 and 1000 and the factor between 0 and 1. With duration 0 the speed reads
// 1000 even though 3 was set before. Play ignores its argument and runs forward; PlayEx obeys it,
// so false gives direction -1. In the last case the tween runs from 0 to 1, a sample at 0.25 sets
// the sprite's alpha to 0.25, and without the finish flag the tween stays enabled.
INSTANTIATE_TEST_SUITE_P(
    Base, TweenAnswer,
    ::testing::Values(
        UICase{"SpeedClampedBelow", "(function() tw:set_amountPerDelta(-5) return tw:get_amountPerDelta() end)()", "0"},
        UICase{"SpeedClampedAbove", "(function() tw:set_amountPerDelta(5000) return tw:get_amountPerDelta() end)()",
               "1000"},
        UICase{"SpeedOfDurationZero",
               "(function() tw:set_amountPerDelta(3) tw:set_duration(0) return tw:get_amountPerDelta() end)()", "1000"},
        UICase{"FactorClamped",
               "(function() tw:set_tweenFactor(2) local a = tw:get_tweenFactor() tw:set_tweenFactor(-1) "
               "return a .. ',' .. tw:get_tweenFactor() end)()",
               "1,0"},
        UICase{"DirectionNeverToggle",
               "(function() tw:PlayReverse() local a = tw:get_direction() tw:PlayForward() "
               "return a .. ',' .. tw:get_direction() end)()",
               "-1,1"},
        UICase{"PlayReadsNoArgument", "(function() tw:Play(false) return tw:get_direction() end)()", "1"},
        UICase{"PlayExBackwards", "(function() tw:PlayEx(false) return tw:get_direction() end)()", "-1"},
        UICase{"CodesStoredUnchecked",
               "(function() tw:set_method(42) tw:set_style(-3) return tw:get_method() .. ',' .. tw:get_style() end)()",
               "42,-3"},
        UICase{"CurveRemoved",
               "(function() local had = tw:get_animationCurve() ~= nil tw:set_animationCurve(nil) "
               "return tostring(had) .. tostring(tw:get_animationCurve()) end)()",
               "truenil"},
        UICase{"CurveRefusesAnObject",
               "(function() local e = err(tw.set_animationCurve, tw, go) "
               "return e:match('cast is not valid') .. tostring(tw:get_animationCurve() ~= nil) end)()",
               "cast is not validtrue"},
        UICase{"SampleWithoutFlagIsNotFinished",
               "(function() local t = TweenAlpha.Begin(sgo, 1, 1) t:set_from(0) t:Sample(0.25) "
               "return s:get_alpha() .. tostring(t:get_enabled()) end)()",
               "0.25true"}),
    [](const auto& info) { return std::string(info.param.name); });

// Starters: duration 0 or less takes the end value at once and leaves the tween disabled.
INSTANTIATE_TEST_SUITE_P(
    InstantStarts, TweenAnswer,
    ::testing::Values(
        UICase{"Alpha",
               "(function() local t = TweenAlpha.Begin(sgo, 0, 0.5) return s:get_alpha() .. "
               "tostring(t:get_enabled()) end)()",
               "0.5false"},
        UICase{"ColourToNilIsTransparentBlack",
               "(function() local t = TweenColor.Begin(sgo, -1, nil) local c = s:get_color() "
               "return c.r + c.g + c.b + c.a .. tostring(t:get_enabled()) end)()",
               "0false"},
        UICase{"FieldOfView",
               "(function() local t = TweenFOV.Begin(camGo, 0, 30) return t:get_fov() .. "
               "tostring(t:get_enabled()) end)()",
               "30false"},
        UICase{"OrthoSize",
               "(function() local t = TweenOrthoSize.Begin(camGo, 0, 7) return t:get_orthoSize() .. "
               "tostring(t:get_enabled()) end)()",
               "7false"},
        UICase{"HeightOfASprite",
               "(function() local t = TweenHeight.Begin(s, 0, 40) return s:get_height() .. "
               "tostring(t:get_enabled()) end)()",
               "40false"},
        UICase{"WidthOfASprite",
               "(function() local t = TweenWidth.Begin(s, -2, 60) return s:get_width() .. "
               "tostring(t:get_enabled()) end)()",
               "60false"},
        UICase{"Position",
               "(function() local t = TweenPosition.Begin(go, 0, Vector3.New(1, 2, 3)) local p = t:get_value() "
               "return p.x .. p.y .. p.z .. tostring(t:get_enabled()) end)()",
               "123false"},
        UICase{"PositionInWorldSpace",
               "(function() local t = TweenPosition.Begin_2(go, 0, Vector3.New(4, 5, 6), true) local p = "
               "tr:get_position() return p.x .. p.y .. p.z .. tostring(t:get_worldSpace()) end)()",
               "456true"},
        UICase{"NotANumberDuration",
               "(function() local t = TweenScale.Begin(go, 0/0, Vector3.New(2, 2, 2)) "
               "return t:get_value().x .. tostring(t:get_enabled()) end)()",
               "2false"},
        UICase{"TransformWithoutTarget",
               "(function() local t = TweenTransform.BeginEx(go, 0, nil, nil) return tostring(t:get_enabled()) end)()",
               "false"},
        // A nil rotation is the all-zero rotation; the transform takes it as the identity.
        UICase{"NilRotation",
               "(function() local t = TweenRotation.Begin(go, 0, nil) local q = t:get_value() "
               "return q.x .. q.y .. q.z .. q.w .. tostring(t:get_enabled()) end)()",
               "0001false"},
        UICase{"SetRotationNil",
               "(function() local t = TweenRotation.Begin(go, 1, nil) t:set_rotation(nil) local q = t:get_rotation() "
               "return q.x .. q.y .. q.z .. q.w end)()",
               "0001"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every starter fails with the two-result error on a missing object.
INSTANTIATE_TEST_SUITE_P(
    NilObject, TweenAnswer,
    ::testing::Values(
        UICase{"Alpha", "err(TweenAlpha.Begin, nil, 1, 0):match('Object reference')", "Object reference"},
        UICase{"Colour", "err(TweenColor.Begin, nil, 1, nil):match('Object reference')", "Object reference"},
        UICase{"Volume", "err(TweenVolume.Begin, nil, 1, 1):match('Object reference')", "Object reference"},
        UICase{"FieldOfView", "err(TweenFOV.Begin, nil, 1, 1):match('Object reference')", "Object reference"},
        UICase{"OrthoSize", "err(TweenOrthoSize.Begin, nil, 1, 1):match('Object reference')", "Object reference"},
        UICase{"Height", "err(TweenHeight.Begin, nil, 1, 1):match('Object reference')", "Object reference"},
        UICase{"Width", "err(TweenWidth.Begin):match('Object reference')", "Object reference"},
        UICase{"Position", "err(TweenPosition.Begin, nil, 1, Vector3.New(0, 0, 0)):match('Object reference')",
               "Object reference"},
        // A nil position cannot be indexed: the vector read fails first.
        UICase{"PositionInSpace", "err(TweenPosition.Begin_2, nil, 1, nil, true):match('attempt to index')",
               "attempt to index"},
        UICase{"Rotation", "err(TweenRotation.Begin, nil, 1, nil):match('Object reference')", "Object reference"},
        UICase{"Scale", "err(TweenScale.Begin, nil, 1, nil):match('attempt to index')", "attempt to index"},
        UICase{"Transform", "err(TweenTransform.Begin, nil, 1, target):match('Object reference')", "Object reference"},
        UICase{"TransformEx", "err(TweenTransform.BeginEx, nil, 1, nil, target):match('Object reference')",
               "Object reference"},
        UICase{"Spring", "err(SpringPosition.Begin, nil, Vector3.New(0, 0, 0), 5):match('Object reference')",
               "Object reference"}),
    [](const auto& info) { return std::string(info.param.name); });

// A refusal can leave something behind. Without a camera, the field-of-view start fails but the
// tween it added is found enabled on the object. Setting a width without a widget fails and leaves
// the `from` value at 100. A volume start on an object without a source fails for 0.8, but for 0
// it returns a disabled tween that has no source.
INSTANTIATE_TEST_SUITE_P(
    Refusals, TweenAnswer,
    ::testing::Values(
        UICase{"HeightRefusesTheSpritesObject", "err(TweenHeight.Begin, sgo, 0, 40):match('cast is not valid')",
               "cast is not valid"},
        UICase{"FieldOfViewRefusesAWidget", "err(TweenFOV.Begin, s, 1, 30):match('cast is not valid')",
               "cast is not valid"},
        // Without a camera the tween is still added, reset and enabled; the start fails where it reads the camera.
        UICase{"FieldOfViewWithoutCamera",
               "err(TweenFOV.Begin, go, 0, 30):match('Object reference') .. "
               "tostring(go:GetComponent('TweenFOV'):get_enabled())",
               "Object referencetrue"},
        UICase{"CameraValueWithoutCamera",
               "(function() local t = go:AddComponent('TweenOrthoSize') return tostring(t:get_cachedCamera()) .. "
               "err(t.get_value, t):match('Object reference') .. err(t.SetStartToCurrentValue, t):match('Object "
               "reference') end)()",
               "nilObject referenceObject reference"},
        UICase{"WidgetValueWithoutWidget",
               "(function() local t = go:AddComponent('TweenWidth') return tostring(t:get_cachedWidget()) .. "
               "err(t.set_width, t, 3):match('Object reference') .. t:get_from() end)()",
               "nilObject reference100"},
        UICase{"VolumeAboveZeroWithoutSource", "err(TweenVolume.Begin, go, 1, 0.8):match('Object reference')",
               "Object reference"},
        UICase{"VolumeOfZeroWithoutSource",
               "(function() local t = TweenVolume.Begin(go, 1, 0) return tostring(t:get_enabled()) .. "
               "tostring(t:get_audioSource()) end)()",
               "falsenil"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenBinding, ScriptCallbackReferenceReplacedAndReleased) {
    // Taken before the first registration, so the counts below show only what the tween itself
    // takes and gives back.
    const int base = LiveRefs();
    // The function has no other holder in the script; the registry reference is what keeps it
    // alive for the tween.
    Run("tw:AddLuaCallBack(function() end)");
    EXPECT_EQ(LiveRefs(), base + 1);
    Run("tw:AddLuaCallBack(record)");
    EXPECT_EQ(LiveRefs(), base + 1) << "the first callback is released when replaced";
    Run("tw:AddLuaCallBack(nil)");
    EXPECT_EQ(LiveRefs(), base);
    Run("tw:AddLuaCallBack(record) tw:AddLuaCallBack()");
    EXPECT_EQ(LiveRefs(), base) << "an absent argument releases it too";
    // -1 is the value that stands for no registered callback.
    EXPECT_EQ(alpha->luaCallBack(), -1);
    // The same duration and number of frames do bring a callback in the next test, so an empty
    // `calls` here shows that the released one is really out of use.
    Run("tw:set_duration(0.05) tw:ResetToBeginning() tw:PlayForward()");
    Frames(5);
    EXPECT_EQ(Eval("#calls"), "0");
}

// The callback runs once, with nil as its one argument, and only at the finish of a Once tween.
TEST_F(TweenBinding, ScriptCallbackRunsOnceForOnceOnly) {
    const int base = LiveRefs();
    Run("tw:set_duration(0.05) tw:AddLuaCallBack(record) tw:ResetToBeginning() tw:PlayForward()");
    Frames(5);
    // One entry, noted as one argument whose value is nil; a call without arguments would have
    // been noted as 0:nil.
    EXPECT_EQ(Eval("table.concat(calls, ',')"), "1:nil");
    // The reference is given back at the finish, not only when the tween is destroyed.
    EXPECT_EQ(LiveRefs(), base);
    // The second run finishes as well, but the callback was used up by the first one.
    Run("tw:ResetToBeginning() tw:PlayForward()");
    Frames(5);
    EXPECT_EQ(Eval("#calls"), "1") << "not called again without a new registration";

    for (int style : {1, 2}) {
        // `calls` is emptied for each style. In the second round the registration replaces the
        // callback still held from the first, so the count is one above the base both times.
        Run("calls = {} tw:set_style(" + std::to_string(style) + ") tw:AddLuaCallBack(record) tw:PlayForward()");
        Frames(10);
        EXPECT_EQ(Eval("#calls"), "0") << "style " << style;
        EXPECT_EQ(LiveRefs(), base + 1) << "a looping tween keeps its callback";
    }
}

TEST_F(TweenBinding, FailingCallbackIsLoggedAndReleased) {
    const int base = LiveRefs();
    EngineLogCapture engineLog;
    // The error is raised inside a frame, where no script caller could catch it, so the log is the
    // place to look for it.
    Run("tw:set_duration(0.05) tw:AddLuaCallBack(function() error('boom') end) tw:ResetToBeginning() tw:PlayForward()");
    Frames(5);
    EXPECT_EQ(LiveRefs(), base);
    const auto errors = engineLog.Texts(VornicEngine::LogType::Error);
    // Stops the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(errors.empty());
    const std::string& line = errors.back();
    // rfind with start position 0 can match only at the front, which makes it a test for the
    // prefix.
    EXPECT_EQ(line.rfind("@TimerFunc:", 0), 0u) << line;
    // The line is built as prefix, description, a run of at signs, the error text, and then a last
    // line that repeats the description. The position of the at signs separates the parts.
    const size_t at = line.find("@@@@@@@@@");
    ASSERT_NE(at, std::string::npos) << line;
    EXPECT_NE(line.find("boom", at), std::string::npos) << line;
    // 11 is the length of the prefix `@TimerFunc:`, so this cuts out what lies between the prefix
    // and the at signs.
    const std::string description = line.substr(11, at - 11);
    EXPECT_FALSE(description.empty());
    // The closing label, line break and trailing space included, is 11 characters long too. With a
    // description of 20 characters, the last 31 characters of the line must be the label followed
    // by those 20.
    EXPECT_EQ(line.substr(line.size() - description.size() - 11), "\ncallback: " + description) << line;
    // A value that cannot be called is kept, and fails the same way at the finish.
    Run("tw:AddLuaCallBack({}) tw:ResetToBeginning() tw:PlayForward()");
    // The registration does not check for a function: a plain table takes a reference just like a
    // callback would.
    EXPECT_EQ(LiveRefs(), base + 1);
    Frames(5);
    // The finish gives up the reference even though the call could not be made.
    EXPECT_EQ(LiveRefs(), base);
}

// A callback may register the next one, or destroy its own tween, while the finish runs.
TEST_F(TweenBinding, CallbackReentersItsTween) {
    const int base = LiveRefs();
    // With duration 0 the finish runs inside PlayForward, so `record` is registered while the
    // first callback is still being executed. Releasing the old reference must not take the new
    // one with it.
    Run("tw:set_duration(0) tw:AddLuaCallBack(function() tw:AddLuaCallBack(record) end) tw:PlayForward()");
    EXPECT_EQ(LiveRefs(), base + 1) << "the running callback is released, the one it registered kept";
    // This play reaches the callback registered from inside the previous one, and uses it up in
    // turn.
    Run("tw:PlayForward()");
    EXPECT_EQ(Eval("#calls"), "1");
    EXPECT_EQ(LiveRefs(), base);
    // The tween is destroyed from within its own finish, while PlayForward is still on the stack.
    Run("tw:AddLuaCallBack(function() package.loaded['VornicEngine.Object'].Destroy(tw) end) tw:PlayForward()");
    // The destruction takes effect with the frame, so the handle is tested only after it.
    Frames(1);
    EXPECT_EQ(Eval("err(tw.get_duration, tw) ~= 'no error'"), "true") << "the tween is gone";
    // Neither the finish nor the destruction leaves a reference behind.
    EXPECT_EQ(LiveRefs(), base);
}

TEST_F(TweenBinding, DurationZeroCallsBackInsidePlayForward) {
    // `inside` is read in the same script, before a frame can pass, which proves that the callback
    // ran during the PlayForward call and not at a later update.
    Run("tw:set_duration(0) tw:AddLuaCallBack(record) tw:PlayForward() inside = #calls");
    EXPECT_EQ(Eval("inside"), "1");
    EXPECT_FALSE(alpha->enabled());
}

// A start through Begin keeps the tween's handle, easing and delay; it runs once again with the default curve.
TEST_F(TweenBinding, GroupZeroTweenReusedWithItsSettings) {
    const int base = LiveRefs();
    // Gives the first tween settings that differ from what a plain start leaves, so the next check
    // can tell the kept ones from those that Begin resets.
    Run("t1 = TweenAlpha.Begin(sgo, 1, 0) t1:set_method(2) t1:set_delay(0.5) t1:set_style(1) "
        "t1:set_animationCurve(nil) t1:AddLuaCallBack(record)");
    // The expected text reads as true, 2, 0.5, 0, 2, true. The tween is the same one and keeps its
    // method 2 and delay 0.5; its style went from 1 back to 0, its duration is the new 2, and the
    // removed curve is there again.
    EXPECT_EQ(
        Eval("(function() local t2 = TweenAlpha.Begin(sgo, 2, 1) return tostring(t2 == t1) .. t2:get_method() "
             ".. t2:get_delay() .. t2:get_style() .. t2:get_duration() .. tostring(t2:get_animationCurve() ~= nil) "
             "end)()"),
        "true20.502true");
    // Reusing the tween neither drops the callback nor takes a second reference.
    EXPECT_EQ(LiveRefs(), base + 1);
    // An instant start changes the value but runs no finish: the callback stays.
    Run("TweenAlpha.Begin(sgo, 0, 0.25)");
    EXPECT_EQ(Eval("#calls"), "0");
    EXPECT_EQ(LiveRefs(), base + 1);
    // A tween of another group is passed over for a new one.
    EXPECT_EQ(Eval("(function() t1:set_tweenGroup(3) return tostring(TweenAlpha.Begin(sgo, 1, 0) == t1) end)()"),
              "false");
}

TEST_F(TweenBinding, VolumeTweenRunsItsFinishEvenFromDurationZero) {
    // Unlike the starters that take the end value at once for duration 0, this one leaves the
    // tween enabled and lets the frames finish it, so the callback added after Begin is still in
    // time.
    Run("v = TweenVolume.Begin(audioGo, 0, 0.8) v:AddLuaCallBack(record)");
    EXPECT_TRUE(source->enabled());
    EXPECT_TRUE(source->isPlaying());
    // Nothing has been called yet at this point, although the duration is 0.
    EXPECT_EQ(Eval("tostring(v:get_enabled()) .. #calls"), "true0");
    // Two frames are needed: the first update of a new tween only marks it, and the next one moves
    // it to its end.
    Frames(2);
    // The expected text is the call count 1 followed by the volume 0.8. Formatting to one decimal
    // hides the float's rounding.
    EXPECT_EQ(Eval("#calls .. string.format('%.1f', v:get_value())"), "10.8");
}

TEST_F(TweenBinding, DestroyedTweenReleasesItsCallback) {
    const int base = LiveRefs();
    Run("tw:AddLuaCallBack(record)");
    EXPECT_EQ(LiveRefs(), base + 1);
    // Destroyed without ever finishing, so the release seen below belongs to the destruction and
    // not to a finish.
    Object::Destroy(alpha);
    Frames(1);
    EXPECT_EQ(LiveRefs(), base);
    // The script's handle outlives the tween, and registering through it is refused as a null
    // self.
    EXPECT_EQ(Eval("err(tw.AddLuaCallBack, tw, record):match('nullobj call')"), "nullobj call");
    EXPECT_EQ(LiveRefs(), base) << "a refused call takes no reference";
}

TEST_F(TweenBinding, SpringBeginReusesItsMover) {
    Run("sp = SpringPosition.Begin(go, Vector3.New(0, 0, 0), 5)");
    // Set between the two starts, so that the second one has a finish callback to clear.
    plain->GetComponent<SpringPosition>()->onFinished = [] {};
    // The second start returns the same mover with strength 8 in place of 5, and no spring is
    // current outside a callback.
    EXPECT_EQ(Eval("tostring(SpringPosition.Begin(go, Vector3.New(1, 0, 0), 8) == sp) .. sp:get_strength() .. "
                   "tostring(SpringPosition.get_current())"),
              "true8nil");
    EXPECT_FALSE(plain->GetComponent<SpringPosition>()->onFinished.get());
    // One component after two starts: Begin looks for an existing mover before it adds one.
    EXPECT_EQ(plain->GetComponents<SpringPosition>().size(), 1u);
}

// Each float a script hands the tweens, springs, sprites, widgets and panels, as NaN, the
// infinities, 0, negative and huge, then frames run: what is kept stays finite and in its range,
// a tween or spring that can end does end (and calls back), and a rectangle that is not finite
// changes nothing.
TEST_F(TweenBinding, NonFiniteValuesFromScriptsStayInRange) {
    // isfinite is false for NaN and for both infinities, so one call for each axis covers the
    // three.
    auto finite = [](const VornicEngine::Vector3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    // `set` is the script to run with the value filled in, and `check` receives the value as its
    // Lua text, so it can expect more for some values than for others.
    struct Case {
        const char* name;
        const char* set;  // $V stands for the value
        std::function<void(const std::string& v)> check;
    };
    // The checks use the fixture and `finite` by reference. They run inside this test, while both
    // still exist.
    const Case cases[] = {
        {"tween duration", "tw:set_duration($V) tw:AddLuaCallBack(record) tw:ResetToBeginning() tw:PlayForward()",
         [&](const std::string& v) {
             const float f = alpha->tweenFactor();
             // Comparisons with NaN are false, so this range test rejects NaN without a separate
             // check. The later ones work the same way.
             EXPECT_TRUE(f >= 0.0f && f <= 1.0f) << f;
             EXPECT_TRUE(std::isfinite(alpha->value()));
             // An instant tween (0, or no number) has ended and called back.
             if (v == "0/0" || v == "0") {
                 // Exactly 1 after ten frames: the tween finished, and it did not call back again
                 // on later updates.
                 EXPECT_EQ(Eval("#calls"), "1");
             }
         }},
        {"tween factor", "tw:set_tweenFactor($V) tw:PlayForward()",
         [&](const std::string&) {
             const float f = alpha->tweenFactor();
             EXPECT_TRUE(f >= 0.0f && f <= 1.0f) << f;
             EXPECT_TRUE(std::isfinite(alpha->value()));
         }},
        {"tween speed", "tw:set_amountPerDelta($V) tw:Toggle()",
         [&](const std::string&) {
             const float f = alpha->tweenFactor();
             EXPECT_TRUE(f >= 0.0f && f <= 1.0f) << f;
         }},
        {"fill amount", "s:set_fillAmount($V)",
         [&](const std::string&) {
             const float f = sprite->fillAmount();
             EXPECT_TRUE(f >= 0.0f && f <= 1.0f) << f;
         }},
        {"widget alpha", "s:set_alpha($V)", [&](const std::string&) { EXPECT_FALSE(std::isnan(sprite->alpha())); }},
        {"panel alpha", "panel:set_alpha($V)",
         [&](const std::string&) {
             const float a = panel->alpha();
             EXPECT_TRUE(a >= 0.0f && a <= 1.0f) << a;
         }},
        {"widget rect", "s:SetDimensions(20, 10) s:SetRect($V, $V, $V, $V)",
         [&](const std::string& v) {
             EXPECT_TRUE(finite(sprite->transform()->localPosition()));
             // Even a negative or zero size leaves the widget at least 2 wide.
             EXPECT_GE(sprite->width(), 2);
             if (v == "0/0" || v == "1/0" || v == "-1/0") {
                 // 20 is the width set by SetDimensions in the same script just before the
                 // rectangle was tried.
                 EXPECT_EQ(sprite->width(), 20) << "not finite: unchanged";
             }
         }},
        {"panel rect", "panel:SetRect(3, 4, 8, 6) panel:SetRect($V, $V, $V, $V)",
         [&](const std::string& v) {
             const VornicEngine::Vector4 r = panel->baseClipRegion();
             EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.w));
             if (v == "0/0" || v == "1/0" || v == "-1/0") {
                 // 8 is the width from the valid SetRect(3, 4, 8, 6) that runs first, so a
                 // rejected rectangle must leave it in place.
                 EXPECT_EQ(r.z, 8.0f) << "not finite: unchanged";
             }
             if (v == "1e30") {
                 // Only the lower side is tested: a size that wrapped around would end at the
                 // smallest clip, while one that saturates lies far above 2.
                 EXPECT_GT(r.z, 2.0f) << "huge saturates, it does not wrap to a 2x2 clip";
             }
         }},
        {"spring strength", "sp = SpringPosition.Begin(go, Vector3.New(1, 2, 3), $V)",
         [&](const std::string&) { EXPECT_TRUE(finite(plain->transform()->localPosition())); }},
        {"spring target", "sp = SpringPosition.Begin(go, Vector3.New($V, 0, 0), 8)",
         [&](const std::string& v) {
             EXPECT_TRUE(finite(plain->transform()->localPosition()));
             // The non-finite targets and 1e30 must have ended the spring within ten frames. For
             // the ordinary targets 0 and -5 only the finite position is asked for.
             if (v != "0" && v != "-5") {
                 EXPECT_FALSE(plain->GetComponent<SpringPosition>()->enabled()) << "ended";
             }
         }},
    };
    for (const Case& c : cases) {
        // The values are Lua source: 0/0 gives NaN and 1/0 and -1/0 the infinities, which a script
        // can produce by a plain division.
        for (const std::string v : {"0/0", "1/0", "-1/0", "0", "-5", "1e30"}) {
            // The combinations share one test and one fixture, so a failure needs the case and
            // value named, for example `tween duration = 0/0`.
            SCOPED_TRACE(std::string(c.name) + " = " + v);
            // The duration case counts calls, so entries from the value before must go. A callback
            // still held by an unfinished run is replaced when the script registers again.
            Run("calls = {}");
            std::string set = c.set;
            // Replaces the marks one by one and resumes behind the inserted text. With 1/0,
            // `SetRect($V, $V, $V, $V)` becomes `SetRect(1/0, 1/0, 1/0, 1/0)`.
            for (size_t at = set.find("$V"); at != std::string::npos; at = set.find("$V", at + v.size()))
                set.replace(at, 2, v);
            Run(set);
            // The value has to survive real updates too: a bad one may do its harm only when a
            // tween or spring next moves.
            Frames(10);
            c.check(v);
            // Brings the shared objects back to ordinary values, since the next combination uses
            // the same tween, sprite and panel and must not inherit a hidden or half-played state.
            Run("tw:set_duration(1) tw:set_tweenFactor(0) s:set_alpha(1) panel:set_alpha(1) s:set_fillAmount(1)");
            // The spring cases move this object, so it goes back to the origin before the next
            // start.
            plain->transform()->SetlocalPosition({0, 0, 0});
            // Each value starts a spring afresh (a running one keeps its arrival threshold).
            if (auto* sp = plain->GetComponent<SpringPosition>()) sp->Setenabled(false);
        }
    }
}

}  // namespace
}  // namespace BindingTest
