// One clip's rules (touch gap, instance cap, simultaneous cap with and without replacement), loading
// while touched, fades, looping and the life-end callback.
#include "SoundFixture.h"

namespace {

// Tests the life of one clip's sounds, from the request through Play to the return to the pool,
// and the limits that can refuse a request. A request hands out an instance, Play runs its
// clip-ready callback once a clip is there, and the end of life runs the end callback with true
// for a natural end and false for a stop or replacement. Clips are preloaded except where loading
// itself is tested. Requests for the same clip must be more than 0.2 s apart, or the touch gap
// refuses them and hides the rule under test.
struct ClipCapCase {
    const char* label;
    int32_t maxSimulExist;
    bool canReplace;
    float spacing;               // seconds between two requests
    std::vector<bool> accepted;  // one per request
    const char* callsAfter;      // the script calls the requests caused
};

class ClipCaps : public SoundFixture, public ::testing::WithParamInterface<ClipCapCase> {};

TEST_P(ClipCaps, DecideWhichRequestsPlay) {
    const ClipCapCase& c = GetParam();
    Preload(kLong);
    // Raises the limit for the whole "sfx" group well above the number of requests, so that only
    // the clip's own rules can refuse one.
    Pool().SetVolumeMaxCount("sfx", 100);
    std::vector<Ref<SoundOne>> got;
    for (size_t i = 0; i < c.accepted.size(); ++i) {
        // The wait comes only between requests, so the first is never affected by the gap. The
        // longest case waits five times 0.25 s, and the clip must outlast that or end(true) calls
        // would join the expected text.
        if (i > 0) StepSeconds(c.spacing);
        const std::string n = std::to_string(i + 1);
        got.push_back(Pool().RequestSound(kLong, "sfx", 128, 0, c.canReplace, c.maxSimulExist, Callback("ready" + n)));
        ASSERT_EQ(static_cast<bool>(got.back()), c.accepted[i]) << "request " << n;
        // A refused request returns nothing to play, so its end callback is never created. Its
        // ready callback still appears in the calls.
        if (got.back()) got.back()->Play(0.0f, false, Callback("end" + n));
    }
    EXPECT_EQ(TakeCalls(), c.callsAfter);
}

// The order of calls shows when things happen. With a cap of 2 and replacement, the third request
// ends the oldest instance at once, giving end1(false), and ready3() follows only at Play. The
// case with a cap of 10 is still refused at the sixth request, because five instances per clip is
// a separate limit that replacement does not lift.
INSTANTIATE_TEST_SUITE_P(
    Requests, ClipCaps,
    ::testing::Values(
        // A refused holder goes back to the pool, which runs the clip-ready callback it was given.
        ClipCapCase{"GapRefusesASecondStartWithin02s", 5, false, 0.125f, {true, false}, "ready1() ready2()"},
        ClipCapCase{"GapAllowsAStartAfter02s", 5, false, 0.25f, {true, true}, "ready1() ready2()"},
        ClipCapCase{"SixthInstanceRefusedWhateverTheOtherCaps",
                    10,
                    true,
                    0.25f,
                    {true, true, true, true, true, false},
                    "ready1() ready2() ready3() ready4() ready5() ready6()"},
        ClipCapCase{"FullSimultaneousCapReplacesTheOldest",
                    2,
                    true,
                    0.25f,
                    {true, true, true},
                    "ready1() ready2() end1(false) ready3()"},
        ClipCapCase{"FullSimultaneousCapWithoutReplacementRefuses",
                    2,
                    false,
                    0.25f,
                    {true, true, false},
                    "ready1() ready2() ready3()"}),
    [](const auto& info) { return std::string(info.param.label); });

class ClipReplace : public SoundFixture {};

TEST_F(ClipReplace, ReplacedOldestGoesBackAndTheClipCountsTheNewOne) {
    Preload(kLong);
    Pool().SetVolumeMaxCount("sfx", 100);
    auto first = Pool().RequestSound(kLong, "sfx", 128, 0, true, 1, nullptr);
    first->Play(0.0f, false, nullptr);
    StepSeconds(0.25f);
    // With a cap of 1 the first instance has to make way here, before the second one has been
    // played.
    auto second = Pool().RequestSound(kLong, "sfx", 128, 0, true, 1, nullptr);
    ASSERT_TRUE(second);
    second->Play(0.0f, false, nullptr);
    EXPECT_TRUE(InPool(*first));
    // The timed end of the old sound must be cancelled. A pooled instance is used again, and a
    // leftover call would cut its next sound short.
    EXPECT_FALSE(first->IsInvoking("LifeEndNormal"));
    SoundClip& clip = *Pool().m_SoundClips.at(kLong);
    // The count and the list have to agree: the replaced instance leaves both and the new one
    // enters both.
    EXPECT_EQ(clip.m_usedCount, 1);
    ASSERT_EQ(clip.m_SoundOneList.size(), 1u);
    EXPECT_EQ(clip.m_SoundOneList.front().Get(), second.Get());
}

class ClipLife : public SoundFixture {};

TEST_F(ClipLife, InstanceTouchedWhileLoadingStartsWhenTheClipArrives) {
    // The clip is not preloaded, so the request succeeds before there is anything to hear, and
    // Play can only note that the sound should start.
    auto one = Request(kShort, Callback("ready"));
    ASSERT_TRUE(one);
    one->Play(0.0f, false, Callback("end"));
    EXPECT_EQ(one->audioSource()->clip(), nullptr);
    EXPECT_FALSE(one->audioSource()->isPlaying());
    EXPECT_EQ(TakeCalls(), "");
    ASSERT_TRUE(StepUntilLoaded(kShort));
    EXPECT_TRUE(one->audioSource()->isPlaying());
    EXPECT_FLOAT_EQ(one->m_duration, 1.0f);
    EXPECT_EQ(TakeCalls(), "ready()");
    EXPECT_EQ(one->name(), kShort);
    // The clip's 1 s length counts from its arrival and not from Play, so the natural end falls in
    // this step.
    StepSeconds(1.0f);
    EXPECT_EQ(TakeCalls(), "end(true)");
    EXPECT_TRUE(InPool(*one));
    EXPECT_EQ(Pool().m_SoundClips.at(kShort)->m_usedCount, 0);
}

TEST_F(ClipLife, AClipThatFailsToLoadRefusesLaterTouchesAndKeepsWaitersSilent) {
    for (const std::string& path : {kMissing, kText}) {
        auto waiting = Request(path);
        // The first request is accepted because the failure is not known until the load has
        // finished.
        ASSERT_TRUE(waiting) << path;
        waiting->Play(0.0f, false, Callback("end"));
        ASSERT_TRUE(StepUntilLoaded(path)) << path;
        EXPECT_EQ(waiting->audioSource()->clip(), nullptr) << path;
        // Steps past the 0.2 s touch gap, so the refusal that follows comes from the failed load
        // and not from the gap.
        StepSeconds(0.25f);
        EXPECT_FALSE(Request(path)) << path;
        EXPECT_TRUE(waiting->m_playing) << path;
        // A waiter whose clip never arrives has no natural end; stopping it is what runs its
        // callback and frees it.
        waiting->Stop(0.0f);
        EXPECT_EQ(TakeCalls(), "end(false)") << path;
    }
}

TEST_F(ClipLife, FadeInReachesTheVolumeAfterTheFadeTime) {
    Preload(kLong);
    auto one = Request(kLong);
    one->Setvolume(0.8f);
    one->Play(0.5f, false, nullptr);
    EXPECT_EQ(one->currentVolume(), 0.0f);
    EXPECT_EQ(one->audioSource()->volume(), 0.0f);
    // Three frames leave the 0.5 s fade unfinished and the fourth completes it, which fits frames
    // of 0.125 s.
    Step(3);
    EXPECT_LT(one->currentVolume(), 0.8f);
    Step();
    EXPECT_EQ(one->currentVolume(), 0.8f);
    EXPECT_EQ(one->audioSource()->volume(), 0.8f);
    // Further frames must not carry the volume past its target of 0.8.
    Step(4);
    EXPECT_EQ(one->currentVolume(), 0.8f);
}

TEST_F(ClipLife, FadeOutReachesZeroThenEndsTheLifeWithFalse) {
    Preload(kLong);
    auto one = Request(kLong);
    one->Setvolume(0.8f);
    one->Play(0.0f, false, Callback("end"));
    EXPECT_EQ(one->audioSource()->volume(), 0.8f);
    one->Stop(0.5f);
    // The instance stops counting as playing as soon as the fade begins, but its callback and its
    // return to the pool wait until the volume reaches zero.
    EXPECT_FALSE(one->m_playing);
    Step(3);
    EXPECT_GT(one->currentVolume(), 0.0f);
    EXPECT_EQ(TakeCalls(), "");
    Step();
    EXPECT_EQ(one->currentVolume(), 0.0f);
    EXPECT_EQ(TakeCalls(), "end(false)");
    EXPECT_TRUE(InPool(*one));
}

TEST_F(ClipLife, StopWithoutFadeEndsAtOnceAndASecondStopDoesNothing) {
    Preload(kLong);
    auto one = Request(kLong, Callback("ready"));
    one->Play(0.0f, false, Callback("end"));
    one->Stop(0.0f);
    // The instance is already back in the pool, so a second stop must neither call the end
    // callback again nor return it twice.
    one->Stop(0.0f);
    EXPECT_EQ(TakeCalls(), "ready() end(false)");
    EXPECT_TRUE(InPool(*one));
    EXPECT_FALSE(one->audioSource()->isPlaying());
    EXPECT_EQ(one->audioSource()->clip(), nullptr);
}

TEST_F(ClipLife, LoopingSoundRefusesItsCallbackAndNeverCallsIt) {
    Preload(kShort);
    auto one = Request(kShort);
    Ref<LuaRegistryRef> end = Callback("end");
    one->Play(0.0f, true, end);
    EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "Loop sound should not be set over callback!"), 1);
    // The reference is released as soon as Play refuses it, since a loop has no natural end that
    // would do so later.
    EXPECT_FALSE(end->hasRef());
    EXPECT_TRUE(one->audioSource()->loop());
    // Three times the clip's 1 s length, so a timed end set by mistake would have fired by now.
    StepSeconds(3.0f);
    EXPECT_TRUE(one->m_playing);
    EXPECT_TRUE(one->audioSource()->isPlaying());
    one->Stop(0.0f);
    EXPECT_EQ(TakeCalls(), "");
    EXPECT_TRUE(InPool(*one));
}

