/*
 * Exercises the services between the app and the device: sleep timeout, disk space, the Java
 * bridge, battery, packaged assets, native log, crash notes and the device facts sent at login.
 * Much of this state belongs to the whole process, such as the screen timeout, the asset paths and
 * the gc counter, so tests set it first, compare it before and after, or put it out of effect when
 * done. The asset tests work on real files and links in a temporary folder. Copying from a second
 * thread needs the test thread to keep running frames. The crash tests fork, so that only the
 * child installs the handler and dies, and the parent examines what is left on disk.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/TestNames.h"
#include "support/WaitFor.h"
#include "android/AndroidJavaClass.h"
#include "android/FennickAgent.h"
#include "android/HashMap.h"
#include "android/StatFs.h"
#include "android/VornicPlayer.h"
#include "device/Battery.h"
#include "app/services/BiLogUploader.h"
#include "app/services/ECGameSessionAppServices.h"
#include "app/services/ECGameUtility.h"
#include "app/device/ECPlatformInfo.h"
#include "app/tasks/MainThreadTask.h"
#include "app/device/SleepTimeoutManager.h"
#include "app/device/StreamingAssetHelper.h"
#include "device/ShowQuitTips.h"
#include "system/NativeLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/app/SystemInfo.h"
#include "system/Exception.h"

using VornicEngine::Screen;

namespace {

// One row of the sleep timeout table. A positive type is a timeout, -1 means never sleep and -2
// means the system setting; expected is the value the screen holds once all controllers are in.
struct ArbitrationCase {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> controllers;  // (priority, type)
    int32_t expected;
};

class SleepArbitration : public EngineFixture, public ::testing::WithParamInterface<ArbitrationCase> {};

TEST_P(SleepArbitration, HighestPriorityThenNeverSleepThenLongest) {
    const ArbitrationCase& c = GetParam();
    SleepTimeoutManager manager;
    // Each controller is added and set before the next one, so the order within a row is the order
    // of arrival. That is what lets two rows with swapped entries test that order does not matter.
    for (const auto& [priority, type] : c.controllers) manager.setController(manager.addController(), priority, type);
    EXPECT_EQ(Screen::sleepTimeout(), c.expected);
}

// Priority is compared first, and type decides only between equals. With {20000, 300} then {20000,
// -1} the result is -1, but with {10000, 60} then {0, -1} it stays 60, because never sleep loses
// to a higher priority. Among equals a longer timeout beats a shorter one, and -2 yields to a
// timeout.
INSTANTIATE_TEST_SUITE_P(
    Cases, SleepArbitration,
    ::testing::Values(ArbitrationCase{"higher priority wins", {{20000, -1}, {30000, 120}}, 120},
                      ArbitrationCase{"never sleep wins at equal priority", {{20000, -1}, {20000, 300}}, -1},
                      ArbitrationCase{"never sleep wins in either order", {{20000, 300}, {20000, -1}}, -1},
                      ArbitrationCase{"longer timeout wins", {{10000, 60}, {10000, 300}}, 300},
                      ArbitrationCase{"a timeout wins over the system setting", {{10000, -2}, {10000, 30}}, 30},
                      ArbitrationCase{"priority 0 timeout beats the start", {{0, 45}}, 45},
                      ArbitrationCase{"a lower priority changes nothing", {{10000, 60}, {0, -1}}, 60}),
    CaseName());

TEST_F(EngineFixture, SleepControllersStartNeutralAndTheLastRemovalRestoresTheSystemSetting) {
    SleepTimeoutManager manager;
    // An arbitrary value written past the manager. If adding a controller recomputed the timeout,
    // 77 would be overwritten.
    Screen::SetsleepTimeout(77);
    const int32_t a = manager.addController();
    EXPECT_EQ(Screen::sleepTimeout(), 77) << "a new controller changes nothing yet";
    manager.setController(a, 20000, -1);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
    // The priority of 30000 would beat the 20000 in force, so a timeout still at -1 shows that the
    // call was ignored and no controller was created for the id.
    manager.setController(a + 100, 30000, 5);  // unknown id: nothing
    EXPECT_EQ(Screen::sleepTimeout(), -1);
    manager.removeController(a);
    // Removing the last controller sets -2, the system setting; it does not bring back the 77 from
    // before.
    EXPECT_EQ(Screen::sleepTimeout(), -2);
    // The removed id is not handed out again, so a caller still holding it cannot change a newer
    // controller.
    EXPECT_EQ(manager.addController(), a + 1) << "ids keep counting";
}

TEST(DiskSpace, FreeSpaceFromTheFileSystemAndItsChecks) {
    TempDir dir;
    const int64_t free = ECPlatformInfo::getDiskFreeSpace(dir.Path().string());
    EXPECT_NE(free, 0);
    EXPECT_TRUE(ECPlatformInfo::checkDiskFreeSpace(dir.Path().string(), 0)) << "0 bytes is always there";
    EXPECT_TRUE(ECPlatformInfo::checkDiskFreeSpace(dir.Path().string(), 1));
    // Guards the cast below: a negative number would turn into a huge unsigned one. The extra 2^40
    // bytes, one tebibyte, keep the request out of reach even if other processes free some space
    // between the two calls.
    if (free > 0) {
        EXPECT_FALSE(
            ECPlatformInfo::checkDiskFreeSpace(dir.Path().string(), static_cast<uint64_t>(free) + (1ull << 40)));
    }
    // A path that does not exist raises the Java exception instead of reporting a size.
    EXPECT_THROW(ECPlatformInfo::getDiskFreeSpace((dir.Path() / "missing").string()), AndroidJavaException);
}

TEST(JavaLayer, UnknownClassesAndMethodsAreClearErrors) {
    // An unknown class already fails in the constructor, while an unknown method or field of a
    // known class fails when it is used.
    EXPECT_THROW(AndroidJavaClass("com.example.Missing"), AndroidJavaException);
    AndroidJavaClass player(VornicPlayer::ClassName);
    EXPECT_THROW(player.CallStatic("noSuchMethod"), AndroidJavaException);
    EXPECT_THROW(player.GetStatic("noSuchField"), AndroidJavaException);
    // The counter runs for the whole process, so the test looks at the increase and not at the
    // absolute value.
    const int32_t before = VornicPlayer::GcCount();
    player.CallStatic("gc");
    EXPECT_EQ(VornicPlayer::GcCount(), before + 1);
    try {
        // The constructor gets an integer argument and must refuse it; FAIL is reached only if
        // nothing was thrown.
        AndroidJavaObject::New("android.os.StatFs", {int32_t{3}});
        FAIL();
    } catch (const AndroidJavaException& e) {
        // rfind with position 0 can match only at the start, so this tests that the message begins
        // with the Java class name.
        EXPECT_EQ(std::string(e.what()).rfind("java.lang.IllegalArgumentException", 0), 0u) << e.what();
    }
}

TEST(JavaLayer, DictionaryBecomesAHashMapInOrder) {
    // No dictionary gives no map, which callers must tell apart from an empty one.
    EXPECT_EQ(ECGameUtility::dicToMap(nullptr), nullptr);
    // The keys are deliberately out of alphabetical order, so a map that sorted them would not
    // equal the input.
    const std::vector<std::pair<std::string, std::string>> dict = {{"b", "2"}, {"a", "1"}};
    const Ref<AndroidJavaObject> map = ECGameUtility::dicToMap(&dict);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(static_cast<HashMap*>(map.Get())->Entries(), dict);
}

class BatteryTest : public EngineFixture {};

TEST_F(BatteryTest, LevelFromTheAndroidTextAndTheObjectName) {
    auto go = MakeRef<VornicEngine::GameObject>("x");
    Battery* battery = go->AddComponent<Battery>();
    // Adding the component renames its object, which was created as "x".
    EXPECT_EQ(go->name(), "AndroidBattery");
    battery->SetBatteryByAndroid("57");
    EXPECT_EQ(Battery::GetCurBatteryRatio(), 57);
    // Covers no text, a trailing letter, no digits at all, and a number above 2147483647, the
    // largest a signed 32-bit integer holds. Overflow is reported as a format error like the rest,
    // and the last good level stays.
    for (const char* bad : {"", "5x", "abc", "99999999999"}) {
        EXPECT_THROW(battery->SetBatteryByAndroid(bad), System::FormatException) << bad;
        EXPECT_EQ(battery->value(), 57) << "unchanged after " << bad;
    }
    const int32_t gcBefore = VornicPlayer::GcCount();
    // The message is sent by hand with this exact spelling, and its handler shows itself by one
    // more gc.
    go->SendMessage("onDestroy");
    EXPECT_EQ(VornicPlayer::GcCount(), gcBefore + 1) << "reached by name only";
}

class StreamingAssets : public EngineFixture {
protected:
    // Source names are relative to the streaming path, so "res_base" means streaming/res_base in
    // the temporary folder. One file lies at the top and one in a subfolder, so a copy that does
    // not descend is noticed.
    void SetUp() override {
        VornicEngine::Application::SetstreamingAssetsPath((m_dir.Path() / "streaming").string());
        m_dir.Write("streaming/res_base/a.txt", "alpha");
        m_dir.Write("streaming/res_base/sub/b.txt", "beta");
    }
    // googletest builds a new fixture object for each test, so every test starts with its own
    // folder.
    TempDir m_dir;
};

TEST_F(StreamingAssets, CopyAssetDirectoryCopiesTheTreeForReal) {
    const auto dest = m_dir.Path() / "device" / "res";
    // An earlier version already sits at the destination, so the copy has to replace a file as
    // well as create one.
    m_dir.Write("device/res/a.txt", "old");
    EXPECT_TRUE(StreamingAssetHelper::CopyAssetDirectory("res_base", dest.string(), "copying"));
    EXPECT_EQ(TempDir::Read(dest / "a.txt"), "alpha") << "replaced";
    EXPECT_EQ(TempDir::Read(dest / "sub" / "b.txt"), "beta");
    // A name that climbs out of the streaming folder is refused with the same exception as one
    // that does not exist.
    EXPECT_THROW(StreamingAssetHelper::CopyAssetDirectory("../outside", dest.string(), ""), AndroidJavaException);
    EXPECT_THROW(StreamingAssetHelper::CopyAssetDirectory("missing", dest.string(), ""), AndroidJavaException);
}

// A link in the source that leads out of it, or one in the destination that leads out of that, is
// refused: nothing is read from or written to outside the two folders.
TEST_F(StreamingAssets, CopyRefusesLinksLeavingEitherFolder) {
    // The file lies next to the streaming folder and so outside the source tree, although the link
    // to it is inside.
    const auto secret = m_dir.Write("secret.txt", "secret");
    std::filesystem::create_symlink(secret, m_dir.Path() / "streaming" / "res_base" / "sub" / "link.txt");
    const auto dest = m_dir.Path() / "device" / "res";
    EXPECT_THROW(StreamingAssetHelper::CopyAssetDirectory("res_base", dest.string(), ""), AndroidJavaException);
    EXPECT_FALSE(std::filesystem::exists(dest / "sub" / "link.txt")) << "the linked file was not copied";
    // With the link gone the source is acceptable again, so the refusal below can come only from
    // the link in the destination.
    std::filesystem::remove(m_dir.Path() / "streaming" / "res_base" / "sub" / "link.txt");

    const auto victim = m_dir.Write("victim/b.txt", "untouched");
    // Clears whatever the first attempt left, since a real "sub" folder there would keep the link
    // of that name from being created.
    std::filesystem::remove_all(dest);
    std::filesystem::create_directories(dest);
    // Through this link, writing sub/b.txt would land in victim/b.txt and replace "untouched" with
    // "beta".
    std::filesystem::create_directory_symlink(victim.parent_path(), dest / "sub");
    EXPECT_THROW(StreamingAssetHelper::CopyAssetDirectory("res_base", dest.string(), ""), AndroidJavaException);
    EXPECT_EQ(TempDir::Read(victim), "untouched");
}

// A link planted at a file the copy replaces, which leads to a file inside the destination (a hard link
// or a symbolic one), is replaced: what it led to keeps its content.
TEST_F(StreamingAssets, CopyReplacesALinkAtATargetFile) {
    const auto dest = m_dir.Path() / "device" / "res";
    const auto victim = m_dir.Write("device/res/kept.txt", "untouched");
    // Now a.txt and kept.txt are two names of one file, so writing into a.txt in place would
    // change kept.txt too.
    std::filesystem::create_hard_link(victim, dest / "a.txt");
    std::filesystem::create_directories(dest / "sub");
    std::filesystem::create_symlink(victim, dest / "sub" / "b.txt");
    EXPECT_TRUE(StreamingAssetHelper::CopyAssetDirectory("res_base", dest.string(), "copying"));
    EXPECT_EQ(TempDir::Read(dest / "a.txt"), "alpha");
    EXPECT_EQ(TempDir::Read(dest / "sub" / "b.txt"), "beta");
    EXPECT_FALSE(std::filesystem::is_symlink(dest / "sub" / "b.txt"));
    EXPECT_EQ(TempDir::Read(victim), "untouched");
    // The count was 2 while a.txt shared the file. Back at 1, it shows that a.txt became a file of
    // its own and was not overwritten in place.
    EXPECT_EQ(std::filesystem::hard_link_count(victim), 1U);
}

TEST_F(StreamingAssets, CopyFromAnotherThreadRunsOnTheMainThreadAndWaits) {
    // Has to come before the thread starts, because the copy is handed over to the main thread
    // through these tasks.
    MainThreadTask::Init();
    const auto dest = m_dir.Path() / "copied";
    // -1 means no answer yet; the threads store 1 for success and 0 for failure.
    std::atomic<int> result{-1};
    std::thread patcher(
        [&] { result = StreamingAssetHelper::CopyAssetDirectoryInThread("res_base", dest.string(), "t") ? 1 : 0; });
    // The copy runs in the frames of this thread while the other one waits for it. Joining at once
    // would block both, so frames are run until an answer arrives.
    ASSERT_TRUE(WaitFor([&] {
        Frames(1);
        return result.load() != -1;
    }));
    patcher.join();
    EXPECT_EQ(result.load(), 1);
    EXPECT_EQ(TempDir::Read(dest / "a.txt"), "alpha");

    // result still holds 1 from the first copy, so the wait below looks for 0. The missing folder
    // must come back as false here, unlike the direct call, which throws: an exception leaving the
    // thread function would end the process.
    std::thread failing(
        [&] { result = StreamingAssetHelper::CopyAssetDirectoryInThread("missing", dest.string(), "t") ? 1 : 0; });
    ASSERT_TRUE(WaitFor([&] {
        Frames(1);
        return result.load() == 0;
    }));
    failing.join();
}

TEST_F(StreamingAssets, ReadFileTextFallsBackToThePackagedFile) {
    m_dir.Write("streaming/config/x.txt", "packaged");
    // Each file exists in one place only, so the text tells which folder was used. The lookup adds
    // "streamingassets" to the debug base, which is why the file is written below that name.
    m_dir.Write("debug/streamingassets/config/y.txt", "debug");
    StreamingAssetHelper::SetDebugBaseDir((m_dir.Path() / "debug").string());
    EXPECT_EQ(StreamingAssetHelper::ReadFileText("config/x.txt"), "packaged");
    EXPECT_EQ(StreamingAssetHelper::ReadFileText("config/y.txt"), "debug");
    EXPECT_THROW(StreamingAssetHelper::ReadFileText("config/none.txt"), System::IO::FileNotFoundException);
    // The base folder outlives this test, so it is pointed at a folder that was never created, and
    // later reads find no debug files.
    StreamingAssetHelper::SetDebugBaseDir((m_dir.Path() / "nothing").string());
}

// The log callback is a plain function pointer and cannot carry state, so the lines are gathered
// in this static list.
std::vector<std::string>& NativeLogLines() {
    static std::vector<std::string> lines;
    return lines;
}

void CaptureNativeLog(int32_t type, const char* text) { NativeLogLines().push_back(std::to_string(type) + " " + text); }

TEST(NativeDeviceEntries, QuitHintGoesToTheLog) {
    static const NativeEntry<void (*)(void (*)(int32_t, const char*))> s_initLog{"exp_init_VornicLog"};
    s_initLog(&CaptureNativeLog);
    // Cleared after the callback is installed, so anything logged during installation does not
    // count.
    NativeLogLines().clear();
    ShowQuitTips::ShowQuitHint();
    // The callback is taken out before the check, so later log output no longer reaches the list.
    // The comparison covers the whole list and therefore demands exactly one line, of type 3.
    s_initLog(nullptr);
    EXPECT_EQ(NativeLogLines(), std::vector<std::string>{"3 Press back again to quit"});
}

// The crash test ends the process with a real signal that the crash reporter's handler records:
// run in a child process, which must end abnormally and leave a crash note naming SIGSEGV.
TEST(NativeDeviceEntries, SimulatedCrashEndsTheProcessAndTheReporterRecordsIt) {
    TempDir dir;
    // The folder is created before the fork, so parent and child agree on its path.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child ends by a signal or by _exit. Neither runs destructors, so it does not clean up
    // the folder that the parent still has to read.
    if (child == 0) {
        VornicEngine::Application::SetpersistentDataPath(dir.Path().string());
        FennickAgent::InitWithAppId("crash-test");
        FennickAgent::EnableExceptionHandler();
        ECGameUtility::SimuCrash();
        ::_exit(0);  // reached only when the crash test did not crash
    }
    int status = 0;
    // The notes are read only after the child has ended, when nothing more can be written.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Killed by the signal, or (under AddressSanitizer, whose handler ran after the reporter's) a
    // non-zero exit.
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)) << status;
    std::vector<std::string> notes;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / FennickAgent::CrashFolder)) {
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        notes.push_back(text.str());
    }
    // Fatal on purpose, because the lines below read notes[0]. More than one note would mean the
    // crash was recorded twice.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("fatal signal 11 (SIGSEGV)"), std::string::npos) << notes[0];
    EXPECT_NE(notes[0].find("app id: crash-test"), std::string::npos) << notes[0];
}

// A link planted at the name the crash note would take (the child's pid and the next seconds) is never
// written through: the note is created only as a new file.
TEST(NativeDeviceEntries, TheCrashNoteNeverWritesThroughALinkAtItsName) {
    TempDir dir;
    const auto victim = dir.Path() / "victim";
    std::ofstream(victim) << "untouched";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        VornicEngine::Application::SetpersistentDataPath(dir.Path().string());
        FennickAgent::InitWithAppId("crash-test");
        FennickAgent::EnableExceptionHandler();
        const auto folder = dir.Path() / FennickAgent::CrashFolder;
        std::filesystem::create_directories(folder);
        const long long now = static_cast<long long>(::time(nullptr));
        // The name contains the second of the crash and the pid, so links are laid for now and the
        // two seconds after it, such as crash-<now + 1>-<pid>.txt. This happens in the child
        // because getpid() must return the pid of the process that crashes.
        for (long long t = now; t < now + 3; ++t) {
            std::filesystem::create_symlink(
                victim, folder / ("crash-" + std::to_string(t) + "-" + std::to_string(::getpid()) + ".txt"));
        }
        ECGameUtility::SimuCrash();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A note written through one of the links would have ended up in this file, so its content
    // decides the test.
    std::ifstream in(victim);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "untouched");
}

}  // namespace

// The device record of the login response: the telemetry device id, the MAC address and the engine's
// unique identifier, each the value the rest of the client reports.
TEST(GameSessionDeviceFacts, CarryTheTelemetryIdTheMacAndTheUniqueIdentifier) {
    const ECDeviceFacts facts = ECGameSessionAppServices().DeviceFacts();
    // Emptiness is ruled out first, since two empty strings would also compare equal below.
    EXPECT_FALSE(facts.sdk_device_id.empty());
    EXPECT_EQ(facts.sdk_device_id, BiLogUploader::GetDeviceUUID());
    EXPECT_FALSE(facts.mac.empty());
    EXPECT_EQ(facts.mac, BiLogUploader::GetDeviceMac());
    EXPECT_FALSE(facts.device_unique_identifier.empty());
    EXPECT_EQ(facts.device_unique_identifier, VornicEngine::SystemInfo::deviceUniqueIdentifier());
    EXPECT_EQ(facts.device_model, VornicEngine::SystemInfo::deviceModel());
    EXPECT_EQ(facts.device_type, ECGameUtility::DeviceType());
}
