// Application, Screen and SystemInfo: settings, Linux's own values, and refusals of bad values;
// plus the Player's guard against stepping inside a frame.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "EngineFixture.h"
#include "engine/core/Clock.h"
#include "engine/render/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Time.h"
#include "system/Exception.h"

namespace EngineTests {
namespace {

using SettingsTest = EngineFixture;

TEST_F(SettingsTest, ApplicationSettingsAndQuit) {
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_FALSE(Application::isEditor());
    EXPECT_TRUE(Application::isPlaying());
    Application::SetpersistentDataPath("/data/persist");
    Application::SetCommandLineArgs({"game-client", "-noresourceupdate"});
    EXPECT_EQ(Application::persistentDataPath(), "/data/persist");
    EXPECT_EQ(Application::GetCommandLineArgs().back(), "-noresourceupdate");
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit(3);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::quitExitCode(), 3);
    // Application's settings are static and outlive a test body, so Reset has to withdraw the
    // pending quit and empty the data path, or both would carry over into later tests.
    Player::Instance().Reset();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::persistentDataPath(), "");
}

// Each case builds a directory tree with one folder per interface, holding an operstate and a
// uevent file, and points Application at it. Loopback's "unknown" state does not count as a
// connection, and DEVTYPE=wwan marks an interface as carrier data.
TEST_F(SettingsTest, InternetReachabilityFromTheInterfacesThatAreUp) {
    struct Interface {
        const char* name;
        const char* operstate;
        bool wwan;
    };
    struct Case {
        const char* name;
        std::vector<Interface> interfaces;
        NetworkReachability expected;
    };
    const Case cases[] = {
        {"only loopback", {{"lo", "unknown", false}}, NetworkReachability::NotReachable},
        {"ethernet up",
         {{"lo", "unknown", false}, {"eth0", "up", false}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"ethernet down", {{"eth0", "down", false}}, NetworkReachability::NotReachable},
        {"mobile broadband up", {{"wwan0", "up", true}}, NetworkReachability::ReachableViaCarrierDataNetwork},
        {"a local network wins over the carrier",
         {{"wwan0", "up", true}, {"wlan0", "up", false}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
        {"mobile broadband down", {{"wwan0", "down", true}}, NetworkReachability::NotReachable},
    };
    namespace fs = std::filesystem;
    // The random suffix keeps test processes running at the same time from deleting each other's
    // folders.
    const fs::path root = fs::temp_directory_path() / ("gc_net_" + std::to_string(std::random_device{}()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Interfaces of the case before must go: a wlan0 left "up" by the fifth case would turn
        // the sixth, whose wwan0 is down, from NotReachable into a local network.
        fs::remove_all(root);
        for (const Interface& i : c.interfaces) {
            fs::create_directories(root / i.name);
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before reachability is read.
            std::ofstream(root / i.name / "operstate") << i.operstate << "\n";
            std::ofstream(root / i.name / "uevent") << "INTERFACE=" << i.name << "\n"
                                                    << (i.wwan ? "DEVTYPE=wwan\n" : "");
        }
        Application::SetnetworkInterfacesPath(root.string());
        EXPECT_EQ(Application::internetReachability(), c.expected);
    }
    // This folder is never created; a path that does not exist must read as no interfaces rather
    // than raise an error.
    Application::SetnetworkInterfacesPath((root / "missing").string());
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    fs::remove_all(root);
}

TEST(SystemClockZone, BiasAtALocalTimeFollowsTheZonesRulesForThatDate) {
    const char* previous = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer that getenv returned. Afterwards previous
    // is only compared with null, which tells an unset TZ from an empty one when it is restored.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    const SystemClock clock;
    // The argument is local wall time counted in seconds as if it were UTC, and the bias is what
    // must be added to local time to get UTC: 12:00 in Berlin in January is 11:00 UTC, hence -60.
    EXPECT_EQ(clock.TimeZoneBiasMinutesAtLocal(1705320000), -60);   // 2024-01-15 12:00 local: UTC+1
    EXPECT_EQ(clock.TimeZoneBiasMinutesAtLocal(1721044800), -120);  // 2024-07-15 12:00 local: UTC+2
    if (previous != nullptr) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST_F(SettingsTest, ScreenRefusesANonPositiveResolution) {
    Screen::SetResolution(1920, 1080, false);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_FALSE(Screen::fullScreen());
    // Zero and negative sizes are tried on different sides, so width and height are each checked.
    // The width read afterwards shows that a refused call leaves the earlier resolution in place.
    EXPECT_THROW(Screen::SetResolution(0, 1080, true), System::ArgumentOutOfRangeException);
    EXPECT_THROW(Screen::SetResolution(1920, -1, true), System::ArgumentOutOfRangeException);
    EXPECT_EQ(Screen::width(), 1920);
    Screen::SetsleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
}

TEST_F(SettingsTest, SystemInfoHasLinuxValuesUnlessASettingSaysOtherwise) {
    EXPECT_GE(SystemInfo::processorCount(), 1);
    EXPECT_EQ(SystemInfo::processorCount(), static_cast<int32_t>(std::thread::hardware_concurrency()));
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(SystemInfo::operatingSystem().rfind("Linux", 0), 0u) << SystemInfo::operatingSystem();
    EXPECT_FALSE(SystemInfo::deviceName().empty());
    SystemInfo::SetdeviceModel("Test Phone");
    SystemInfo::SetgraphicsDeviceName("Test GPU");
    EXPECT_EQ(SystemInfo::deviceModel(), "Test Phone");
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "Test GPU");
    SystemInfo::Reset();
    // The real model depends on the machine, so the test can only ask that the override is gone.
    EXPECT_NE(SystemInfo::deviceModel(), "Test Phone");
}

TEST_F(SettingsTest, SteppingOrResettingInsideAFrameIsRefused) {
    auto* r = Make("a")->AddComponent<Recorder>(&log, "A");
    int refusals = 0;
    // The exceptions are caught inside the handler, so the outer frame runs on to its end and each
    // refusal is counted separately.
    r->onUpdate = [&refusals](Recorder&) {
        try {
            Player::Instance().Step(0.1f);
        } catch (const System::InvalidOperationException&) {
            ++refusals;
        }
        try {
            Player::Instance().Reset();
        } catch (const System::InvalidOperationException&) {
            ++refusals;
        }
    };
    Frame();
    EXPECT_EQ(refusals, 2);
    // Only the outer frame counts: the refused Step added none.
    EXPECT_EQ(Time::frameCount(), 1);
}

class SelfReplacing final : public MonoBehaviour {
public:
    explicit SelfReplacing(CallLog* log) {
        RegisterMessage("Go", [this, log] {
            // Replaces itself while it runs; the running handler must stay intact.
            const std::string tag = "first";
            RegisterMessage("Go", [log] { log->push_back("second"); });
            // Here log is read from the running closure's own captures, after the registration
            // above has replaced that closure. Were it destroyed on replacement, this would read
            // freed memory.
            log->push_back(tag);
        });
    }
};

TEST_F(SettingsTest, AHandlerMayReplaceItselfWhileItRuns) {
    auto go = Make("a");
    go->AddComponent<SelfReplacing>(&log);
    go->SendMessage("Go");
    go->SendMessage("Go");
    // The replacement takes effect from the next message: the first send logs only "first", the
    // second only "second".
    EXPECT_EQ(log, (CallLog{"first", "second"}));
}

// Makes SetDone callable from outside, so the test decides when the operation completes.
class FinishableOperation final : public AsyncOperation {
public:
    void Finish() { SetDone(); }
};

TEST_F(SettingsTest, OperationCompletionRunsItsHandlersOnce) {
    auto op = MakeRef<FinishableOperation>();
    op->AddCompleted([this](AsyncOperation*) { log.push_back("early"); });
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    op->Finish();
    // A second completion must not run the handlers again; "early" would then appear twice in the
    // log.
    op->Finish();
    // Added after completion, this handler has no later event to wait for, so it must run during
    // AddCompleted itself and already see isDone as true.
    op->AddCompleted([this](AsyncOperation* o) { log.push_back(o->isDone() ? "late, done" : "late"); });
    EXPECT_EQ(log, (CallLog{"early", "late, done"}));
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
}

}  // namespace
}  // namespace EngineTests
