// The game instance's time-scale stages.
#include <gtest/gtest.h>

#include <vector>

#include "app/startup/ECGameInst.h"
#include "engine/core/Time.h"

namespace {

using VornicEngine::Time;
using Stage = ECGameInst::TimeScaleStage;

// The transition stage is read and changed through static calls, so it outlives a test object.
// Resetting on both sides keeps a test from starting in a stage another left behind, such as the
// 10-second hold begun in the last test here.
class TimeScale : public ::testing::Test {
protected:
    TimeScale() { ECGameInst::ResetTimeScaleTransition(); }
    ~TimeScale() override { ECGameInst::ResetTimeScaleTransition(); }

    // One frame of `unscaled` seconds as the frame loop runs it: the engine scales the delta with
    // the scale at the frame's start; the step hands back the unscaled delta.
    float Tick(float unscaled) {
        // Starts at -1, which no tick of positive length hands back, so a step that never wrote
        // its result fails the comparison.
        float out = -1.0f;
        ECGameInst::RefreshCurTimeScale(out, unscaled * Time::timeScale());
        return out;
    }
};

// The expected scale and stage at one moment of the profile; the points lie off the stage
// boundaries, so rounding in the summed frames cannot change the stage.
struct ProfilePoint {
    double at;  // unscaled seconds since the transition started
    float scale;
    Stage stage;
};

// The scale falls from 1 to 0.2 during the first second, holds until 3.0 and is back at 1 by 4.0.
// Halfway down, at 0.5, it is 1 - 0.8 * 0.5 = 0.6, and the same halfway up at 3.5.
TEST_F(TimeScale, FallsHoldsAndRisesLinearlyAtSixtyFramesPerSecond) {
    ECGameInst::ChangeTimeScale(0.2f, 1.0f, 2.0f, 1.0f);
    const float frame = 1.0f / 60.0f;
    const std::vector<ProfilePoint> profile = {
        {0.5, 0.6f, Stage::ZoomIn}, {1.1, 0.2f, Stage::Keep},    {2.0, 0.2f, Stage::Keep},
        {2.9, 0.2f, Stage::Keep},   {3.5, 0.6f, Stage::ZoomOut}, {4.1, 1.0f, Stage::None},
    };
    double elapsed = 0.0;
    for (const ProfilePoint& p : profile) {
        // Half a frame of slack stops at the frame nearest to the point, whatever rounding has
        // gathered in the sum; elapsed carries over from point to point.
        while (elapsed + frame / 2 < p.at) {
            EXPECT_NEAR(Tick(frame), frame, 1e-6);
            elapsed += frame;
        }
        // One frame moves the scale by 0.8 / 60, about 0.013, so the tolerance allows a single
        // frame of offset.
        EXPECT_NEAR(Time::timeScale(), p.scale, 0.02) << "at " << p.at;
        EXPECT_EQ(ECGameInst::CurrentTimeScaleStage(), p.stage) << "at " << p.at;
    }
}

TEST_F(TimeScale, AZeroTargetBecomesTheMinimumAtOnceAndSnapsBackAfterTheHold) {
    ECGameInst::ChangeTimeScale(0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    EXPECT_EQ(ECGameInst::CurrentTimeScaleStage(), Stage::Keep);
    // Each frame hands in 0.1 * 0.001 = 0.0001 scaled seconds. A scale of exactly 0 would make
    // every delta 0, and the hold could not be timed from it.
    for (int i = 0; i < 10; ++i) Tick(0.1f);  // one unscaled second
    EXPECT_EQ(ECGameInst::CurrentTimeScaleStage(), Stage::ZoomOut);
    EXPECT_NEAR(Time::timeScale(), 0.001f, 1e-6) << "an out duration of 0 has rate 0";
    Tick(0.1f);
    EXPECT_EQ(ECGameInst::CurrentTimeScaleStage(), Stage::None);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TimeScale, AHoldEndingInsideAFrameRampsOnlyThePartPastItsEnd) {
    ECGameInst::ChangeTimeScale(0.5f, 0.0f, 1.0f, 2.0f);
    Tick(0.9f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    Tick(0.2f);  // 0.1 s past the hold: rate (1 - 0.5) / 2 per second
    EXPECT_EQ(ECGameInst::CurrentTimeScaleStage(), Stage::ZoomOut);
    // 0.5 + 0.1 * 0.25 = 0.525; ramping over the whole 0.2 s frame would give 0.55.
    EXPECT_NEAR(Time::timeScale(), 0.525f, 1e-5);
}

TEST_F(TimeScale, WithoutATransitionEveryTickRestoresNormalSpeed) {
    Time::SettimeScale(0.3f);
    // The delta handed in is 0.02 * 0.3 = 0.006, so getting 0.02 back needs the scale from before
    // this tick resets it to 1.
    EXPECT_NEAR(Tick(0.02f), 0.02f, 1e-6);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TimeScale, ANewTransitionRestartsFromZoomInInAnyStage) {
    ECGameInst::ChangeTimeScale(0.5f, 0.0f, 10.0f, 0.0f);
    EXPECT_EQ(ECGameInst::CurrentTimeScaleStage(), Stage::Keep);
    ECGameInst::ChangeTimeScale(0.25f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(ECGameInst::CurrentTimeScaleStage(), Stage::ZoomIn);
    Tick(0.5f);
    // The ramp starts from the scale in effect, 0.5, and is halfway to 0.25 here: 0.375. Starting
    // from 1 would give 0.625.
    EXPECT_NEAR(Time::timeScale(), 0.375f, 1e-4);
}

}  // namespace
