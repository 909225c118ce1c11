// Versions, update, directory and platform calls from a real VM: the version files, the flags and
// device calls forwarded to the bootstrap, the extra-package layer over real packs, the crash
// reporter's channel condition and the process end.
#include <gtest/gtest.h>

#include "GameUtilServicesFixture.h"
#include "android/FennickAgent.h"
#include "android/VornicPlayerActivity.h"
#include "assets/AFileWrapper.h"
#include "assets/ANativeRuntime.h"
#include "engine/app/Process.h"
#include "native/pack/PackWriter.h"
#include "ui/UIEvaluation.h"
#include "world/input/ShakeDetector.h"

namespace ScriptApiTest {
namespace {

// Serves plain and parameterised tests alike. Only a TEST_P body may call GetParam(); the TEST_F
// tests below share the set-up but have no parameter.
class GameUtilPlatform : public ServicesFixture, public ::testing::WithParamInterface<ScriptCase> {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The script gets this file back as three values, value, name and content, which the
        // ProgramVersion row joins to "1.2.3|Spring|New maps".
        host.streamingFiles["config/local_version.xml"] =
            "<version value='1.2.3'><description name='Spring' content='New maps'/></version>";
        host.streamingFiles["res_base/res_base_version.xml"] = "<res value='407'/>";
        // Turns a raised error into a plain value that a row can compare. A call that succeeds
        // gives 'no error', so a missing argument check fails the row with a readable text.
        Run("function err(f, ...) local ok, e = pcall(f, ...) return ok and 'no error' or e end");
    }
};

TEST_P(GameUtilPlatform, Answer) {
    // The row's set-up script runs before its expression, in the same VM. Both this field and
    // `logged` are dereferenced to test for an empty text, so a row must never hold null in them.
    if (*GetParam().setup != '\0') Run(GetParam().setup);
    ExpectText(Eval(GetParam().expression), GetParam().expected);
    // The count must be exactly 1: a message logged twice fails as well as one not logged.
    if (*GetParam().logged != '\0') {
        EXPECT_EQ(Logged(GetParam().logged), 1) << EngineLog();
    }
}

// The flags are expected to alternate between true and false, so one wired to its neighbour's
// source shows up. The disk size, 123456789012, is above 4294967296 and would not survive a 32-bit
// integer. In NoDirectoryReply the package list is joined without tostring, so it must be an empty
// string: nil would raise. select('#') counts returned values even when they are nil.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameUtilPlatform,
    ::testing::Values(
        ScriptCase{"ProgramVersion", "", "table.concat({GameUtil.GetProgramCurrentVersionInfo()}, '|')",
                   "1.2.3|Spring|New maps"},
        ScriptCase{"ResBaseVersion", "", "GameUtil.GetResBaseVersion()", "407"},
        ScriptCase{"LocalResourceVersionIsATable", "",
                   "type(GameUtil.GetLocalResourceVersion()) .. "
                   "type(GameUtil.GetLocalResourceVersion()[1])",
                   "tablenumber"},
        ScriptCase{"NoDirectoryReply", "",
                   "tostring(GameUtil.GetDirVersion()) .. tostring(GameUtil.GetServerList()) .. '[' .. "
                   "GameUtil.GetExtraPackageList() .. ']' .. tostring(GameUtil.HasGotDirInfo())",
                   "nilnil[]false"},
        ScriptCase{"UpdateAddressesAreThree", "", "select('#', GameUtil.GetUpdateAddress())", "3"},
        ScriptCase{"AnnouncementIsAString", "", "type(GameUtil.GetAnnouncementDownloadURL())", "string"},
        ScriptCase{"Flags", "",
                   "table.concat({tostring(GameUtil.IsForceGuest()), tostring(GameUtil.IsOfficialEvaluation()), "
                   "tostring(GameUtil.IsiOSOfficial()), tostring(GameUtil.IsMiniPackage()), "
                   "tostring(GameUtil.IsNoResourceUpdate()), tostring(GameUtil.IsRunningInEditor())}, ' ')",
                   "true false true false true false"},
        ScriptCase{"SpecialRegionAndBattery", "", "GameUtil.GetSpecialRegion() .. GameUtil.GetBatteryRatio()", "sea64"},
        ScriptCase{"DiskSpaceOfTheLastArgument", "", "GameUtil.GetDiskFreeSpace('/a', '/b')", "123456789012"},
        ScriptCase{"ServerInfoNeedsStrings", "", "err(GameUtil.SaveCurrentServerInfo, 'h', nil, true)",
                   "~bad argument #2"},
        ScriptCase{"OpenExtraPackageNeedsStrings", "", "err(GameUtil.OpenExtraPackage, 'a.pck')", "~bad argument #2"},
        ScriptCase{"FennickSetUserIdNeedsAString", "", "err(GameUtil.FennickSetUserId)", "~bad argument #1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameUtilPlatform, VersionFilesThatAreMissingReadEmpty) {
    // Drops both files the set-up placed. The result "||" needs three empty strings, since two
    // separators join three entries, and each of the two reads logs its own missing file.
    host.streamingFiles.clear();
    EXPECT_EQ(Eval("table.concat({GameUtil.GetProgramCurrentVersionInfo()}, '|')"), "||");
    EXPECT_EQ(Eval("GameUtil.GetResBaseVersion()"), "0");
    EXPECT_EQ(Logged("Could not find file"), 2) << EngineLog();
}

TEST_F(GameUtilPlatform, ForwardedCalls) {
    Run("GameUtil.DestroyGameUpdateBackgroundDialog() GameUtil.EnableAndroidKeyBoard(true) "
        "GameUtil.PlayFullScreenMovie('intro.mp4') GameUtil.PlayFullScreenMovie('end.mp4', true)");
    // Each forwarded call appends its name and arguments, so this one text checks the order too.
    // The first movie call leaves out its second argument, which arrives as false.
    EXPECT_EQ(host.asked,
              "DestroyGameUpdateBackgroundDialog;EnableAndroidKeyBoard true;PlayFullScreenMovie intro.mp4 false;"
              "PlayFullScreenMovie end.mp4 true;");
    // The interval comes from the third argument, 1, and not from the second, 0.3.
    Run("GameUtil.SetShakeDetectorParam(2.5, 0.3, 1)");
    EXPECT_EQ(ShakeDetector::m_shakeAccelerationThreshold, 2.5f);
    EXPECT_EQ(ShakeDetector::m_shakeInterval, 1.0f);
    Run("GameUtil.CancelWaitingFunc('login')");
    // Has to be an ASSERT: back() on an empty list is undefined, so the test must stop here.
    ASSERT_FALSE(VornicPlayerActivity::CancelledWaitingFuncs().empty());
    EXPECT_EQ(VornicPlayerActivity::CancelledWaitingFuncs().back(), "login");
}

// The UI's evaluation mode goes on even when the flag is false; the answer is the bootstrap's.
TEST_F(GameUtilPlatform, SetEvaluationKeepsTheUIMode) {
    // The mode is static. Starting from false proves that the call below is what turns it on.
    UIEvaluation::SetEvaluationMode(false);
    EXPECT_EQ(Eval("GameUtil.SetEvaluation(false)"), "false");
    EXPECT_TRUE(UIEvaluation::EvaluationMode());
    // With another source asking for evaluation the answer is true although the script passed
    // false, while the forced flag itself stays false.
    host.evaluationByOtherSource = true;
    EXPECT_EQ(Eval("GameUtil.SetEvaluation(false)"), "true");
    EXPECT_FALSE(host.forceEvaluation);
    EXPECT_EQ(Eval("GameUtil.SetEvaluation(true)"), "true");
    EXPECT_TRUE(host.forceEvaluation);
    UIEvaluation::SetEvaluationMode(false);
}

TEST_F(GameUtilPlatform, CrashReporterOnlyOnItsChannels) {
    // The agent's state is static, so it is reset before and after the test.
    FennickAgent::Reset();
    // The scene number is cut to an integer, not rounded: 7.9 arrives as 7.
    Run("GameUtil.FennickSetUserId('u1') GameUtil.FennickSetScene(7.9)");
    EXPECT_EQ(FennickAgent::UserId(), "u1");
    EXPECT_EQ(FennickAgent::Scene(), 7);
    // With the reporter off both calls leave the agent alone, so the earlier u1 and 7 remain.
    host.crashReporter = false;
    Run("GameUtil.FennickSetUserId('u2') GameUtil.FennickSetScene(8)");
    EXPECT_EQ(FennickAgent::UserId(), "u1");
    EXPECT_EQ(FennickAgent::Scene(), 7);
    FennickAgent::Reset();
}

TEST_F(GameUtilPlatform, KillFlushesTheLogThenEndsTheProcess) {
    std::string order;
    VornicEngine::Process::SetKiller([&] { order = host.asked + "killed"; });
    Run("GameUtil.Kill()");
    VornicEngine::Process::SetKiller(nullptr);
    EXPECT_EQ(order, "FlushLog;killed");
}

// The extra-package layer over the assets folder: a pack in it opens, a failed or outside one
// leaves the layer empty, even of packs opened before.
class ExtraPackages : public GameUtilPlatform {
protected:
    void SetUp() override {
        GameUtilPlatform::SetUp();
        ANativeRuntime::InitEncodingConvertor();
        // The package layers outlive a test, so they are closed before being set up anew.
        AFileWrapper::exp_af_Finalize();
        // Must be the same number as the layer initialised on the next line, which is rooted at
        // the assets folder.
        host.extraLayer = 3;
        ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(3, assets.Path().string(), false));
        VelmoraPack::PackWriter writer((assets.Path() / "extra.pck").string());
        const std::string text = "extra text";
        // The span only points into `text`, which stays alive until the pack is finished.
        writer.Add("cfg/extra.txt", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                   VelmoraPack::Method::Stored);
        writer.Finish();
        Run("outside = '" + outside.Path().string() + "'");
    }
    void TearDown() override {
        // Closes the layer before the base fixture is torn down, the reverse of the set-up order.
        AFileWrapper::exp_af_Finalize();
        GameUtilPlatform::TearDown();
    }
};

TEST_F(ExtraPackages, OpenedFailedAndOutside) {
    // The package is opened as 'Ex' but read under 'ex/': the case of the name does not matter
    // here.
    EXPECT_EQ(Eval("GameUtil.OpenExtraPackage('extra.pck', 'Ex')"), "true");
    EXPECT_EQ(Eval("GameUtil.ReadFileAllContent('ex/cfg/extra.txt')"), "extra text");
    EXPECT_EQ(Eval("GameUtil.OpenExtraPackage('missing.pck', 'Mi')"), "false");
    EXPECT_EQ(Eval("GameUtil.ReadFileAllContent('ex/cfg/extra.txt')"), "nil");

    // Opened again so that the nil read below can only come from the refused path.
    EXPECT_EQ(Eval("GameUtil.OpenExtraPackage('extra.pck', 'Ex')"), "true");
    EXPECT_EQ(Eval("GameUtil.OpenExtraPackage(outside .. '/x.pck', 'X')"), "false");
    // Checked before the '../' attempt, so the count of 1 belongs to the absolute path alone.
    EXPECT_EQ(Logged("OpenExtraPackage: refused '"), 1) << EngineLog();
    EXPECT_EQ(Eval("GameUtil.ReadFileAllContent('ex/cfg/extra.txt')"), "nil");
    EXPECT_EQ(Eval("GameUtil.OpenExtraPackage('../x.pck', 'X')"), "false");

    // Gives the clear something to drop; otherwise the last read would be nil anyway.
    EXPECT_EQ(Eval("GameUtil.OpenExtraPackage('extra.pck', 'Ex')"), "true");
    Run("GameUtil.ClearExtraPackageLayer()");
    EXPECT_EQ(Eval("GameUtil.ReadFileAllContent('ex/cfg/extra.txt')"), "nil");
}

}  // namespace
}  // namespace ScriptApiTest
