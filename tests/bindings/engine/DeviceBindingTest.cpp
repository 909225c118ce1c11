// The application and device bindings from a real VM: scalar conversions (single precision, non-
// numbers as 0, numeric texts), the fixed getters, the resolution value with its write-back and its
// lists, the URL escape and unescape, the quit on each kind of platform, the resource unloads, the
// text asset's bytes, the asynchronous operation, and the input statics fed through injected input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "../BindingFixture.h"
#include "../ScriptCase.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Player.h"
#include "engine/app/Process.h"
#include "engine/assets/Resources.h"
#include "engine/render/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Texture2D.h"
#include "net/ByteArray.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace BindingTest {
namespace {

using VornicEngine::Application;
using VornicEngine::Input;
using VornicEngine::Player;
using VornicEngine::RuntimePlatform;

// The player, system information and process hooks are shared by the whole test program, so they
// are put back around each test. Within one test nothing is reset, and the rows of a case list
// build on each other.
class DeviceBinding : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        Player::Instance().Reset();
        VornicEngine::SystemInfo::Reset();
        Run(kScriptResults);
    }
    // The killer set by the quit cases captures local variables of the test by reference, so it
    // must be removed before anything could call it again. The pretended process state is put back
    // to true for the same reason: the next test would inherit it.
    void TearDown() override {
        Player::Instance().Reset();
        VornicEngine::SystemInfo::Reset();
        VornicEngine::Process::SetKiller(nullptr);
        VornicEngine::Process::SetHasCurrentProcess(true);
        BindingFixture::TearDown();
    }
    // Advances the player by one frame of 0.02 seconds. Injected input and started operations show
    // their results only after such a step.
    void Step() { Player::Instance().Step(0.02f); }
    // Runs the rows in order in the same VM, setup first and then the expression. Script globals
    // and engine state carry over from row to row, so moving or removing a row can change what
    // later rows read.
    void ExpectCases(std::initializer_list<ScriptCase> cases) {
        for (const ScriptCase& c : cases) {
            // Adds the row's name to any failure message, since all rows share the same assertion
            // line.
            SCOPED_TRACE(c.name);
            if (c.setup[0] != '\0') Run(c.setup);
            ExpectCase(Eval(c.expression), c);
        }
    }
};