TEST_F(ClipLife, FailingCallbackIsLoggedAndThePoolGoesOn) {
    Preload(kShort);
    auto one = Request(kShort, ScriptFunction("function() error('ready failed') end"));
    one->Play(0.0f, false, ScriptFunction("function() error('end failed') end"));
    StepSeconds(1.0f);
    EXPECT_NE(LogText().find("ready failed"), std::string::npos) << LogText();
    EXPECT_NE(LogText().find("end failed"), std::string::npos) << LogText();
    EXPECT_TRUE(InPool(*one));
    // An error raised in a callback must leave nothing on the Lua stack, or repeated failures
    // would make it grow.
    EXPECT_EQ(LuaDLL::lua_gettop(L), 0);
    auto again = Request(kShort);
    // Getting the same instance back shows that the failing callbacks did not keep it from
    // returning to the pool in a usable state.
    EXPECT_EQ(again.Get(), one.Get());
}

TEST_F(ClipLife, ThreeDimensionalSettingsReachTheSourceAtPlay) {
    Preload(kLong);
    auto one = Request(kLong);
    one->SetminDistance(2.0f);
    one->SetmaxDistance(40.0f);
    one->Setis3d(false);
    EXPECT_EQ(one->audioSource()->spatialBlend(), 0.0f);
    // The distances are only stored on the instance at this point; Play is what hands them to the
    // source.
    EXPECT_NE(one->audioSource()->maxDistance(), 40.0f);
    one->Play(0.0f, false, nullptr);
    EXPECT_EQ(one->audioSource()->minDistance(), 2.0f);
    EXPECT_EQ(one->audioSource()->maxDistance(), 40.0f);
    EXPECT_EQ(one->audioSource()->spatialBlend(), 0.0f);
    one->Stop(0.0f);
    // Waits out the touch gap, because the same clip is requested again right after its first
    // sound was stopped.
    StepSeconds(0.25f);
    one = Request(kLong);
    one->Setis3d(true);
    one->Play(0.0f, false, nullptr);
    EXPECT_EQ(one->audioSource()->spatialBlend(), 1.0f);
}

