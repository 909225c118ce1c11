// The Java side the bootstrap calls: the activity's InitFinish, the channel id of the maker's SDK
// interface, and the publisher's crash reporter with its log hook and fatal-signal notes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "BootFixture.h"
#include "android/AndroidJavaClass.h"
#include "android/CInterface.h"
#include "android/FennickAgent.h"
#include "android/HashMap.h"
#include "android/VornicPlayer.h"
#include "android/VornicPlayerActivity.h"
#include "app/startup/EntryPoint.h"
#include "app/logging/ECDebug.h"
#include "app/services/RegionRelatedConfig.h"
#include "system/Exception.h"

namespace boot_test {
namespace {

// Sets the channel setting for one test and puts the old value back afterwards.
class ChannelSetting {
public:
    // With no value the variable is removed, while an empty string leaves it set but empty; the
    // channel tests need both.
    explicit ChannelSetting(const std::optional<std::string>& channel) {
        // Copies the old text before the environment changes, because the pointer from getenv may
        // not stay valid after setenv or unsetenv.
        if (const char* old = std::getenv(CInterface::ChannelIdVariable)) m_old = old;
        if (channel) {
            setenv(CInterface::ChannelIdVariable, channel->c_str(), 1);
        } else {
            unsetenv(CInterface::ChannelIdVariable);
        }
    }
    // A variable that was absent before is removed again instead of being left empty.
    ~ChannelSetting() {
        if (m_old) {
            setenv(CInterface::ChannelIdVariable, m_old->c_str(), 1);
        } else {
            unsetenv(CInterface::ChannelIdVariable);
        }
    }
    // A copy would restore the environment a second time, possibly over a newer setting.
    ChannelSetting(const ChannelSetting&) = delete;
    ChannelSetting& operator=(const ChannelSetting&) = delete;

private:
    // Holds no value when the variable was not set at construction.
    std::optional<std::string> m_old;
};

// The crash reporter's state is static, so it is reset once the boot fixture is built and again
// before that fixture is torn down, which keeps a reporter started by one wake out of the next
// test.
class JavaLayer : public BootFixture {
protected:
    JavaLayer() { FennickAgent::Reset(); }
    ~JavaLayer() override { FennickAgent::Reset(); }
};

TEST_F(JavaLayer, WakingCallsInitFinishOnceAndLogsIt) {
    // The count is shared by the whole process and other tests wake the client too, so only the
    // difference is checked.
    const int32_t before = VornicPlayerActivity::InitFinishCount();
    Wake();
    EXPECT_EQ(VornicPlayerActivity::InitFinishCount(), before + 1);
    EXPECT_TRUE(Logged("JavaInitFinish"));
}

TEST(JavaActivity, OnlyInitFinishWithoutArgumentsIsAccepted) {
    // Kept as a named local because the activity below is a reference into it.
    const JavaValue field = AndroidJavaClass(VornicPlayer::ClassName).GetStatic("currentActivity");
    const auto& activity = std::get<Ref<AndroidJavaObject>>(field);
    ASSERT_TRUE(activity->Is<VornicPlayerActivity>());
    const int32_t before = VornicPlayerActivity::InitFinishCount();
    // The first refusal is for an argument to a known method, the second for an unknown method
    // name.
    EXPECT_THROW(activity->Call("InitFinish", {std::string("extra")}), AndroidJavaException);
    EXPECT_THROW(activity->Call("Finish", {}), AndroidJavaException);
    EXPECT_EQ(VornicPlayerActivity::InitFinishCount(), before) << "a refused call is not counted";
}

struct ChannelCase {
    const char* name;
    std::optional<std::string> setting;
    std::string expected;
};

class ChannelId : public ::testing::TestWithParam<ChannelCase> {};

// An empty setting counts as none: both give "vornic_default", while "622" is passed through
// unchanged.
TEST_P(ChannelId, ComesFromTheSettingOrTheDefault) {
    // Must be a named object: a temporary would restore the old value before GetChannelID reads
    // the setting.
    ChannelSetting setting(GetParam().setting);
    EXPECT_EQ(EntryPoint::GetChannelID(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Settings, ChannelId,
                         ::testing::Values(ChannelCase{"set", std::string("622"), "622"},
                                           ChannelCase{"unset", std::nullopt, "vornic_default"},
                                           ChannelCase{"empty", std::string(), "vornic_default"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Four refusals: an unknown action with a valid map, a known action without its map, the same with
// a null map, and the action's name called as if it were a method.
TEST(ChannelIdRequests, UnknownActionsAndMissingMapsAreRefused) {
    const Ref<AndroidJavaObject> sdk = CInterface::currentCInterface();
    const Ref<AndroidJavaObject> map = AndroidJavaObject::New(HashMap::ClassName, {});
    EXPECT_THROW(sdk->Call("action", {std::string("getUserId"), map}), AndroidJavaException);
    EXPECT_THROW(sdk->Call("action", {std::string("getChannelId")}), AndroidJavaException);
    EXPECT_THROW(sdk->Call("action", {std::string("getChannelId"), Ref<AndroidJavaObject>()}), AndroidJavaException);
    EXPECT_THROW(sdk->Call("getChannelId", {}), AndroidJavaException);
}

// A channel setting and whether the crash reporter stays off for it.
struct CrashChannelCase {
    const char* name;
    std::optional<std::string> channel;
    bool listed;
};

// Builds on JavaLayer so that the reporter is known to be off before Wake; otherwise the listed
// cases could see a start from an earlier test.
class CrashReporterAtWake : public JavaLayer, public ::testing::WithParamInterface<CrashChannelCase> {};

TEST_P(CrashReporterAtWake, StartsOnlyForUnlistedChannelsAndTheDebugHooksFollow) {
    // Set before Wake, since the choice to start the reporter is made while waking.
    ChannelSetting setting(GetParam().channel);
    Wake();
    const std::string appId = RegionRelatedConfig::GetConfigStringValue(RegionRelatedConfig::FennickAppId);
    // The reporter refuses an empty app id, so the unlisted cases depend on the configuration
    // holding one.
    ASSERT_FALSE(appId.empty());
    if (GetParam().listed) {
        EXPECT_FALSE(FennickAgent::IsInitialised());
        EXPECT_FALSE(FennickAgent::ExceptionHandlerEnabled());
        EXPECT_EQ(LogIndex("FennickAppId:"), -1);
        EXPECT_EQ(FennickAgent::LogCallbackCount(), 0) << "the debug hooks use the log-callback chain";
    } else {
        EXPECT_TRUE(FennickAgent::IsInitialised());
        EXPECT_EQ(FennickAgent::AppId(), appId);
        EXPECT_FALSE(FennickAgent::DebugMode());
        EXPECT_TRUE(FennickAgent::ExceptionHandlerEnabled());
        EXPECT_EQ(FennickAgent::CrashDirectory(), (m_dir / "persistent" / "crash").string());
        EXPECT_TRUE(fs::is_directory(m_dir / "persistent" / "crash"));
        EXPECT_TRUE(Logged("FennickAppId:" + appId));
        EXPECT_EQ(FennickAgent::LogCallbackCount(), 1) << "the debug hooks use the crash reporter's log hook";
    }
    // The rest of the wake order goes on either way.
    EXPECT_NE(LogIndex("# After Init LuaState: "), -1);

    // Whichever hook was chosen, a message reaches the debug hooks once (kept, since the
    // fixture's scripts have no "OnVornicLog").
    ECDebug::ClearSavedLog();
    VornicEngine::Debug::Log("probe message");
    // Counts exact matches: 0 would mean that neither hook was connected, 2 that both were.
    int seen = 0;
    for (const auto& saved : ECDebug::SavedLog()) seen += saved.str == "probe message" ? 1 : 0;
    EXPECT_EQ(seen, 1);
    ECDebug::ClearSavedLog();
}

INSTANTIATE_TEST_SUITE_P(Channels, CrashReporterAtWake,
                         ::testing::Values(CrashChannelCase{"listed_622", std::string("622"), true},
                                           CrashChannelCase{"listed_633", std::string("633"), true},
                                           CrashChannelCase{"region_channel_201", std::string("201"), false},
                                           CrashChannelCase{"default_channel", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the reporter without the boot fixture, with the persistent data path pointed at a temporary
// directory. Crash notes go to the "crash" directory below that path, so a test must start the
// reporter only after the constructor has redirected it.
class CrashReporter : public ::testing::Test {
protected:
    CrashReporter() : m_dir(MakeTempDir("gc_crash_")) {
        FennickAgent::Reset();
        m_oldPersistent = VornicEngine::Application::persistentDataPath();
        VornicEngine::Application::SetpersistentDataPath(m_dir.string());
    }
    // The reporter is reset first, so its signal handlers are gone before its directory is. The
    // error_code form of remove_all reports a failed deletion without throwing out of the
    // destructor.
    ~CrashReporter() override {
        FennickAgent::Reset();
        VornicEngine::Application::SetpersistentDataPath(m_oldPersistent);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    fs::path m_dir;
    std::string m_oldPersistent;
};

// Neither refused call may leave anything behind: the reporter stays uninitialised and the handler
// stays off.
TEST_F(CrashReporter, RefusesToStartWithoutAnAppIdOrTheHandlerBeforeTheStart) {
    EXPECT_THROW(FennickAgent::EnableExceptionHandler(), System::InvalidOperationException);
    EXPECT_THROW(FennickAgent::InitWithAppId(""), System::ArgumentException);
    EXPECT_FALSE(FennickAgent::IsInitialised());
    EXPECT_FALSE(FennickAgent::ExceptionHandlerEnabled());
}

// The handler is installed in the parent and inherited through fork, so the signal can end a child
// while the test process lives on to inspect the note.
TEST_F(CrashReporter, FatalSignalWritesACrashNoteAndStillEndsTheProcess) {
    FennickAgent::InitWithAppId("0123456789");
    FennickAgent::EnableExceptionHandler();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must never return from this block: it would go on running the test program as a
    // second copy, and its fixture destructor would delete the directory the parent reads. _exit
    // also skips the exit handlers and stream buffers inherited from the parent.
    if (child == 0) {
        raise(SIGABRT);
        _exit(0);  // reached only when the signal did not end the process
    }
    int status = 0;
    // Blocks until the child has ended, so the note is complete before the directory is listed.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Stops here on failure, because WTERMSIG has a meaning only for a process ended by a signal.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the signal goes on to the default action";
    EXPECT_EQ(WTERMSIG(status), SIGABRT);

    std::vector<fs::path> notes;
    for (const auto& entry : fs::directory_iterator(m_dir / "crash")) notes.push_back(entry.path());
    ASSERT_EQ(notes.size(), 1u);
    const std::string name = notes[0].filename().string();
    EXPECT_EQ(name.rfind("crash-", 0), 0u) << name;
    // The name carries the child's pid although the reporter was started in the parent, so the pid
    // has to be taken when the signal arrives, not at the start.
    EXPECT_NE(name.find("-" + std::to_string(child) + ".txt"), std::string::npos) << name;
    const std::vector<std::string> lines = Lines(ReadFile(notes[0]));
    // Guards the three indexed reads below; further lines may follow them.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "fatal signal " + std::to_string(SIGABRT) + " (SIGABRT)");
    EXPECT_EQ(lines[1], "app id: 0123456789");
    EXPECT_EQ(lines[2], "pid: " + std::to_string(child));
}

TEST_F(CrashReporter, ResetPutsThePreviousSignalHandlersBack) {
    struct sigaction before {};
    // With a null new action sigaction only reads the current one, so these queries do not disturb
    // the handlers under test.
    ASSERT_EQ(sigaction(SIGSEGV, nullptr, &before), 0);
    FennickAgent::InitWithAppId("0123456789");
    FennickAgent::EnableExceptionHandler();
    struct sigaction during {};
    ASSERT_EQ(sigaction(SIGSEGV, nullptr, &during), 0);
    EXPECT_NE(reinterpret_cast<void*>(during.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
    FennickAgent::EnableExceptionHandler();  // a second call keeps the first handler's record of the old one
    FennickAgent::Reset();
    struct sigaction after {};
    ASSERT_EQ(sigaction(SIGSEGV, nullptr, &after), 0);
    EXPECT_EQ(reinterpret_cast<void*>(after.sa_sigaction), reinterpret_cast<void*>(before.sa_sigaction));
}

// The callback writes to a local by reference, so it has to be removed before the test returns.
TEST_F(CrashReporter, LogHookPassesEveryMessageUntilRemoved) {
    std::vector<std::pair<std::string, VornicEngine::LogType>> seen;
    const int32_t id =
        FennickAgent::RegisterLogCallback([&seen](const std::string& condition, const std::string&,
                                                  VornicEngine::LogType type) { seen.emplace_back(condition, type); });
    VornicEngine::Debug::LogWarning("w");
    VornicEngine::Debug::LogError("e");
    FennickAgent::UnregisterLogCallback(id);
    VornicEngine::Debug::Log("after");
    const std::vector<std::pair<std::string, VornicEngine::LogType>> expected = {{"w", VornicEngine::LogType::Warning},
                                                                                 {"e", VornicEngine::LogType::Error}};
    // The missing "after" shows that removal took effect, and the order shows that messages arrive
    // as they were logged.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(FennickAgent::LogCallbackCount(), 0);
}

}  // namespace
}  // namespace boot_test