// Seventeen digits are enough to show a double in full, so a value narrowed to single precision
// appears as 0.10000000149011612 where an unnarrowed one would appear as 0.10000000000000001. The
// setters called without an argument are first given 30, so the 0 read afterwards must come from
// the second call and not from a default.
TEST_F(DeviceBinding, ScalarsAndFixedValues) {
    // Booleans follow Lua's rule that only nil and false are false, so passing 0 turns a flag on.
    // The authorization request hands back an operation that is done at once, without a frame
    // being stepped, although nothing was granted.
    ExpectCases({
        {"TimeScaleIsSinglePrecision", "Time.set_timeScale(0.1)", "string.format('%.17g', Time.get_timeScale())",
         "0.10000000149011612"},
        {"NumericTextConverts", "Time.set_timeScale('0.5')", "Time.get_timeScale()", "0.5"},
        {"NonNumericTextIsZero", "Time.set_timeScale('fast')", "Time.get_timeScale()", "0"},
        {"MissingIntegerIsZero", "Time.set_captureFramerate(30) Time.set_captureFramerate()",
         "Time.get_captureFramerate()", "0"},
        {"EngineRefusalIsTheErrorPair", "", "res(Time_.set_fixedDeltaTime_, 0)", "~ERR Time.fixedDeltaTime"},
        {"ParticleDeltaNarrowed", "Time.set_maximumParticleDeltaTime(0.1)",
         "string.format('%.17g', Time.get_maximumParticleDeltaTime())", "0.10000000149011612"},
        {"QualityNumberNarrowed", "QualitySettings.set_shadowDistance(0.1)",
         "string.format('%.17g', QualitySettings.get_shadowDistance())", "0.10000000149011612"},
        {"FrameRateNoArgumentIsZero", "Application.set_targetFrameRate(30) Application.set_targetFrameRate()",
         "Application.get_targetFrameRate()", "0"},
        {"ZeroIsTrue", "Application.set_runInBackground(0) Screen.set_lockCursor(0)",
         "tostring(Application.get_runInBackground()) .. tostring(Screen.get_lockCursor())", "truetrue"},
        {"BooleanNoArgumentIsFalse", "Screen.set_autorotateToPortrait()", "Screen.get_autorotateToPortrait()", "false"},
        {"WebPlayerFalse", "", "Application.get_isWebPlayer()", "false"},
        {"WebSecurityFalse", "", "Application.get_webSecurityEnabled()", "false"},
        {"SourceValueEmpty", "", "'[' .. Application.get_srcValue() .. ']'", "[]"},
        {"UnsupportedMarker", "", "SystemInfo.get_unsupportedIdentifier()", "n/a"},
        {"PlatformCode", "", "Application.get_platform()", "11"},
        {"LanguageCode", "", "Application.get_systemLanguage()", "10"},
        {"LevelStreamed", "",
         "tostring(Application.CanStreamedLevelBeLoaded('Town')) .. ' ' .. "
         "Application.GetStreamProgressForLevel('Town') .. ' ' .. "
         "Application.GetStreamProgressForLevel(nil)",
         "true 1 0"},
        {"NoAuthorizationGranted", "",
         "tostring(Application.HasUserAuthorization(1)) .. ' ' .. "
         "tostring(Application.RequestUserAuthorization(2):get_isDone())",
         "false true"},
        {"FormatQueries", "",
         "tostring(SystemInfo.SupportsTextureFormat(4)) .. tostring("
         "SystemInfo.SupportsRenderTextureFormat(0))",
         "truetrue"},
        {"QualityNamesTablesDistinct", "a = QualitySettings.get_names() b = QualitySettings.get_names()",
         "tostring(a ~= b) .. ' ' .. #a .. ' ' .. a[1] .. ' ' .. a[6]", "true 6 Fastest Fantastic"},
        {"CascadeSplitVector", "QualitySettings.set_shadowCascade4Split({x = 0.5, y = 0.25, z = 0.125})",
         "QualitySettings.get_shadowCascade4Split().y", "0.25"},
    });
}

// The one-argument level change leaves the expensive-changes flag to the engine (which applies
// them); the first form with only an index passes false, keeping the anti-aliasing as it was.
TEST_F(DeviceBinding, QualityLevelForms) {
    // Anti-aliasing serves as the witness. It is set to 1 and stays 1 when only an index is
    // passed, but becomes 4 when the level's own settings are applied. The rows depend on their
    // order: the second leaves level 4, three increases then stop at 5, the last of the six
    // levels, and the decrease with true goes from 5 back to 4 and replaces the 3 by 4.
    ExpectCases({
        {"IndexOnlyPassesFalse", "QualitySettings.set_antiAliasing(1) QualitySettings.SetQualityLevel(5)",
         "QualitySettings.GetQualityLevel() .. ' ' .. QualitySettings.get_antiAliasing()", "5 1"},
        {"ShortFormApplies", "QualitySettings.set_antiAliasing(1) QualitySettings.SetQualityLevel_2(4)",
         "QualitySettings.GetQualityLevel() .. ' ' .. QualitySettings.get_antiAliasing()", "4 4"},
        {"UpAndDownClamp",
         "QualitySettings.IncreaseLevel() QualitySettings.IncreaseLevel_2() QualitySettings.IncreaseLevel(true)",
         "QualitySettings.get_currentLevel()", "5"},
        {"DownWithFlag", "QualitySettings.set_antiAliasing(3) QualitySettings.DecreaseLevel(true)",
         "QualitySettings.GetQualityLevel() .. ' ' .. QualitySettings.get_antiAliasing()", "4 4"},
    });
}

