// The wake order, the start routine and the game initialisation.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include "BootFixture.h"
#include "app/startup/BootstrapSettings.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "app/device/SleepTimeoutManager.h"
#include "engine/render/Screen.h"
#include "system/Exception.h"

namespace boot_test {
namespace {

using Start = BootFixture;

TEST_F(Start, SendsTheStartUpTelemetryInOrderWithoutTheResourceUpdateEnd) {
    WriteSettings(R"(, "NoResourceUpdate": true)");
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    // The wait is on the last code of the expected list, so the events are not read before the
    // start has reported its end.
    ASSERT_TRUE(WaitForTelemetry("20244"));
    std::vector<std::string> codes;
    for (const auto& [code, ext] : Telemetry()) {
        if (code == "20210") codes.clear();  // this start's events begin here
        codes.push_back(code);
    }
    const std::vector<std::string> expected = {"20210", "20211", "20212", "20220", "30002", "20221", "20230",
                                               "20231", "20233", "20240", "20241", "20242", "20243", "20244"};
    EXPECT_EQ(codes, expected);
    // A missing 20230 would pass this loop unnoticed; the comparison of the whole list above is
    // what requires the event to be there.
    for (const auto& [code, ext] : Telemetry()) {
        if (code == "20230") {
            EXPECT_EQ(ext, "wifi");
        }
    }
}

TEST_F(Start, TheNetworkTypeOfTheUpdateEventComesFromThePlatform) {
    // A machine whose only network is mobile broadband.
    Write("net/wwan0/operstate", "up\n");
    Write("net/wwan0/uevent", "INTERFACE=wwan0\nDEVTYPE=wwan\n");
    // The files above follow the layout of Linux's /sys/class/net, one folder per interface. The
    // path must be set before StartGame, because the 20230 event is sent during the start.
    VornicEngine::Application::SetnetworkInterfacesPath((m_dir / "net").string());
    WriteSettings(R"(, "NoResourceUpdate": true)");
    StartGame();
    ASSERT_TRUE(WaitForTelemetry("20230"));
    // The placeholder makes a missing event read differently in a failure from an event with an
    // empty type.
    std::string type = "<none>";
    for (const auto& [code, ext] : Telemetry()) {
        if (code == "20230") type = ext;
    }
    EXPECT_EQ(type, "cellular");
}

TEST_F(Start, LogsTheMilestonesInStartOrder) {
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    const char* const order[] = {"# AssetsPath Init: ./",     "# AssetsPath: ",      "# LuaPath:",
                                 "# After Init LuaState: ",   "# After Update: ",    "# Success to open pck",
                                 "# Before wLua.L.Preload: ", "# Lua Call preload ", "LUA: preload call 1",
                                 "# After preload: "};
    // LogIndex gives a negative number for a line that is not in the log. Starting from -1 makes a
    // missing first line fail too, and the strict comparison demands that each milestone comes
    // after the one before it.
    int previous = -1;
    for (const char* line : order) {
        const int at = LogIndex(line);
        EXPECT_GT(at, previous) << line;
        previous = at;
    }
    // Rec.calls is the list the test game script keeps of its globals as they are called, so the
    // joined text checks both which were called and in what order.
    EXPECT_EQ(Eval("table.concat(Rec.calls, ',')"),
              "SetUserName,SetCreateConsole,GetGameDataSendFilter,GetDontReleaseResPath,StartGame");
    EXPECT_TRUE(EntryPoint::isPreloaded);
    EXPECT_EQ(ECGameInst::Instance().GetExtraPackageLayerIndex(), 4);
    // The script side sees the bootstrap's values as a module.
    EXPECT_EQ(Eval("require('EntryPointConfig').LuaPath"), "Lua");
    // Eval hands results back as text, so booleans and numbers are compared as "true" and "2".
    EXPECT_EQ(Eval("require('EntryPointConfig').SepFile"), "true");
    EXPECT_EQ(Eval("require('EntryPointConfig').LuaCheckingLevel"), "2");
}

// The preload function is called in the chunk's frame, then once per frame until it returns true.
class PreloadFrames : public BootFixture, public ::testing::WithParamInterface<int> {};

// With trueOnCall 5, call 1 falls in the frame that logs the preload line, and the loop then steps
// once for each of calls 2 to 5, finding isPreloaded still false before each step. With 1 the loop
// body does not run, and only the frames after it are checked.
TEST_P(PreloadFrames, CalledInTheChunksFrameThenOncePerFrameUntilTrue) {
    const int trueOnCall = GetParam();
    Write("Lua/preload.lua", PreloadScript(trueOnCall));
    Wake();
    int frames = 0;
    // The cap of 30 frames turns a start that never reaches the preload into a failed assertion
    // below instead of an endless loop.
    while (LogIndex("# Lua Call preload ") < 0 && frames < 30) {
        Step();
        ++frames;
    }
    ASSERT_GE(LogIndex("# Lua Call preload "), 0);
    EXPECT_EQ(Eval("PreloadCalls"), "1") << "the first call is in the chunk's frame";
    for (int call = 2; call <= trueOnCall; ++call) {
        EXPECT_FALSE(EntryPoint::isPreloaded);
        Step();
        EXPECT_EQ(Eval("PreloadCalls"), std::to_string(call));
    }
    // The extra frames serve two checks: a further preload call would raise the counter, and the
    // rest of the start needs frames to reach IsInited.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(Eval("PreloadCalls"), std::to_string(trueOnCall)) << "no call after it returned true";
    EXPECT_TRUE(EntryPoint::isPreloaded);
    EXPECT_TRUE(m_entry->IsInited());
}

INSTANTIATE_TEST_SUITE_P(Calls, PreloadFrames, ::testing::Values(1, 2, 5));

// Which failing globals end the start and which are only logged.
struct FailingGlobal {
    // Used as the suffix of the test's name, where googletest takes letters, digits and
    // underscores only.
    const char* name;
    const char* script;  // appended to the default game script
    bool startGameCalled;
    bool inited;
};

class FailingGlobals : public BootFixture, public ::testing::WithParamInterface<FailingGlobal> {};

// An error in GetGameDataSendFilter or GetDontReleaseResPath, or its absence, stops the start
// before StartGame. An odd result does not: nil for the filter and the number 12345 for the paths
// both let the game start. Failures of the other globals in the table leave it initialised as
// well.
TEST_P(FailingGlobals, EndTheStartOnlyForTheTwoListGlobals) {
    const FailingGlobal& c = GetParam();
    // The case's script comes after the default one, so its definition, or its assignment of nil,
    // replaces the default global before the start calls it.
    Write("Lua/Game.lua", std::string(kDefaultGame) + c.script);
    Wake();
    // A fixed number of frames is run because some cases never become initialised, so there is no
    // common state to wait for.
    for (int i = 0; i < 40; ++i) Step();
    EXPECT_EQ(m_entry->IsInited(), c.inited);
    // Searches the recorded calls inside the VM. StartGameFails notes its call before it raises
    // the error, so it counts as called although it failed.
    const bool called = Eval(
                            "(function() for _, n in ipairs(Rec.calls) do if n == 'StartGame' then return true end end "
                            "return false end)()") == "true";
    EXPECT_EQ(called, c.startGameCalled);
}

INSTANTIATE_TEST_SUITE_P(
    Globals, FailingGlobals,
    ::testing::Values(
        FailingGlobal{"SetUserNameMissing", "SetUserName = nil", true, true},
        FailingGlobal{"SetUserNameFails", "function SetUserName() error('login') end", true, true},
        FailingGlobal{"SetCreateConsoleFails", "function SetCreateConsole() error('console') end", true, true},
        FailingGlobal{"StartGameFails", "function StartGame() Rec.calls[#Rec.calls+1] = 'StartGame' error('x') end",
                      true, true},
        FailingGlobal{"FilterFails", "function GetGameDataSendFilter() error('filter') end", false, false},
        FailingGlobal{"FilterMissing", "GetGameDataSendFilter = nil", false, false},
        FailingGlobal{"FilterNil", "function GetGameDataSendFilter() return nil end", true, true},
        FailingGlobal{"DontReleaseFails", "function GetDontReleaseResPath() error('paths') end", false, false},
        FailingGlobal{"DontReleaseMissing", "GetDontReleaseResPath = nil", false, false},
        FailingGlobal{"DontReleaseNumber", "function GetDontReleaseResPath() return 12345 end", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct FilterCase {
    const char* name;
    // A Lua table constructor, pasted as the return value of GetGameDataSendFilter.
    const char* list;
    // The filter expected from the list, each number standing as its own key and value: { 7, 9 }
    // gives 7 to 7 and 9 to 9. An entry that is not a number is kept as 0, so { 'x', 3 } gives 0
    // to 0 and 3 to 3.
    std::map<int32_t, int32_t> entries;
};

class FilterLists : public BootFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterLists, FillTheGameDataSendFilter) {
    const FilterCase& c = GetParam();
    Write("Lua/Game.lua", std::string(kDefaultGame) + "function GetGameDataSendFilter() return " + c.list + " end");
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    EXPECT_EQ(ECGameSession::GameDataSendFilterList(), c.entries);
}

INSTANTIATE_TEST_SUITE_P(Lists, FilterLists,
                         ::testing::Values(FilterCase{"Numbers", "{ 7, 9 }", {{7, 7}, {9, 9}}},
                                           FilterCase{"NotANumberReadsAsZero", "{ 'x', 3 }", {{0, 0}, {3, 3}}},
                                           FilterCase{"Empty", "{}", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Start, APreloadFunctionThatFailsIsLoggedAndTheGameNeverStarts) {
    // The chunk itself succeeds and loads the game script; only the function it returns fails.
    // StartGame is therefore defined by then, and what keeps the game from starting is the failed
    // preload call.
    Write("Lua/preload.lua", "require 'Game'\nreturn function() error('preload broke') end\n");
    Wake();
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FALSE(m_entry->IsInited());
    EXPECT_FALSE(EntryPoint::isPreloaded);
    bool logged = false;
    for (const auto& line : m_log->Texts()) logged = logged || line.find("preload broke") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(Start, APreloadChunkThatFailsEndsTheRoutineWithTheScriptExceptionAndKeepsTheVmUsable) {
    // A syntax error, so the chunk fails as it is loaded and there is no preload function to call,
    // unlike the test before, where the returned function fails.
    Write("Lua/preload.lua", "this is not lua");
    Wake();
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FALSE(m_entry->IsInited());
    bool raised = false;
    for (const auto& line : m_log->Texts()) {
        // rfind with position 0 matches only at the start of the line, so the exception's type
        // must lead the message and not merely occur in it.
        raised = raised || line.rfind("LuaInterface.LuaException: unprotected error in call to Lua API (", 0) == 0;
    }
    EXPECT_TRUE(raised);
    lua_State* L = LuaInterface::wLua::L->L();
    // Values left behind by the failed load would shift the stack for later calls on this state.
    // The evaluation that follows shows that the VM still runs scripts.
    EXPECT_EQ(LuaInterface::LuaDLL::lua_gettop(L), 0) << "the stack is left balanced";
    EXPECT_EQ(Eval("1 + 1"), "2");
}

// The VM is closed while the start routine waits for its next frame: when it resumes it reports that no VM
// is running and ends, touching nothing of the closed state, and the game never starts.
struct ClosedVmCase {
    const char* name;
    int trueOnCall;  // the preload call that returns true
    // Picks the wait in which the VM is closed. With trueOnCall 3, "PreloadCalls == 1" stops
    // between two preload calls; with 1, the same expression stops after the preload has finished.
    const char* at;  // closed once this expression reads "true" after a frame
};

class VmClosedWhileStarting : public BootFixture, public ::testing::WithParamInterface<ClosedVmCase> {};

TEST_P(VmClosedWhileStarting, EndsTheRoutineWithTheClearError) {
    const ClosedVmCase& c = GetParam();
    Write("Lua/preload.lua", PreloadScript(c.trueOnCall));
    Wake();
    int frames = 0;
    // The VM does not exist until the start routine has made it, so the null test must come before
    // Eval.
    while ((LuaInterface::wLua::L == nullptr || Eval(c.at) != "true") && frames < 30) {
        Step();
        ++frames;
    }
    ASSERT_NE(LuaInterface::wLua::L, nullptr);
    // The loop may also have ended at its frame limit; checking the expression again makes sure
    // the VM is closed at the intended wait, and the next assertion that the start is still under
    // way.
    ASSERT_EQ(Eval(c.at), "true");
    ASSERT_FALSE(m_entry->IsInited());
    LuaInterface::wLua::L->Close();
    // Counted after Close, so that only reports made by the resumed routine in the next three
    // frames can raise the number.
    const int before = m_log->CountContaining("no script VM is running");
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_GT(m_log->CountContaining("no script VM is running"), before);
    EXPECT_FALSE(m_entry->IsInited());
}

// The third case goes past the preload: GetDontReleaseResPath is the last global called before
// StartGame. Its expression tests Rec for nil first, since the game script that sets it may not
// have been loaded yet.
INSTANTIATE_TEST_SUITE_P(Waits, VmClosedWhileStarting,
                         ::testing::Values(ClosedVmCase{"BetweenTwoPreloadCalls", 3, "PreloadCalls == 1"},
                                           ClosedVmCase{"AfterThePreloadReturnedTrue", 1, "PreloadCalls == 1"},
                                           ClosedVmCase{
                                               "BeforeStartGame", 1,
                                               "Rec ~= nil and Rec.calls[#Rec.calls] == 'GetDontReleaseResPath'"}),
                         [](const auto& info) { return std::string(info.param.name); });

#ifndef NDEBUG
TEST_F(Start, HandsTheDebugLoginFromItsOwnFileToTheScriptsAsItIs) {
    Write("config/debug_login.json",
          R"({"UserName": "tester", "Password": "p@ss", "ServerIP": "127.0.0.1", "ServerPort": 29000})");
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    EXPECT_EQ(Eval("table.concat(Rec.login, '|')"), "tester|p@ss|127.0.0.1|29000");
    // The password must reach the scripts but not the log, so every logged line is searched for
    // it.
    for (const auto& line : m_log->Texts()) EXPECT_EQ(line.find("p@ss"), std::string::npos) << line;
}
#endif

TEST_F(Start, WithoutLoginTheScriptsGetEmptyTextsAndPortZero) {
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    // Three empty texts and the number 0 joined by bars give "|||0"; a nil among them would make
    // table.concat fail or cut the list short.
    EXPECT_EQ(Eval("table.concat(Rec.login, '|')"), "|||0");
}

TEST_F(Start, TheFirstLaunchTriesTheMovieAndWritesTheLaunchedFlagAndTheNextDoesNot) {
    EXPECT_TRUE(EntryPoint::IsFirstLaunched());
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    for (int i = 0; i < 3; ++i) Step();
    // The test folder holds no such movie, so the logged failure is the sign that playing it was
    // tried.
    EXPECT_TRUE(Logged("failed to play movie: movie/start.mp4"));
    EXPECT_FALSE(EntryPoint::IsFirstLaunched());

    // The second start imitates a new process over the same files: log, player and statics are
    // cleared, then the same folders are set again so that the launched flag written by the first
    // start is found. Without clearing the log, the first start's movie line would fail the last
    // check.
    m_log->Clear();
    VornicEngine::Player::Instance().Reset();
    EntryPoint::ResetStatics();
    VornicEngine::Application::SetdataPath(m_dir.string());
    VornicEngine::Application::SetstreamingAssetsPath(m_dir.string());
    VornicEngine::Application::SetpersistentDataPath((m_dir / "persistent").string());
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    EXPECT_FALSE(Logged("failed to play movie: movie/start.mp4"));
}

// A link planted at the launched flag's name is replaced by the flag, never written through.
TEST_F(Start, TheLaunchedFlagReplacesALinkAtItsName) {
    const std::filesystem::path victim = m_dir / "victim";
    std::ofstream(victim, std::ios::binary) << "untouched";
    // No start has run in this test, so the flag's folder may not exist yet and must be made
    // before the link can be placed in it.
    std::filesystem::create_directories(std::filesystem::path(EntryPoint::GetFirstLanchedFlagPath()).parent_path());
    std::filesystem::create_symlink(victim, EntryPoint::GetFirstLanchedFlagPath());
    EntryPoint::SetLaunchedFlag();
    EXPECT_FALSE(std::filesystem::is_symlink(EntryPoint::GetFirstLanchedFlagPath()));
    // The flag is an empty file: its presence carries the meaning, not its content.
    EXPECT_EQ(std::filesystem::file_size(EntryPoint::GetFirstLanchedFlagPath()), 0u);
    std::ifstream in(victim, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "untouched");
}

TEST_F(Start, AGameInstanceThatCannotOpenItsPacksEndsWithItsOwnExitStatus) {
    // Without separate-file mode every pack must open from the assets path.
    Write(
        "config/bootstrap.json",
        R"({"SepFile": false, "NoProgramUpdate": true, "NoResourceUpdate": true, "AssetsPath": "./", "LuaPath": "Lua", )" +
            std::string(kLoopbackCollectors) + "}");
    // Wake and a fixed number of frames are used instead of StartGame, since this start is
    // expected to end without initialising.
    Wake();
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FALSE(m_entry->IsInited());
    EXPECT_TRUE(Logged("Failed to open: package/3rd.png"));
    EXPECT_TRUE(Logged("Failed to initialize file packages"));
    EXPECT_TRUE(Logged("Failed to initialize game"));
    // Not killed: the client quits with the status of a start that could not initialise, and says why.
    EXPECT_EQ(s_kills, 0);
    EXPECT_TRUE(VornicEngine::Application::quitRequested());
    EXPECT_EQ(VornicEngine::Application::quitExitCode(), EntryPoint::kExitGameInitFailed);
    // Exactly one line, so the reason for quitting is neither lost nor repeated over the 30
    // frames.
    EXPECT_EQ(m_log->CountContaining("the game cannot start: the resource pack 'package/3rd.png' cannot be opened"), 1);
    // The quit request is held by the application and would otherwise outlive this test and be
    // seen by the ones after it.
    VornicEngine::Application::CancelQuit();
}

// Without the settings file the start says so by the file's name and sets no telemetry collector: the
// built-in collectors lie off this machine. A settings file that cannot be read stops the start, naming it.
TEST_F(Start, AMissingSettingsFileIsReportedAndNoBuiltInCollectorIsUsed) {
    // The scene is created directly, with no settings written to the folder first.
    m_entry = GameClientBoot::CreateFirstScene(m_dir.string());
    EXPECT_EQ(m_log->CountContaining("config/bootstrap.json: no settings file at '"), 1);
    EXPECT_TRUE(Logged("BiLogUrl: none (no config/bootstrap.json)"));
    EXPECT_EQ(m_log->CountContaining("BiLogUrl:http"), 0);
    EXPECT_EQ(m_log->CountContaining("BiLogBak:"), 0);

    // A folder at the file's name cannot be read as a file whichever user runs the test;
    // permission bits would not stop root.
    fs::create_directories(m_dir / "unreadable" / "config" / "bootstrap.json");
    try {
        BootstrapSettings::Load((m_dir / "unreadable").string(), false);
        ADD_FAILURE() << "a folder at the settings file's name was taken";
    } catch (const System::IO::IOException& e) {
        EXPECT_NE(std::string(e.what()).find("config/bootstrap.json"), std::string::npos) << e.what();
    }
}

TEST_F(Start, KeepsTheScreenAwakeUntilThirtySecondsOfGameTimeAfterTheUpdate) {
    // The manager is shared, so the test compares against the count found here and does not assume
    // that it starts at zero.
    const size_t before = SleepTimeoutManager::Instance().ControllerCount();
    StartGame();
    ASSERT_TRUE(m_entry->IsInited());
    EXPECT_EQ(SleepTimeoutManager::Instance().ControllerCount(), before + 1);
    EXPECT_EQ(VornicEngine::Screen::sleepTimeout(), VornicEngine::SleepTimeout::NeverSleep);
    // Half speed: 30 seconds of game time take 60 seconds of frames.
    VornicEngine::Time::SetmaximumDeltaTime(1.0f);
    ECGameInst::ChangeTimeScale(0.5f, 0.0f, 1000.0f, 0.0f);
    // 58 frames of 1 s at half speed are 29 s of game time, just short of the limit. The four
    // frames after that bring it to 62 frames, or 31 s, past the 30 s at which the controller is
    // removed.
    for (int i = 0; i < 58; ++i) Step(1.0f);
    EXPECT_EQ(SleepTimeoutManager::Instance().ControllerCount(), before + 1) << "29 s of game time";
    for (int i = 0; i < 4; ++i) Step(1.0f);
    EXPECT_EQ(SleepTimeoutManager::Instance().ControllerCount(), before);
}

// ---- paths ----

struct PathCase {
    const char* name;
    const char* assetsSetting;
    const char* luaSetting;
    std::string assets;  // "{data}" and "{persistent}" stand for the engine's directories
    std::string lua;
};

class Paths : public BootFixture, public ::testing::WithParamInterface<PathCase> {};

TEST_P(Paths, ResolveAsTheSettingsSay) {
    const PathCase& c = GetParam();
    // Puts this run's folders in place of the markers, since the temporary folder is not known
    // when the table of cases is built. Only the first occurrence of each marker is replaced.
    auto expand = [&](std::string text) {
        for (const auto& [key, value] : {std::pair<std::string, std::string>{"{data}", m_dir.string()},
                                         {"{persistent}", (m_dir / "persistent").string()}}) {
            if (const size_t at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
        }
        return text;
    };
    const Ref<VornicEngine::GameObject> go = MakeRef<VornicEngine::GameObject>("paths");
    go->SetActive(false);
    EntryPoint* ep = go->AddComponent<EntryPoint>();
    ep->AssetsPath = c.assetsSetting;
    ep->LuaPath = c.luaSetting;
    // Resolves the two settings in place, so the same fields hold the raw settings before the call
    // and the final paths after it. It is called directly here, without running a start.
    ep->SetupPath();
    EXPECT_EQ(ep->AssetsPath, expand(c.assets));
    EXPECT_EQ(ep->LuaPath, expand(c.lua));
    // The backup path is the same in every case, whatever the two settings say.
    EXPECT_EQ(ep->BackupAssetsPath, "assets://res_base");
}

// A relative scripts path is joined to the assets path already resolved, as text: "../lua" after
// "./game" gives "{data}/./game/../lua", with the dots kept. An empty scripts path takes over the
// assets path, and an empty assets path falls back to the persistent folder. A name without a
// leading dot, such as "Lua", stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Settings, Paths,
    ::testing::Values(PathCase{"BothEmpty", "", "", "{persistent}", "{persistent}"},
                      PathCase{"DotSlashKeepsThePrefix", "./game", "", "{data}/./game", "{data}/./game"},
                      PathCase{"ScriptsDotDot", "./game", "../lua", "{data}/./game", "{data}/./game/../lua"},
                      PathCase{"AbsoluteScriptsStay", "./game", "/opt/lua", "{data}/./game", "/opt/lua"},
                      PathCase{"PlainNamesStay", "/srv/assets", "Lua", "/srv/assets", "Lua"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Start, SeparateFileModeSkipsTheResourceUpdateAndForcedEvaluationWins) {
    const Ref<VornicEngine::GameObject> go = MakeRef<VornicEngine::GameObject>("flags");
    go->SetActive(false);
    EntryPoint* ep = go->AddComponent<EntryPoint>();
    EXPECT_FALSE(ep->IsNoResourceUpdate());
    // SepFile alone changes the answer; the component's own setting for skipping the update is not
    // touched.
    ep->SepFile = true;
    EXPECT_TRUE(ep->IsNoResourceUpdate());
    EXPECT_FALSE(ep->IsEvaluation());
    ep->ForceEvaluation = true;
    EXPECT_TRUE(ep->IsEvaluation());
}

struct MiniPackCase {
    const char* name;
    const char* xml;
    int expected;  // 0 false, 1 true, -1 throws
};

class MiniPackage : public BootFixture, public ::testing::WithParamInterface<MiniPackCase> {};

// The element counts only directly under the root: Nested holds the value "true" one level deeper
// and still reads as false. Letter case does not matter, so "TRUE" is true, while a missing
// element means false. Text that is not a boolean and XML that breaks off both raise
// FormatException.
TEST_P(MiniPackage, ReadsTheMinipackElementOfTheInstalledVersion) {
    const MiniPackCase& c = GetParam();
    Write("config/local_version.xml", c.xml);
    if (c.expected < 0) {
        EXPECT_THROW(EntryPoint::IsMiniPackage(), System::FormatException);
    } else {
        EXPECT_EQ(EntryPoint::IsMiniPackage(), c.expected == 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Versions, MiniPackage,
    ::testing::Values(MiniPackCase{"NoElement", R"(<version><program value="1.0"/></version>)", 0},
                      MiniPackCase{"TrueAnyCase", R"(<version><minipack value="TRUE"/></version>)", 1},
                      MiniPackCase{"False", R"(<version><minipack value="false"/></version>)", 0},
                      MiniPackCase{"Nested", R"(<version><a><minipack value="true"/></a></version>)", 0},
                      MiniPackCase{"NotABoolean", R"(<version><minipack value="yes"/></version>)", -1},
                      MiniPackCase{"Malformed", R"(<version><minipack)", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- settings files ----

struct BadSettings {
    const char* name;
    const char* text;
    // A part of the expected message. The first case looks for the file's name, the others for the
    // words about the field or the rule it broke.
    const char* message;
};

// Parse works on the text alone, so these cases need neither the boot fixture nor files on disk.
class SettingsErrors : public ::testing::TestWithParam<BadSettings> {};

TEST_P(SettingsErrors, NameTheFileAndTheField) {
    const BadSettings& c = GetParam();
    try {
        // The second argument is only the name to show in messages; no file of that name is
        // opened.
        BootstrapSettings::Parse(c.text, "config/bootstrap.json");
        FAIL() << "no error";
    } catch (const System::FormatException& e) {
        EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
    }
}

// The numbers lie just outside a limit or have the wrong form: level 9 against 0..5, sizes of 0
// against a minimum of 1, and 1.5 where an integer is needed.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsErrors,
    ::testing::Values(BadSettings{"NotJson", "{", "config/bootstrap.json: not valid JSON"},
                      BadSettings{"NotAnObject", "[]", "the top level must be an object"},
                      BadSettings{"WrongType", R"({"SepFile": 1})", "\"SepFile\" must be true or false"},
                      BadSettings{"TextExpected", R"({"LuaPath": 3})", "\"LuaPath\" must be a text"},
                      BadSettings{"LevelOutOfRange", R"({"WriteLogLevel": 9})", "\"WriteLogLevel\" must lie in 0..5"},
                      BadSettings{"CheckLevelNotInteger", R"({"LuaCheckingLevel": 1.5})", "must be an integer"},
                      BadSettings{"NoLogFile", R"({"LogFileLimitMiB": 0})",
                                  "\"LogFileLimitMiB\" must lie in 1..1048576"},
                      BadSettings{"NoAnswerLimit", R"({"DownloadAnswerLimitKiB": 0})",
                                  "\"DownloadAnswerLimitKiB\" must lie in 1..1048576"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BootstrapSettingsFile, ReadsEveryFieldAndKeepsDefaultsForTheRest) {
    const BootstrapSettings s = BootstrapSettings::Parse(
        R"({"NoProgramUpdate": true, "SepFile": true, "AssetsPath": "./a", "WriteLogLevel": 2, "LuaCheckingLevel": 0,
            "DebugFlag": true, "BiLogUrl": "https://127.0.0.1:4430/c?", "LogFileLimitMiB": 3})",
        "config/bootstrap.json");
    EXPECT_TRUE(s.NoProgramUpdate);
    // Not named in the text above, so this shows the default, as do LuaPath, UserName and
    // ServerPort below.
    EXPECT_FALSE(s.NoResourceUpdate);
    EXPECT_TRUE(s.SepFile);
    EXPECT_EQ(s.AssetsPath, "./a");
    EXPECT_EQ(s.LuaPath, "");
    EXPECT_EQ(s.WriteLogLevel, ECLogLevel::Error);
    EXPECT_EQ(s.LuaCheckingLevel, 0);
    EXPECT_EQ(s.LogFileLimitMiB, 3);
    EXPECT_EQ(BootstrapSettings().LogFileLimitMiB, 64);
    EXPECT_TRUE(s.DebugFlag);
    EXPECT_EQ(s.BiLogUrl, "https://127.0.0.1:4430/c?");
    EXPECT_EQ(s.BiLogUrlBak, "");  // empty: the region table's address
    EXPECT_EQ(s.UserName, "");
    EXPECT_EQ(s.ServerPort, 0);
    // The transfer bounds: the defaults, and each from its field.
    const Downloader::TransferLimits defaults = s.TransferLimits();
    EXPECT_EQ(defaults.answerBytes, 16 * 1024 * 1024);
    EXPECT_EQ(defaults.cloudAnswerBytes, 64 * 1024);
    // 4 GiB is 2 to the power 32, which does not fit in 32 bits; the shift must be done on a
    // 64-bit value.
    EXPECT_EQ(defaults.fileBytes, int64_t{4} << 30);
    const Downloader::TransferLimits set =
        BootstrapSettings::Parse(R"({"DownloadAnswerLimitKiB": 8, "CloudAnswerLimitKiB": 2, "DownloadFileLimitMiB": 3,
                                     "DownloadLowSpeedBytesPerSecond": 0, "DownloadLowSpeedSeconds": 5})",
                                 "config/bootstrap.json")
            .TransferLimits();
    // The fields are given in KiB or MiB and the limits are held in bytes: 8 KiB becomes 8192, 2
    // KiB becomes 2048 and 3 MiB becomes 3145728.
    EXPECT_EQ(set.answerBytes, 8 * 1024);
    EXPECT_EQ(set.cloudAnswerBytes, 2 * 1024);
    EXPECT_EQ(set.fileBytes, 3 * 1024 * 1024);
    // Zero is accepted here, unlike in the size limits, whose smallest value is 1.
    EXPECT_EQ(set.lowSpeedBytesPerSecond, 0);
    EXPECT_EQ(set.lowSpeedSeconds, 5);
    // ParseLogin writes into the settings it is handed, so it gets a copy. Port 70000 is above
    // 65535 and must be refused.
    BootstrapSettings login = s;
    EXPECT_THROW(BootstrapSettings::ParseLogin(R"({"ServerPort": 70000})", "config/debug_login.json", login),
                 System::FormatException);
}

TEST(BootstrapSettingsFile, TakesTheAddressFromTheSettingsAndOnlyTheAccountFromTheOwnerOnlyFile) {
    const fs::path dir = MakeTempDir("gc_boot_account_");
    fs::create_directories(dir / "config");
    std::ofstream(dir / "config" / "bootstrap.json") << R"({"ServerIP": "127.0.0.1", "ServerPort": 29101})";
    const fs::path account = dir / "config" / "demo_account.json";
    // The account file names another address and port on purpose; neither may win over those in
    // bootstrap.json.
    std::ofstream(account) << R"({"UserName": "demo", "Password": "pw", "ServerIP": "127.0.0.2", "ServerPort": 1})";
    // A newly made file usually gets group and other read rights from the umask, and Load would
    // then refuse it, so the mode is set explicitly.
    ASSERT_EQ(chmod(account.c_str(), 0600), 0);
    const BootstrapSettings s = BootstrapSettings::Load(dir.string(), false);
    EXPECT_EQ(s.UserName, "demo");
    EXPECT_EQ(s.Password, "pw");
    EXPECT_EQ(s.ServerIP, "127.0.0.1");
    EXPECT_EQ(s.ServerPort, 29101);
    EXPECT_EQ(s.ServerAddressSource, "config/bootstrap.json");
    // Readable by the group or by others: refused, naming the file.
    for (mode_t mode : {0640, 0604, 0620}) {
        ASSERT_EQ(chmod(account.c_str(), mode), 0);
        EXPECT_THROW(BootstrapSettings::Load(dir.string(), false), System::UnauthorizedAccessException) << mode;
    }
    // Without an address anywhere, no source is named.
    EXPECT_EQ(BootstrapSettings::Parse("{}", "config/bootstrap.json").ServerAddressSource, "");
    // With the error code overload a failed clean-up does not throw and so does not fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace boot_test
