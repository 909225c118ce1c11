// Animation states through the binding: the tracked-reference self test (a state whose animation
// is destroyed is missing), numbers narrowed, codes kept, the clip, renaming and mixing transforms.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Player.h"
#include "engine/core/GameObject.h"

namespace BindingTest {
namespace {

using namespace VornicEngine;

// One table row: the suffix of the test's name, the Lua expression, and the text it must give.
struct StateCase {
    const char* name;
    const char* expression;
    const char* expected;
};

// Shared by the table cases and the TEST_F cases; the latter have no parameter to ask for.
class AnimationStateBinding : public BindingFixture, public ::testing::WithParamInterface<StateCase> {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        go = MakeRef<GameObject>("dancer");
        anim = go->AddComponent<Animation>();
        // Two seconds long, so normalized and plain values differ by a factor of 2 and cannot be
        // mistaken for each other in the cases.
        clip = MakeRef<AnimationClip>("wave", 2.0f);
        // Adding the clip creates the state that GetState returns in the next line, so this order
        // matters.
        anim->AddClip(clip, "wave");
        SetGlobal("wave", anim->GetState("wave"));
        // A state without a clip and with length 0, which tests how the normalized values behave
        // when there is no length to divide by.
        SetGlobal("idle", anim->AddState("idle", 0.0f));
        SetGlobal("clip", clip.Get());
        SetGlobal("anim", anim);
        SetGlobal("tr", go->transform());
        Run("function err(f, ...) return select(2, pcall(f, ...)) end");
    }
    Ref<GameObject> go;
    // A plain pointer: the component belongs to the game object held by go and is usable while
    // that object keeps it.
    Animation* anim = nullptr;
    Ref<AnimationClip> clip;
};

// A looping state with an event is given each time and speed a script may pass and then played on:
// the frame that collects its events counts the rounds it passed without converting a value beyond
// the integer range, and a time that is no number passes no event.
TEST_F(AnimationStateBinding, HostileTimesAndSpeedsCollectEventsSafely) {
    auto event = MakeRef<AnimationEvent>();
    event->functionName = "Tick";
    // Lies inside the two-second clip, so a looping state passes it once in each round.
    event->time = 0.5f;
    // The game object has no component that handles Tick, so a missing receiver must not count as
    // an error.
    event->messageOptions = SendMessageOptions::DontRequireReceiver;
    clip->AddEvent(event);
    // Mode 2 makes the state loop. The list holds not-a-number, both infinities, zero, a negative
    // step, huge values and the two ends of the 32-bit range. The upper end has no exact single
    // precision form: it rounds to 2147483648, one past the largest integer.
    Run("wave:set_wrapMode(2) hostile = {0/0, 1/0, -1/0, 0, -1, 1e30, -1e30, -2147483648, 2147483647}");
    ASSERT_TRUE(anim->Play("wave"));
    // Each word is completed to a setter name, so "time" calls set_time. Four setters with nine
    // values give 36 combinations.
    for (const char* field : {"time", "speed", "normalizedTime", "normalizedSpeed"}) {
        SCOPED_TRACE(field);
        // Lua tables count from 1, and the bound must match the length of the hostile list; an
        // index past its end would pass nil instead of a number.
        for (int i = 1; i <= 9; ++i) {
            // Speed and time go back to normal first, so a value left by the previous round does
            // not mix with the one under test.
            Run("wave:set_speed(1) wave:set_time(0) wave:set_" + std::string(field) + "(hostile[" + std::to_string(i) +
                "])");
            // Two frames are played: the first starts from the value just set, the second from
            // whatever time the first one left behind.
            Player::Instance().Step(0.1f);
            Player::Instance().Step(0.1f);
        }
    }
    // Play was called once, before the loops, so none of the values may have stopped the
    // animation.
    EXPECT_TRUE(anim->isPlaying());
}

TEST_P(AnimationStateBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationStateBinding,
    ::testing::Values(
        StateCase{"NotAState",
                  "err(AnimationState.get_time, anim):sub(1, 12) .. "
                  "tostring(err(AnimationState.get_time):match('GetObj: has wrong value type: no value'))",
                  "nullobj callGetObj: has wrong value type: no value"},
        StateCase{"Narrowed",
                  "(function() wave:set_weight(0.1) return string.format('%.17g', wave:get_weight()) end)()",
                  "0.10000000149011612"},
        StateCase{"SpeedAndNormalizedSpeed",
                  "(function() wave:set_normalizedSpeed(2) local a = wave:get_speed() idle:set_speed(3) "
                  "return a .. ' ' .. wave:get_normalizedSpeed() .. ' ' .. idle:get_normalizedSpeed() end)()",
                  "4 2 0"},
        StateCase{"TimesAndLength",
                  "(function() wave:set_normalizedTime(0.5) return wave:get_time() .. ' ' .. wave:get_length() end)()",
                  "1 2"},
        StateCase{"CodesKept",
                  "(function() wave:set_wrapMode(77) wave:set_blendMode(5) wave:set_layer('x') "
                  "return wave:get_wrapMode() .. wave:get_blendMode() .. wave:get_layer() end)()",
                  "7750"},
        StateCase{"ClipAndNoClip", "tostring(wave:get_clip() == clip) .. tostring(idle:get_clip())", "truenil"},
        StateCase{"Rename",
                  "(function() wave:set_name('hello') return wave:get_name() .. tostring(wave:get_enabled()) end)()",
                  "hellofalse"},
        StateCase{"MixingTransforms",
                  "(function() wave:AddMixingTransform(tr) wave:AddMixingTransform(tr, true) "
                  "local ok = pcall(wave.AddMixingTransform, wave, nil) local bad = pcall(wave.AddMixingTransform, "
                  "wave, clip) wave:RemoveMixingTransform(nil) return tostring(ok) .. tostring(bad) end)()",
                  "falsefalse"}),
    [](const auto& info) { return info.param.name; });

// The state of a destroyed animation has handle 0: every function answers "nullobj call".
TEST_F(AnimationStateBinding, StateOfADestroyedAnimationIsMissing) {
    // Shows that the state answers while its animation lives, so the errors below can be put down
    // to the destruction.
    EXPECT_EQ(Eval("wave:get_time()"), "0");
    Object::DestroyImmediate(anim);
    // The setters are listed too, though the loop passes them no value: the self check has to come
    // before the arguments are read, or a different error would appear.
    for (const char* f : {"get_enabled",
                          "set_enabled",
                          "get_weight",
                          "set_weight",
                          "get_wrapMode",
                          "set_wrapMode",
                          "get_time",
                          "set_time",
                          "get_normalizedTime",
                          "set_normalizedTime",
                          "get_speed",
                          "set_speed",
                          "get_normalizedSpeed",
                          "set_normalizedSpeed",
                          "get_length",
                          "get_layer",
                          "set_layer",
                          "get_clip",
                          "get_name",
                          "set_name",
                          "get_blendMode",
                          "set_blendMode",
                          "AddMixingTransform",
                          "RemoveMixingTransform"}) {
        // The function is taken from the class table and given the state as a plain first
        // argument, for example err(AnimationState.get_weight, wave).
        EXPECT_EQ(Eval(std::string("err(AnimationState.") + f + ", wave):sub(1, 12)"), "nullobj call") << f;
    }
    EXPECT_EQ(anim->GetState("wave")->mixingTransformCount(), 0u);
}

}  // namespace
}  // namespace BindingTest
