// The executable's argument parser and its real-time frame driver, on an injected clock.

#include <gtest/gtest.h>

#include <new>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "main/ClientArguments.h"
#include "main/FrameCounter.h"
#include "main/FrameDriver.h"
#include "main/InputScript.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/core/GameObject.h"
#include "support/LogCapture.h"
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

TEST(ClientArgumentsTest, TheInputFileIsAnOption) {
    EXPECT_EQ(ClientArguments::Parse({"game-client", "--input", "demo/input.txt"}).input, "demo/input.txt");
    EXPECT_EQ(ClientArguments::Parse({"game-client", "--input=x"}).input, "x");
    EXPECT_EQ(ClientArguments::Parse({"game-client"}).input, "");
    EXPECT_THROW(ClientArguments::Parse({"game-client", "--input="}), System::ArgumentException);
    EXPECT_THROW(ClientArguments::Parse({"game-client", "--input"}), System::ArgumentException);
}

TEST(InputScriptTest, AMalformedLineIsRefusedWithItsNumber) {
    struct Case {
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        {"touch 0 began 1 2", "frame number"},
        {"0 touch 0 began 1 2", "frame number"},
        {"3", "needs an input"},
        {"3 touch 0 began 1", "touch needs"},
        {"3 touch -1 began 1 2", "finger"},
        {"3 touch 0 flying 1 2", "unknown touch phase 'flying'"},
        {"3 touch 0 began nan 2", "finite"},
        {"3 touch 0 began 1 2 0", "tap count"},
        {"3 mouse 1", "mouse needs"},
        {"3 button 3 down", "button needs"},
        {"3 button 0 sideways", "button needs"},
        {"3 key Return", "key needs"},
        {"3 key Enterr down", "unknown key 'Enterr'"},
        {"3 key None down", "the key 'None' cannot be pressed"},
        {"3 type", "needs the text"},
        {"3 type \xC0\x80", "not UTF-8"},
        {"3 jump", "unknown input 'jump'"},
        {"1 key A down", "comes after frame 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string line = c.line;
        // Escapes stand for raw bytes.
        for (size_t pos; (pos = line.find("\\x")) != std::string::npos;) {
            line.replace(pos, 4, 1, static_cast<char>(std::stoi(line.substr(pos + 2, 2), nullptr, 16)));
        }
        try {
            GameClient::InputScript::Parse("# demo\n\n2 key A down\n" + line + "\n", "in.txt");
            ADD_FAILURE() << "accepted";
        } catch (const System::ArgumentException& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("--input in.txt: line 4: "), std::string::npos) << text;
            EXPECT_NE(text.find(c.why), std::string::npos) << text;
        }
    }
    EXPECT_THROW(GameClient::InputScript::Load("/nonexistent/input.txt"), System::ArgumentException);
    // A folder is no input file: refused before the start, not read as an empty script.
    try {
        GameClient::InputScript::Load("/tmp");
        ADD_FAILURE() << "a folder was accepted";
    } catch (const System::ArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find("--input /tmp: the file cannot be read"), std::string::npos) << e.what();
    }
}

// A typed line is logged by its length, never by its text (a name or a password).
TEST(InputScriptTest, TypedTextIsNotLogged) {
    Debug::SetEchoToStandardError(false);
    Player::Instance().Reset();
    EngineLogCapture logs;
    auto script = GameClient::InputScript::Parse("1 type hunter2\n1 key A down\n", "in.txt");
    script.Apply(1);
    EXPECT_EQ(logs.CountContaining("hunter2"), 0);
    EXPECT_EQ(logs.CountContaining("input: frame 1: type (7 bytes)"), 1);
    EXPECT_EQ(logs.CountContaining("input: frame 1: key A down"), 1);
    Player::Instance().Reset();
}

