// The executable's argument parser and its real-time frame driver, on an injected clock.

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Player.h"
#include "engine/Time.h"
#include "main/ClientArguments.h"
#include "main/FrameCounter.h"
#include "main/FrameDriver.h"
#include "engine/GameObject.h"
#include "system/Exception.h"

namespace {

using GameClient::ClientArguments;
using GameClient::FrameDriver;
using namespace VornicEngine;

TEST(ClientArgumentsTest, KnownOptionsAreReadAndTheRestKept) {
    const auto args = ClientArguments::Parse(
        {"game-client", "--assets", "/data/assets", "--frames=120", "-noresourceupdate", "--headless", "--zone", "3"});
    EXPECT_EQ(args.assets, "/data/assets");
    EXPECT_EQ(args.frames, 120);
    EXPECT_TRUE(args.headless);
    EXPECT_EQ(args.unknown, (std::vector<std::string>{"-noresourceupdate", "--zone", "3"}));
    EXPECT_EQ(args.all.size(), 8u);
    EXPECT_EQ(ClientArguments::Parse({"game-client"}).frames, 0);
    EXPECT_EQ(args.captureFrame, 0);
    const auto capture = ClientArguments::Parse({"game-client", "--capture", "90", "out/last.png", "--headless"});
    EXPECT_EQ(capture.captureFrame, 90);
    EXPECT_EQ(capture.captureFile, "out/last.png");
    EXPECT_TRUE(capture.headless);
    EXPECT_TRUE(capture.unknown.empty());
}

TEST(ClientArgumentsTest, BadValuesAreRefusedWithTheOptionNamed) {
    const std::vector<std::vector<std::string>> bad = {
        {"game-client", "--assets"},
        {"game-client", "--assets="},
        {"game-client", "--frames", "ten"},
        {"game-client", "--frames", "-1"},
        {"game-client", "--frames", "5x"},
        {"game-client", "--frames"},
        {"game-client", "--capture", "0", "a.png"},
        {"game-client", "--capture", "x", "a.png"},
        {"game-client", "--capture", "5"},
        {"game-client", "--capture", "5", ""},
    };
    for (const auto& argv : bad) {
        try {
            ClientArguments::Parse(argv);
            ADD_FAILURE() << "accepted " << argv.back();
        } catch (const System::ArgumentException& e) {
            EXPECT_NE(std::string(e.what()).find("--"), std::string::npos) << e.what();
        }
    }
}

class FrameDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEchoToStandardError(false);
        Player::Instance().Reset();
    }
    void TearDown() override { Player::Instance().Reset(); }

    ManualClock clock;
    ClockService::Scope scope{clock};
    std::vector<double> waits;
    // A wait moves the manual clock, as a real sleep would move the real one.
    FrameDriver::Waiter Waiter() {
        return [this](double seconds) {
            waits.push_back(seconds);
            clock.AdvanceSeconds(seconds);
        };
    }
};

TEST_F(FrameDriverTest, RunsTheAskedFramesAtTheTargetRate) {
    FrameDriver driver(50, Waiter());
    const auto result = driver.Run(10);
    EXPECT_EQ(result.frames, 10);
    EXPECT_EQ(Time::frameCount(), 10);
    ASSERT_EQ(waits.size(), 9u) << "no wait after the last frame";
    for (double w : waits) EXPECT_NEAR(w, 0.02, 1e-6);
    EXPECT_NEAR(result.elapsedSeconds, 0.18, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.18, 1e-4) << "each frame's delta comes from the clock";
}

TEST_F(FrameDriverTest, ALongFrameIsNotCaughtUpWithABurst) {
    int frame = 0;
    FrameDriver driver(10, [this, &frame](double seconds) {
        waits.push_back(seconds);
        // The third frame takes half a second of work before its wait.
        clock.AdvanceSeconds(++frame == 3 ? 0.5 : seconds);
    });
    driver.Run(6);
    // One frame starts at once after the long one; then the cadence resumes, no burst of frames.
    ASSERT_EQ(waits.size(), 4u);
    for (double w : waits) EXPECT_NEAR(w, 0.1, 1e-6);
}

TEST_F(FrameDriverTest, QuitEndsTheRunAfterTheCurrentFrame) {
    FrameDriver driver(60, [this](double seconds) {
        clock.AdvanceSeconds(seconds);
        if (Time::frameCount() == 3) Application::Quit(7);
    });
    const auto result = driver.Run(0);
    EXPECT_EQ(result.frames, 3);
    EXPECT_EQ(Application::quitExitCode(), 7);
    EXPECT_THROW(FrameDriver(0), System::ArgumentOutOfRangeException);
}

// A copy of the frame counter is a counter of its own, starting at no frames.
TEST_F(FrameDriverTest, ACopiedFrameCounterCountsItsOwnFrames) {
    auto root = MakeRef<GameObject>("root");
    auto* counter = root->AddComponent<GameClient::FrameCounter>();
    FrameDriver driver(30.0, Waiter());
    driver.Run(3);
    ASSERT_GT(counter->updates(), 0);
    Ref<GameObject> copy = Object::Instantiate(root.Get());
    auto* copied = copy->GetComponent<GameClient::FrameCounter>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->updates(), 0);
}

}  // namespace