// A resolution reaches the script as a boxed value, so these rows check which reads share one box
// and which get their own. They also check that writing to a box does not change the screen.
TEST_F(DeviceBinding, ResolutionValues) {
    // A fixed list gives the rows known entries: 800 wide in the first and a refresh rate of 75 in
    // the second.
    VornicEngine::Screen::Setresolutions({{800, 600, 60}, {1024, 768, 75}});
    // keep and a are the same object, so setting a's width to 5 shows through keep, while b and
    // the screen stay at 1280. Leaving out the refresh rate keeps the 60 in force, and the
    // four-argument form changes it to 30. The last row asks for 8193, one over the limit of 8192.
    // It is refused, and the width still reads 640 from the last accepted change, so a refused
    // size leaves the screen as it was.
    ExpectCases({
        {"Current", "",
         "(function() local r = Screen.get_currentResolution() return r:get_width() .. 'x' .. "
         "r:get_height() .. '@' .. r:get_refreshRate() end)()",
         "1280x720@60"},
        {"SetterRebindsWhileAnEarlierCopyKeeps",
         "a = Screen.get_currentResolution() b = Screen.get_currentResolution() keep = a a:set_width(5)",
         "keep:get_width() .. ' ' .. b:get_width() .. ' ' .. Screen.get_width() .. ' ' .. tostring(rawequal(a, keep))",
         "5 1280 1280 true"},
        {"SetterNoArgumentIsZero", "c = Screen.get_currentResolution() c:set_refreshRate()", "c:get_refreshRate()",
         "0"},
        {"ListsAreDistinct", "l1 = Screen.get_resolutions() l2 = Screen.get_resolutions() l1[1]:set_width(1)",
         "tostring(l1 ~= l2) .. ' ' .. tostring(l1[1] ~= l2[1]) .. ' ' .. l1[1]:get_width() .. ' ' .. "
         "l2[1]:get_width() .. ' ' .. #l1 .. ' ' .. l2[2]:get_refreshRate()",
         "true true 1 800 2 75"},
        {"NilSelfIsTheErrorPair", "", "res(Resolution_.get_width_, nil)", "~ERR "},
        {"NumberSelfIsTheErrorPair", "", "res(Resolution_.set_height_, 5, 1)", "~ERR Specified cast is not valid."},
        {"OtherObjectIsTheErrorPair", "", "res(Resolution_.get_height_, Application.LoadLevelAsync('Town'))",
         "~ERR Specified cast is not valid."},
        {"SetResolutionThreeArguments", "Screen.SetResolution(800, 600, false)",
         "Screen.get_width() .. ' ' .. tostring(Screen.get_fullScreen()) .. ' ' .. "
         "Screen.get_currentResolution():get_refreshRate()",
         "800 false 60"},
        {"SetResolutionRefreshRate", "Screen.SetResolution(640, 480, true, 30)",
         "Screen.get_height() .. ' ' .. tostring(Screen.get_fullScreen()) .. ' ' .. "
         "Screen.get_currentResolution():get_refreshRate()",
         "480 true 30"},
        {"SetResolutionRefused", "", "res(Screen_.SetResolution_, 0, 600)", "~ERR Screen resolution must be positive"},
        {"SetResolutionTooLarge", "", "res(Screen_.SetResolution_, 8193, 600, true, 60) .. ' ' .. Screen.get_width()",
         "~and at most 8192 a side, got 8193x600 640"},
    });
    // With no resolutions the script still gets a table of length 0 and not nil, so a loop over it
    // needs no check.
    VornicEngine::Screen::Setresolutions({});
    EXPECT_EQ(Eval("(function() local t = Screen.get_resolutions() return type(t) .. #t end)()"), "table0");
}