TEST(InputScriptTest, EachFramesInputIsInjectedAtItsFrame) {
    Debug::SetEchoToStandardError(false);
    Player::Instance().Reset();
    auto script = GameClient::InputScript::Parse(
        "# a login\r\n"
        "1 touch 0 began 100 200\n"
        "1 mouse 5 6\n"
        "2 touch 0 ended 100 200 2\r\n"
        "2 key Return down\n"
        "2 button 1 down\n"
        "3 type  h\xC3\xA9 ros \n"
        "5 key Return up\n",
        "in.txt");
    EXPECT_EQ(script.size(), 7u);
    std::vector<std::string> seen;
    for (int64_t frame = 1; frame <= 5; ++frame) {
        script.Apply(frame);
        Player::Instance().Step(0.02f);
        std::string s = std::to_string(Input::touchCount());
        if (Input::touchCount() > 0) {
            const Touch t = Input::GetTouch(0);
            s += " " + std::to_string(static_cast<int>(t.phase)) + " " + std::to_string(t.tapCount);
        }
        s += Input::GetKey(KeyCode::Return) ? " return" : "";
        s += Input::GetMouseButton(1) ? " right" : "";
        s += " " + Input::inputString();
        seen.push_back(s);
    }
    EXPECT_EQ(Input::mousePosition().x, 5.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"1 0 1 ", "1 3 2 return right ", "0 return right h\xC3\xA9 ros",
                                              "0 return right ", "0 right "}));
    Player::Instance().Reset();
}

// A field that opened the on-screen keyboard gets the typing there, added to what it holds; once the
// keyboard is closed, typing is the frame's typed text again.
TEST(InputScriptTest, TypingGoesToTheOpenOnScreenKeyboard) {
    Debug::SetEchoToStandardError(false);
    Player::Instance().Reset();
    auto script = GameClient::InputScript::Parse("1 type de\n2 type mo\n4 type x\n", "in.txt");
    const Ref<VornicEngine::TouchScreenKeyboard> keyboard = VornicEngine::TouchScreenKeyboard::Open(
        "|", VornicEngine::TouchScreenKeyboardType::Default, false, false, false, false, "");
    std::vector<std::string> typed;
    for (int64_t frame = 1; frame <= 4; ++frame) {
        if (frame == 3) keyboard->Setactive(false);
        script.Apply(frame);
        Player::Instance().Step(0.02f);
        typed.push_back(keyboard->text() + "/" + Input::inputString());
    }
    EXPECT_EQ(typed, (std::vector<std::string>{"|de/", "|demo/", "|demo/", "|demo/x"}));
    VornicEngine::TouchScreenKeyboard::Reset();
    Player::Instance().Reset();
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

// The frames' own time is counted apart from the waits, and the first frame's end is the clock's
// reading then: what the client prints as its start-up time and its frame cost.
TEST_F(FrameDriverTest, FrameWorkIsMeasuredWithoutTheWaits) {
    const double start = ClockService::RealtimeSinceStartup();
    FrameDriver driver(50, Waiter());
    driver.SetBeforeFrame([this](int64_t frame) { clock.AdvanceSeconds(frame == 1 ? 0.25 : 0.005); });
    // The after-frame hook (the command line's capture) takes 0.1 s after the fourth frame: that is
    // counted apart, not as frame work.
    driver.SetAfterFrame([this](int64_t frame) {
        if (frame == 4) clock.AdvanceSeconds(0.1);
    });
    const auto result = driver.Run(5);
    EXPECT_NEAR(result.firstFrameEnd - start, 0.25, 1e-6);
    EXPECT_NEAR(result.busySeconds, 0.25 + 4 * 0.005, 1e-6);
    EXPECT_NEAR(result.afterFrameSeconds, 0.1, 1e-6);
    // Frames shorter than the period wait out the rest of it (the long fourth one has no wait); the
    // last one has no wait.
    EXPECT_NEAR(result.elapsedSeconds, 0.25 + 2 * 0.02 + 0.105 + 0.005, 1e-6);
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

// A hook that fails (memory running out in it) is reported and the frames go on: nothing leaves the
// run, which in the client would end the process.
TEST_F(FrameDriverTest, AFailingHookIsReportedAndTheRunGoesOn) {
    EngineLogCapture logs;
    FrameDriver driver(50, Waiter());
    driver.SetBeforeFrame([](int64_t frame) {
        if (frame == 2) throw std::bad_alloc();
    });
    driver.SetAfterFrame([](int64_t frame) {
        if (frame == 3) throw System::IO::IOException("the capture cannot be written");
    });
    const auto result = driver.Run(5);
    EXPECT_EQ(result.frames, 5);
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_EQ(logs.CountContaining(std::string(Debug::kOutOfMemoryText)), 1) << logs.Joined();
    EXPECT_EQ(logs.CountContaining("the capture cannot be written"), 1) << logs.Joined();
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