// On resume every active instance restarts quietly; one started with a fade ramps back at its speed.
struct ResumeCase {
    const char* label;
    float fadeTime;
    float volumeAfterOneSecond;
};

class Resume : public SoundFixture, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(Resume, RestartsAtATenthAndRampsOnlyAfterAFade) {
    const ResumeCase& c = GetParam();
    Preload(kLong);
    auto one = Request(kLong);
    one->Play(c.fadeTime, false, nullptr);
    // One second is longer than the 0.5 s fade, so both cases stand at full volume before the
    // pause.
    StepSeconds(1.0f);
    ASSERT_EQ(one->currentVolume(), 1.0f);
    VornicEngine::Player::Instance().SendApplicationPause(true);
    // Pausing leaves the volume alone; the drop to a tenth happens on resume.
    EXPECT_EQ(one->currentVolume(), 1.0f);
    VornicEngine::Player::Instance().SendApplicationPause(false);
    EXPECT_FLOAT_EQ(one->currentVolume(), 0.1f);
    EXPECT_FLOAT_EQ(one->audioSource()->volume(), 0.1f);
    StepSeconds(1.0f);
    // A 0.5 s fade to full volume rises by 2 per second, so climbing from 0.1 to 1 takes 0.45 s
    // and fits in this second. Without a fade there is no speed to climb with, and the volume
    // stays at 0.1.
    EXPECT_FLOAT_EQ(one->currentVolume(), c.volumeAfterOneSecond);
}

INSTANTIATE_TEST_SUITE_P(Resumes, Resume,
                         ::testing::Values(ResumeCase{"StartedWithoutFadeStaysQuiet", 0.0f, 0.1f},
                                           ResumeCase{"StartedWithFadeRampsBack", 0.5f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