// A space becomes + and a real + becomes %2b, which is why the reverse can read every + as a
// space. The round trip is exact only for valid UTF-8: the lone byte 255 comes back as the three
// bytes EF BF BD of the replacement character.
TEST_F(DeviceBinding, UrlEscapeAndUnescape) {
    // The doubled backslashes leave decimal escapes for Lua to read, so '\\195\\169' is the two
    // bytes C3 A9, one character, and escapes to %c3%a9. Unescaping keeps a percent sign that
    // lacks two hex digits and reads on after it: in '%zz%4g%41' the first two marks stay and %41
    // becomes A. The same holds at the end of the text, where '100%' and 'a%4' are too short to
    // decode.
    ExpectCases({
        {"TheTwentyFiveCharacters", "", "WWW.EscapeURL('@&;:<>=?\"\\'/\\\\!#%+$,{}|^[]`')",
         "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"SpaceAndAmpersand", "", "WWW.EscapeURL('a b&c')", "a+b%26c"},
        {"RoundTrip", "", "WWW.UnEscapeURL(WWW.EscapeURL('a b&c/\\1\\255'))", "a b&c/\1\xEF\xBF\xBD"},
        {"ControlBytesAndDelete", "", "WWW.EscapeURL('\\0\\1\\31\\127')", "%00%01%1f%7f"},
        {"MultiByteCharacter", "", "WWW.EscapeURL('\\195\\169')", "%c3%a9"},
        {"OtherBytesStay", "", "WWW.EscapeURL('Az09-_.~*()')", "Az09-_.~*()"},
        {"LowerAndUpperHex", "", "WWW.UnEscapeURL('%c3%a9%C3%A9') == '\\195\\169\\195\\169'", "true"},
        {"PlusIsSpace", "", "WWW.UnEscapeURL('a+b%2B')", "a b+"},
        {"NumberIsText", "", "WWW.EscapeURL(12.5)", "12.5"},
        {"EmptyText", "", "'[' .. WWW.EscapeURL('') .. WWW.UnEscapeURL('') .. ']'", "[]"},
        {"NilEscapeIsTheErrorPair", "", "res(WWW_.EscapeURL_, nil)", "~ERR "},
        {"NilUnescapeIsTheErrorPair", "", "res(WWW_.UnEscapeURL_, {})", "~ERR "},
        {"PercentAtTheEnd", "", "WWW.UnEscapeURL('100%')", "100%"},
        {"PercentWithOneDigitAtTheEnd", "", "WWW.UnEscapeURL('a%4')", "a%4"},
        {"PercentWithoutHex", "", "WWW.UnEscapeURL('%zz%4g%41')", "%zz%4gA"},
        {"InvalidByteReadAsReplacement", "", "WWW.UnEscapeURL('%ff') == '\\239\\191\\189'", "true"},
        {"TextWithoutMarksUnchanged", "", "WWW.UnEscapeURL('plain text')", "plain text"},
    });
}

struct QuitCase {
    const char* name;
    RuntimePlatform platform;
    // This is the pretended state given to the test; the three fields after it are the expected
    // outcome. In each row exactly one of killed and quit is true.
    bool hasProcess;
    bool killed;
    bool quit;
    bool warned;
};

class QuitBinding : public DeviceBinding, public ::testing::WithParamInterface<QuitCase> {};

// Covers the two ways a quit can go: the process is killed on the spot, or a request is recorded
// for the player to act on.
TEST_P(QuitBinding, KillsOrQuits) {
    const QuitCase& c = GetParam();
    Application::Setplatform(c.platform);
    VornicEngine::Process::SetHasCurrentProcess(c.hasProcess);
    // Collects the lines that arrive on the main thread. The worker's line is therefore not in it
    // until the waiting lines have been passed on.
    EngineLogCapture mainThreadLog(EngineLogCapture::MainThread);
    // A line logged on another thread waits for the next frame; a kill must not lose it.
    std::thread([] { VornicEngine::Debug::Log("queued before the quit"); }).join();
    bool killed = false;
    bool flushedFirst = false;
    // Stands in for the real kill so that the test program survives. The log is checked inside the
    // callback because only there is it certain that the line came out before the kill; a check
    // after the call could not tell the order.
    VornicEngine::Process::SetKiller([&] {
        killed = true;
        flushedFirst = mainThreadLog.CountContaining("queued before the quit") == 1;
    });
    // An empty answer means that the call neither returned a value nor failed, even in the row
    // where no process is found.
    EXPECT_EQ(Eval("res(Application_.Quit_)"), "");
    EXPECT_EQ(killed, c.killed);
    // flushedFirst is set only by the killer, so it says nothing in the rows where the killer must
    // not run.
    if (c.killed) {
        EXPECT_TRUE(flushedFirst);
    }
    EXPECT_EQ(Application::quitRequested(), c.quit);
    // The message must appear exactly once when a platform that kills finds no process, and not at
    // all in the other rows.
    EXPECT_EQ(mainThreadLog.CountContaining("--- GetCurrentProcess: NULL!"), c.warned ? 1 : 0);
}

// The Linux row has a process and still only requests a quit, so the platform decides and not the
// presence of a process. The editor row has no process and gives no warning, while Android without
// one warns and falls back to the request.
INSTANTIATE_TEST_SUITE_P(
    Platforms, QuitBinding,
    ::testing::Values(QuitCase{"Android", RuntimePlatform::Android, true, true, false, false},
                      QuitCase{"IPhone", RuntimePlatform::IPhonePlayer, true, true, false, false},
                      QuitCase{"Windows", RuntimePlatform::WindowsPlayer, true, true, false, false},
                      QuitCase{"AndroidWithoutProcess", RuntimePlatform::Android, false, false, true, true},
                      QuitCase{"Linux", RuntimePlatform::LinuxPlayer, true, false, true, false},
                      QuitCase{"Editor", RuntimePlatform::WindowsEditor, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Linux is used because Quit there only records a request; on a platform that kills there would be
// nothing left to withdraw.
TEST_F(DeviceBinding, CancelQuitWithdrawsTheRequest) {
    Application::Setplatform(RuntimePlatform::LinuxPlayer);
    Run("Application.Quit() Application.CancelQuit()");
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(DeviceBinding, ResourceUnloads) {
    auto go = MakeRef<VornicEngine::GameObject>("scene object");
    SetGlobal("go", go.Get());
    // The test keeps its own reference, so the object's memory outlives the unload. That is what
    // allows the checks below to ask a destroyed texture whether it is alive and what its id is.
    auto held = MakeRef<VornicEngine::Texture2D>(2, 2, VornicEngine::TextureFormat::RGBA32, false);
    VornicEngine::Resources::RegisterAsset(held);
    SetGlobal("tex", held.Get());
    ExpectCases({
        {"NilDoesNothing", "", "res(Resources_.UnloadAsset_) .. '|' .. res(Resources_.UnloadAsset_, nil)", "|"},
        {"SceneObjectRefused", "", "res(Resources_.UnloadAsset_, go)", "~ERR UnloadAsset may only be used"},
        {"NotAnEngineObject", "", "res(Resources_.UnloadAsset_, Screen.get_currentResolution())",
         "~ERR Specified cast is not valid."},
        {"OneAsset", "Resources.UnloadAsset(tex)", "tex:get_isnil()", "true"},
    });
    // Unloading destroys the asset and also removes it from the resource table, even though a
    // reference is still held. The refused scene object must come through unharmed.
    EXPECT_FALSE(VornicEngine::IsAlive(held));
    EXPECT_EQ(VornicEngine::Resources::FindAsset(held->GetInstanceID()), nullptr);
    EXPECT_TRUE(VornicEngine::IsAlive(go));

    // An asset only the table holds goes with the unused ones; the operation is done a frame later.
    int32_t id = 0;
    {
        // This reference ends with the block, which leaves the resource table as the only holder.
        // If it lived on, the texture would count as used.
        auto unused = MakeRef<VornicEngine::Texture2D>(2, 2, VornicEngine::TextureFormat::RGBA32, false);
        // The id is taken now because the object can no longer be asked for it once it has been
        // unloaded.
        id = unused->GetInstanceID();
        VornicEngine::Resources::RegisterAsset(unused);
    }
    Run("op = Resources.UnloadUnusedAssets()");
    // The asset is already gone when the call returns; only the operation's done state waits for
    // the step below.
    EXPECT_EQ(VornicEngine::Resources::FindAsset(id), nullptr);
    Step();
    EXPECT_EQ(Eval("tostring(op:get_isDone()) .. ' ' .. op:get_progress()"), "true 1");
}

TEST_F(DeviceBinding, TextAssetBytes) {
    // The length is given because a string built from the bare literal would end at the zero byte
    // and hold one character, not three.
    auto asset = MakeRef<VornicEngine::TextAsset>("notes", std::string("a\0b", 3));
    auto empty = MakeRef<VornicEngine::TextAsset>("empty", "");
    SetGlobal("asset", asset.Get());
    SetGlobal("empty", empty.Get());
    // The zero byte must survive on each way out: in the text length, in the byte string and in
    // the table 97,0,98. An asset without bytes gives nil, not an empty byte array.
    ExpectCases({
        {"Text", "", "#asset:get_text()", "3"},
        {"BytesKeepZero", "", "asset:get_bytes():get_string() == 'a\\0b'", "true"},
        {"BytesTable", "", "table.concat(asset:get_bytes():get_bytes(), ',')", "97,0,98"},
        {"NewByteArrayEachRead", "", "asset:get_bytes() ~= asset:get_bytes()", "true"},
        {"NoBytesIsNil", "", "empty:get_bytes()", "nil"},
        {"MissingSelf", "", "res(TextAsset_.get_text_, nil)", "~RAISED "},
    });
    // The global keeps the byte array reachable, so the pointer taken from it below stays valid
    // after the stack is popped.
    Run("kept = asset:get_bytes()");
    LuaDLL::lua_getglobal(L, "kept");
    auto* kept = System::As<ByteArray>(LuaStatic::FindObj(L, -1));
    LuaDLL::lua_pop(L, 1);
    ASSERT_NE(kept, nullptr);
    // Each read makes a new wrapper, but the wrappers point to the asset's own array, so reading
    // the bytes copies nothing.
    EXPECT_EQ(kept->bytes.get(), asset->byteArray().get()) << "the asset's array is shared, not copied";
}

// The operation is looked at before and after one frame. Until the step it reports not done with
// progress 0, and the level counts as loading; after it the new level is the active one.
TEST_F(DeviceBinding, AsynchronousLevelLoad) {
    Run("op = Application.LoadLevelAsync('Town') op:set_priority(3) op:set_allowSceneActivation(false)");
    EXPECT_EQ(Eval("tostring(op:get_isDone()) .. ' ' .. op:get_progress() .. ' ' .. op:get_priority() .. ' ' .. "
                   "tostring(op:get_allowSceneActivation()) .. ' ' .. tostring(Application.get_isLoadingLevel())"),
              "false 0 3 false true");
    Step();
    EXPECT_EQ(Eval("tostring(op:get_isDone()) .. ' ' .. Application.get_loadedLevelName() .. ' ' .. "
                   "tostring(Application.get_isLoadingLevel())"),
              "true Town false");
    Run("Application.LoadLevelAdditive('Cave')");
    Step();
    EXPECT_EQ(Eval("Application.get_loadedLevelName()"), "Town") << "an additive load keeps the active level";
    // The two failures take different routes: a missing scene name comes back as an error result,
    // while a missing operation object raises an error.
    EXPECT_EQ(Eval("res(Application_.LoadLevelAsync_, nil)"), "ERR a scene needs a name");
    EXPECT_EQ(Eval("res(AsyncOperation_.get_isDone_, nil)").rfind("RAISED ", 0), 0u);
}

// The address is checked by its scheme before anything is opened. The final comparison covers the
// whole list, so it also proves that neither refused address was recorded.
TEST_F(DeviceBinding, OpenUrlTakesWebAddressesOnly) {
    Run("Application.OpenURL('https://example.invalid/page')");
    EXPECT_EQ(Eval("res(Application_.OpenURL_, 'file:///etc/passwd')"),
              "ERR Application.OpenURL takes only http and https addresses, got \"file:///etc/passwd\"");
    EXPECT_EQ(Eval("res(Application_.OpenURL_, 'javascript:alert(1)')").rfind("ERR ", 0), 0u);
    EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{"https://example.invalid/page"});
}

TEST_F(DeviceBinding, ScreenshotStaysUnderItsFolder) {
    TempDir dir;
    // Screenshots go into a screenshots folder below this path, so the temporary folder receives
    // everything the test writes.
    Application::SetpersistentDataPath(dir.Path().string());
    Run("Application.CaptureScreenshot('shot.png')");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / "screenshots" / "shot.png"));
    // Each entry is a piece of Lua source, quotes included, so that nil can be passed as a real
    // nil and not as the text 'nil'.
    for (const char* name : {"'../escape.png'", "'/tmp/absolute.png'", "nil"}) {
        EXPECT_EQ(Eval(std::string("res(Application_.CaptureScreenshot_, ") + name + ")").rfind("ERR ", 0), 0u) << name;
    }
    // One step up from the screenshots folder is the temporary folder itself, so this is where
    // '../escape.png' would have landed had the name been accepted.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "escape.png"));
    // Without a path even a name that worked before is refused, since there is no folder to place
    // it under.
    Application::SetpersistentDataPath("");
    EXPECT_EQ(Eval("res(Application_.CaptureScreenshot_, 'shot.png')"),
              "ERR CaptureScreenshot: the persistent data path is not set");
}

// The input statics read what the injected input made of the last frame.
TEST_F(DeviceBinding, InputThroughInjectedFrames) {
    using VornicEngine::KeyCode;
    using VornicEngine::TouchPhase;
    // Injected input is not visible to the getters yet; it becomes the state of the frame begun by
    // the next Step.
    Input::InjectTouch(0, TouchPhase::Began, {10, 20});
    Input::InjectTouch(1, TouchPhase::Began, {30, 40});
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectAxis("Horizontal", 0.5f);
    Input::InjectAcceleration({1, 2, 3}, 0.1f);
    Step();
    Run("t0 = Input.GetTouch(0) all = Input.get_touches() again = Input.get_touches()");
    // Each read of the touches builds a new table with new values in it, so two lists of the same
    // frame share neither the table nor an entry.
    EXPECT_EQ(Eval("Input.get_touchCount() .. ' ' .. #all .. ' ' .. tostring(all ~= again) .. ' ' .. "
                   "tostring(all[1] ~= again[1]) .. ' ' .. tostring(all[1] ~= t0)"),
              "2 2 true true true");
    // Fetches a script global and unboxes the touch it holds. The touch is returned by value, so
    // it does not depend on the script object staying alive. If the global holds something else, a
    // touch with finger id -1 comes back and no null pointer is read.
    auto touchOf = [this](const char* global) {
        LuaDLL::lua_getglobal(L, global);
        auto* boxed = System::As<System::Boxed<VornicEngine::Touch>>(LuaStatic::FindObj(L, -1));
        // The pop keeps the Lua stack level across repeated calls, and it comes before the return
        // so that both outcomes pass through it.
        LuaDLL::lua_pop(L, 1);
        VornicEngine::Touch missing;
        missing.fingerId = -1;
        return boxed != nullptr ? boxed->Value : missing;
    };
    EXPECT_EQ(touchOf("t0").phase, TouchPhase::Began);
    EXPECT_EQ(touchOf("t0").position.y, 20.0f);
    // A key can be named by text or by code, and 32 is the code of the space key. Both forms must
    // agree on the held state and on the press edge.
    EXPECT_EQ(Eval("tostring(Input.GetKey('space')) .. tostring(Input.GetKey_2(32)) .. "
                   "tostring(Input.GetKeyDown('space')) .. tostring(Input.GetKeyDown_2(32)) .. "
                   "tostring(Input.get_anyKeyDown())"),
              "truetruetruetruetrue");
    EXPECT_EQ(Eval("Input.GetAxis('Horizontal') .. ' ' .. Input.GetAxisRaw('Horizontal')"), "0.5 0.5");
    EXPECT_EQ(Eval("Input.get_acceleration().y .. ' ' .. Input.get_accelerationEventCount() .. ' ' .. "
                   "#Input.get_accelerationEvents() .. ' ' .. type(Input.GetAccelerationEvent(0))"),
              "2 1 1 userdata");

    // The next frame: the fingers stay still, the key is held without its press edge.
    Input::InjectTouch(1, TouchPhase::Ended, {30, 40});
    // The release makes this a frame with an up edge: GetKeyUp is true while GetKey is already
    // false.
    Input::InjectKey(KeyCode::Space, false);
    Step();
    Run("t0 = Input.GetTouch(0) t1 = Input.GetTouch(1)");
    // Finger 0 was not injected again, so it stays down and turns from Began to Stationary by
    // itself.
    EXPECT_EQ(touchOf("t0").phase, TouchPhase::Stationary);
    // A finger that has ended is still listed for this one frame, so a script can see it lift;
    // after the next step the count drops to 1.
    EXPECT_EQ(touchOf("t1").phase, TouchPhase::Ended);
    EXPECT_EQ(Eval("tostring(Input.GetKeyDown('space')) .. tostring(Input.GetKeyUp('space')) .. "
                   "tostring(Input.GetKeyUp_2(32)) .. tostring(Input.GetKey_2(32))"),
              "falsetruetruefalse");
    // Nothing is injected for this frame, so the acceleration event list is emptied and only the
    // resting finger remains.
    Step();
    EXPECT_EQ(Eval("Input.get_touchCount() .. ' ' .. #Input.get_touches() .. ' ' .. #Input.get_accelerationEvents()"),
              "1 1 0");
    EXPECT_EQ(Eval("Input.get_acceleration().z"), "3") << "the latest reading stays the current acceleration";

    // Unknown names and an index past the single remaining touch come back as error results, not
    // as false or 0. The gyroscope is one shared object, unlike the touches, which are new on each
    // read.
    ExpectCases({
        {"UnknownKeyName", "", "res(Input_.GetKey_, 'no such key')", "~ERR "},
        {"UnknownAxis", "", "res(Input_.GetAxis_, 'Sideways')", "~ERR "},
        {"TouchOutOfRange", "", "res(Input_.GetTouch_, 5)", "~ERR Index out of bounds"},
        {"GyroscopeSameObject", "", "tostring(Input.get_gyro() == Input.get_gyro()) .. type(Input.get_compass())",
         "trueuserdata"},
        {"CursorIgnoresZ", "Input.set_compositionCursorPos({x = 3, y = 4, z = 9})",
         "Input.get_compositionCursorPos().x .. ',' .. Input.get_compositionCursorPos().y", "3,4"},
        {"NoJoysticks", "", "#Input.GetJoystickNames()", "0"},
        {"FlagsKeptAsData", "Input.set_backButtonLeavesApp(1) Input.set_compensateSensors(false)",
         "tostring(Input.get_backButtonLeavesApp()) .. tostring(Input.get_compensateSensors())", "truefalse"},
    });
    // A device without these sensors gives the script nil for the gyroscope and the compass, so a
    // script has to check before using them.
    Input::SetgyroscopePresent(false);
    Input::SetcompassPresent(false);
    Input::SetJoystickNames({"pad one", "pad two"});
    EXPECT_EQ(Eval("tostring(Input.get_gyro()) .. tostring(Input.get_compass()) .. "
                   "tostring(Input.get_isGyroAvailable()) .. ' ' .. table.concat(Input.GetJoystickNames(), ',')"),
              "nilnilfalse pad one,pad two");
}

}  // namespace
}  // namespace BindingTest
