// The legacy animation component through the binding: the exact self test, the default clip as a
// clip, bounds set from nil, the play, fade, blend and queue families, clips added and removed (their
// states' handles going to 0), and the hand-written `State` with its three failure paths.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/Cubemap.h"
#include "engine/core/GameObject.h"

namespace BindingTest {
namespace {

using namespace VornicEngine;

// One Lua expression and the exact text it must give; longer scripts are wrapped in a function
// called on the spot.
struct AnimationCase {
    const char* name;
    const char* expression;
    const char* expected;
};

// Sets up a component with two clips, a destroyed component that the script still holds, and two
// objects of other classes to be refused. The cases work almost wholly in Lua, so the C++ side
// mainly has to keep these objects alive while the script uses them.
class AnimationBinding : public BindingFixture, public ::testing::WithParamInterface<AnimationCase> {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        go = MakeRef<GameObject>("dancer");
        anim = go->AddComponent<Animation>();
        // The lengths differ from the half second that ClipCountsAndRanges expects for frames 0 to
        // 15 of `walk`, so that answer must come from the range.
        walk = MakeRef<AnimationClip>("walk", 2.0f);
        jump = MakeRef<AnimationClip>("jump", 1.0f);
        // Adding clips does not choose a default one: get_clip() is nil at first and a plain
        // Play() gives false until a case sets the clip.
        anim->AddClip(walk, "walk");
        anim->AddClip(jump, "jump");
        SetGlobal("anim", anim);
        SetGlobal("walkClip", walk.Get());
        SetGlobal("jumpClip", jump.Get());
        gone = MakeRef<GameObject>("gone");
        // The order matters: the component is handed to Lua while alive and destroyed afterwards,
        // which leaves the script with a userdata whose component is gone. The object itself stays
        // in `gone`.
        SetGlobal("dead", gone->AddComponent<Animation>());
        Object::DestroyImmediate(gone->GetComponent<Animation>());
        // An engine object that is no clip, for the refused set_clip; the clip set before must be
        // kept.
        cube = MakeRef<Cubemap>("sky", 4);
        SetGlobal("cube", cube.Get());
        // A component of the same object but of another class, to show that self is tested by
        // class.
        SetGlobal("tr", go->transform());
        // Gives the error message when the call fails. When it succeeds, the caller gets the
        // function's first result in the same place, so the cases compare the text itself.
        Run("function err(f, ...) return select(2, pcall(f, ...)) end");
    }
    // `gone` is held although its component is destroyed in SetUp, so the cases meet a dead
    // component and not a dead object.
    Ref<GameObject> go, gone;
    Animation* anim = nullptr;
    Ref<AnimationClip> walk, jump;
    Ref<Cubemap> cube;
};

// As the answers are often run together, the log is printed with a mismatch to help find the step
// that went wrong.
TEST_P(AnimationBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// Answers are joined without separators and read from left to right. In BoundsFromNilAndCopies
// "050" is the centre still 0 after a change to the copy, 5 once the copy is set back, and size 0
// after setting nil. In PlayForms "false" comes from playing without a default clip, then "true"
// for the default and for 'jump', "false" for an unknown name, and finally 'jump' plays while
// 'walk' does not. In QueuedCloneAndUnknown the first clone waits behind 'walk' and is not
// enabled, while mode 2 starts its clone at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationBinding,
    ::testing::Values(
        AnimationCase{"DestroyedComponent", "err(Animation.Play, dead):sub(1, 12)", "nullobj call"},
        AnimationCase{"TransformIsNoAnimation", "err(Animation.GetClipCount, tr):sub(1, 12)", "nullobj call"},
        AnimationCase{"DefaultClip",
                      "(function() local a = tostring(anim:get_clip()) anim:set_clip(walkClip) "
                      "local b = anim:get_clip() == walkClip local ok = pcall(anim.set_clip, anim, cube) "
                      "local kept = anim:get_clip() == walkClip anim:set_clip(nil) "
                      "return a .. tostring(b) .. tostring(ok) .. tostring(kept) .. tostring(anim:get_clip()) end)()",
                      "niltruefalsetruenil"},
        AnimationCase{"BoundsFromNilAndCopies",
                      "(function() local b = anim:get_localBounds() b:set_center({x = 5}) local c = "
                      "anim:get_localBounds():get_center().x anim:set_localBounds(b) local d = "
                      "anim:get_localBounds():get_center().x anim:set_localBounds(nil) "
                      "return c .. d .. anim:get_localBounds():get_size().x end)()",
                      "050"},
        AnimationCase{"PlayForms",
                      "(function() local a = anim:Play() anim:set_clip(walkClip) local b = anim:Play() "
                      "local c = anim:Play_4('jump') local d = anim:Play_4('nothing') "
                      "return tostring(a) .. tostring(b) .. tostring(c) .. tostring(d) .. "
                      "tostring(anim:IsPlaying('jump')) .. tostring(anim:IsPlaying('walk')) end)()",
                      "falsetruetruefalsetruefalse"},
        AnimationCase{"MixKeepsTheOthers",
                      "(function() anim:Play_4('walk') anim:Play_6('jump', 2) return tostring(anim:IsPlaying('walk')) "
                      ".. tostring(anim:IsPlaying('jump')) end)()",
                      "truetrue"},
        AnimationCase{"CrossFadeUnknownIsTheErrorPair", "(pcall(anim.CrossFade_3, anim, 'nothing'))", "false"},
        AnimationCase{
            "BlendWeight",
            "(function() anim:Blend('walk', 0.1, 0) return string.format('%.17g', anim:State('walk'):get_weight()) "
            "end)()",
            "0.10000000149011612"},
        AnimationCase{"QueuedCloneAndUnknown",
                      "(function() anim:Play_4('walk') local q = anim:PlayQueued_3('jump') "
                      "return q:get_name() .. ' ' .. tostring(q:get_enabled()) .. ' ' .. "
                      "tostring(anim:CrossFadeQueued_4('nothing')) .. ' ' .. tostring(anim:PlayQueued_2('jump', "
                      "2):get_enabled()) "
                      "end)()",
                      "jump - Queued Clone false nil true"},
        AnimationCase{"ClipCountsAndRanges",
                      "(function() anim:AddClip_3(walkClip, 'part', 0, 15) local len = anim:State('part'):get_length() "
                      "local n = anim:GetClipCount() anim:RemoveClip_2('part') "
                      "return n .. ' ' .. len .. ' ' .. anim:GetClipCount() .. "
                      "tostring(anim:GetClip('part')) .. tostring(anim:GetClip('walk') == walkClip) "
                      "end)()",
                      "3 0.5 2niltrue"},
        AnimationCase{"AddClipNilIsTheErrorPair", "(pcall(anim.AddClip, anim, nil, 'x'))", "false"},
        AnimationCase{"EnumeratorHasTheRootFunctions",
                      "type(anim:GetEnumerator()) .. tostring(anim:GetEnumerator().Play)", "userdatanil"},
        AnimationCase{"SettingsAsData",
                      "(function() anim:set_wrapMode(2) anim:set_cullingType(9) anim:set_animatePhysics(true) "
                      "return anim:get_wrapMode() .. anim:get_cullingType() .. tostring(anim:get_animatePhysics()) .. "
                      "tostring(anim:get_animateOnlyIfVisible()) end)()",
                      "29truetrue"},
        // State: the direct look-up.
        AnimationCase{"StateUnknownIsOneNil", "select('#', anim:State('nothing')) .. tostring(anim:State('nothing'))",
                      "1nil"},
        AnimationCase{
            "StateOfATableOrANumber",
            "err(Animation.State, {}, 'walk'):sub(1, 14) .. '|' .. err(Animation.State, 5, 'walk'):sub(1, 14)",
            "Lua traceback:|Lua traceback:"},
        AnimationCase{"StateOfAnotherObject", "err(Animation.State, tr, 'walk'):find('NullReferenceException') ~= nil",
                      "true"},
        AnimationCase{"StateOfADestroyedComponentAsksTheEngine", "tostring(Animation.State(dead, 'walk'))", "nil"},
        AnimationCase{"StateIsTheSameUserdata", "tostring(rawequal(anim:State('walk'), anim:State('walk')))", "true"}),
    [](const auto& info) { return info.param.name; });

// A removed clip's state has handle 0: the state binding answers "nullobj call" and State gives nil.
TEST_F(AnimationBinding, RemovedClipsStateIsMissing) {
    // The state is fetched before the clip is removed, so `s` is a userdata that outlives what it
    // stood for.
    Run("s = anim:State('jump') anim:RemoveClip(jumpClip)");
    // Two ways to the same loss: the old userdata fails in the state's own getter, giving the 12
    // characters "nullobj call", while a new look-up by name gives a plain nil without an error.
    EXPECT_EQ(Eval("err(AnimationState.get_time, s):sub(1, 12) .. tostring(anim:State('jump'))"), "nullobj callnil");
}

}  // namespace
}  // namespace BindingTest
