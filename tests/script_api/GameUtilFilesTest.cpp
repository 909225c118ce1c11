// Files, encodings, hashes and identifiers from a real VM: each function by a table of script
// calls and expected results, with the paths kept inside the data roots.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "GameUtilServicesFixture.h"

namespace ScriptApiTest {
namespace {

// Runs Lua snippets in a VM and compares the text they give with what is expected. The fixture
// lays out a small tree in the assets directory and one file in a second directory that the
// scripts must not reach, then publishes that directory's path and an error-catching helper as Lua
// globals. The parameterised test takes a row through an optional setup script, an expression and
// an optional log check. The tests after the table need more than one script result: a clock of
// their own, a changed host, the file's real time stamp or many samples.
class GameUtilFiles : public ServicesFixture, public ::testing::WithParamInterface<ScriptCase> {
protected:
    // The base goes first, because the directories and the VM used below come from it. The tree is
    // written again before each test, so a case may delete one.txt or full without disturbing the
    // next.
    void SetUp() override {
        ServicesFixture::SetUp();
        assets.Write("full/a.txt", "a");
        assets.Write("full/sub/b.txt", "b");
        assets.Write("one.txt", "1");
        outside.Write("keep.txt", "keep");
        // The link gives a path that begins inside the assets root and ends outside it:
        // assets/out/keep.txt is really outside/keep.txt. A check of the path's leading text alone
        // would let it through, while FileThroughALinkOutIsNotThere expects false.
        std::filesystem::create_symlink(outside.Path(), assets.Path() / "out");
        // The path is pasted into a single-quoted Lua literal, so it must hold no quote or
        // backslash.
        Run("outside = '" + outside.Path().string() + "'");
        // Turns a raised error into a value that Eval can return. A call that raises nothing gives
        // 'no error', so a row expecting a message then fails. The function is passed as a value
        // with its arguments after it, as in err(GameUtil.IsFileExist, {}).
        Run("function err(f, ...) local ok, e = pcall(f, ...) return ok and 'no error' or e end");
    }
};

// The setup's effects must be in place before the expression looks at them: the DeleteFile row
// removes one.txt in its setup and the expression then finds it gone. The text fields are
// dereferenced unchecked, so a row skips a stage with an empty string, not with null.
TEST_P(GameUtilFiles, Answer) {
    if (*GetParam().setup != '\0') Run(GetParam().setup);
    ExpectText(Eval(GetParam().expression), GetParam().expected);
    if (*GetParam().logged != '\0') {
        // Exactly one: a message logged twice fails just as a missing one does. It may come from
        // the setup, as in DeleteFileOutsideLeavesIt, where the expression merely opens the file.
        EXPECT_EQ(Logged(GetParam().logged), 1) << EngineLog();
    }
}

// Backslashes are doubled so that Lua, not C++, reads the escapes. The surrogate-pair row yields 4
// only if the round trip holds, since a failed comparison would give false: four UTF-8 bytes
// become two 16-bit units, again four bytes. DeleteFileOfNil counts with select, which tells no
// result from a nil one. Refused deletions and creations are checked through io.open, so the
// answer does not rest on GameUtil's own view of the disk. The NaN row stores 100 first, so that
// an unchanged time can be told from a reset one.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameUtilFiles,
    ::testing::Values(
        // Hashes and encodings.
        ScriptCase{"Md5OfAbcInUpperCase", "", "GameUtil.md5('abc')", "900150983CD24FB0D6963F7D28E17F72"},
        ScriptCase{"Md5OfNil", "", "GameUtil.md5(nil)", "nil"},
        ScriptCase{"Md5OfANumberHashesItsText", "", "GameUtil.md5(12) == GameUtil.md5('12')", "true"},
        ScriptCase{"Md5OfZeroBytes", "", "GameUtil.md5('a\\0b')", "70350F6027BCE3713F6B76473084309B"},
        ScriptCase{"Base64OfNonAsciiIsOfItsUtf8Bytes", "", "GameUtil.Base64Encode('h\\195\\169')", "aMOp"},
        ScriptCase{"Base64PadsOneAndTwo", "", "GameUtil.Base64Encode('a') .. GameUtil.Base64Encode('ab')", "YQ==YWI="},
        ScriptCase{"Base64DecodesBytes", "", "GameUtil.Base64Decode('AGI=') == '\\0b'", "true"},
        ScriptCase{"Base64DecodeSkipsLineEnds", "", "GameUtil.Base64Decode('YW\\r\\nI=')", "ab"},
        ScriptCase{"BadBase64IsNil", "", "GameUtil.Base64Decode('YW*=')", "nil", "Base64Decode: error! "},
        ScriptCase{"Base64OfWrongLengthIsNil", "", "GameUtil.Base64Decode('YWI')", "nil", "Base64Decode: error! "},
        ScriptCase{"Base64PaddingInsideIsNil", "", "GameUtil.Base64Decode('YQ==YQ==')", "nil", "Base64Decode: error! "},
        ScriptCase{"OctetsRoundTrip", "", "GameUtil.OctetsBase64Encode(GameUtil.OctetsBase64Decode('AAEC/w=='))",
                   "AAEC/w=="},
        ScriptCase{"OctetsOfBadBase64IsNil", "", "GameUtil.OctetsBase64Decode('%')", "nil",
                   "OctetsBase64Decode: error! "},
        ScriptCase{"OctetsEncodeOfNoObject", "", "err(GameUtil.OctetsBase64Encode, 1)", "~Lua traceback:"},
        ScriptCase{"AToUtf16", "", "GameUtil.Utf8ToUnicode('A') == 'A\\0'", "true"},
        ScriptCase{"Utf16ToA", "", "GameUtil.UnicodeToUtf8('A\\0')", "A"},
        ScriptCase{"Utf16OfASurrogatePairRoundTrips", "",
                   "GameUtil.UnicodeToUtf8(GameUtil.Utf8ToUnicode('\\240\\159\\152\\128')) == '\\240\\159\\152\\128' "
                   "and #GameUtil.Utf8ToUnicode('\\240\\159\\152\\128')",
                   "4"},
        ScriptCase{"Utf16OddByteLeftOut", "", "GameUtil.UnicodeToUtf8('A\\0B')", "A"},
        // Files inside the data roots.
        ScriptCase{"FileExists", "", "GameUtil.IsFileExist(assets .. '/one.txt')", "true"},
        ScriptCase{"FileMissing", "", "GameUtil.IsFileExist(assets .. '/none.txt')", "false"},
        ScriptCase{"FileExistOfNoString", "", "err(GameUtil.IsFileExist, {})",
                   "IsFileExist: param 1 must be string(path)"},
        ScriptCase{"FileOutsideIsNotThere", "", "GameUtil.IsFileExist(outside .. '/keep.txt')", "false",
                   "IsFileExist: Access to the path"},
        ScriptCase{"FileThroughALinkOutIsNotThere", "", "GameUtil.IsFileExist(assets .. '/out/keep.txt')", "false",
                   "IsFileExist: Access to the path"},
        ScriptCase{"DeleteFile", "GameUtil.DeleteFile(assets .. '/one.txt')",
                   "GameUtil.IsFileExist(assets .. '/one.txt')", "false"},
        ScriptCase{"DeleteFileOfNil", "", "select('#', GameUtil.DeleteFile(nil))", "0", "Failed to DeleteFile, "},
        ScriptCase{"DeleteFileOutsideLeavesIt", "GameUtil.DeleteFile(outside .. '/keep.txt')",
                   "io.open(outside .. '/keep.txt') ~= nil", "true", "DeleteFile: Access to the path"},
        ScriptCase{"CreateDirectoryForFile", "GameUtil.CreateDirectoryForFile(assets .. '/new/deep/f.txt')",
                   "GameUtil.IsFileExist(assets .. '/new/deep') or io.open(assets .. '/new/deep/x', 'w') ~= nil",
                   "true"},
        ScriptCase{"CreateDirectoryForFileOfNoString", "", "err(GameUtil.CreateDirectoryForFile, nil)",
                   "CreateDirectoryForFile: param 1 must be string"},
        ScriptCase{"CreateDirectoryOutsideRefused", "GameUtil.CreateDirectoryForFile(outside .. '/made/f.txt')",
                   "io.open(outside .. '/made/x', 'w') == nil", "true", "CreateDirectoryForFile: Access to the path"},
        ScriptCase{"DeleteDirectoryRecursive", "GameUtil.DeleteDirectory(assets .. '/full', true)",
                   "io.open(assets .. '/full/a.txt') == nil", "true"},
        ScriptCase{"DeleteDirectoryThreeArgumentsDoesNotRecurse",
                   "GameUtil.DeleteDirectory(assets .. '/full', true, 1)", "io.open(assets .. '/full/a.txt') ~= nil",
                   "true", "DeleteDirectory "},
        ScriptCase{"DeleteDirectoryNotEmptyWithoutRecursion", "GameUtil.DeleteDirectory(assets .. '/full')",
                   "io.open(assets .. '/full/sub/b.txt') ~= nil", "true", "DeleteDirectory "},
        ScriptCase{"DeleteDirectoryOfNoString", "", "err(GameUtil.DeleteDirectory, true)",
                   "DeleteDirectory: param 1 must be string"},
        ScriptCase{"DeleteDirectoryOutsideRefused", "GameUtil.DeleteDirectory(outside, true)",
                   "io.open(outside .. '/keep.txt') ~= nil", "true", "DeleteDirectory: Access to the path"},
        ScriptCase{"AccessTimeRoundTrip", "GameUtil.SetFileLastAccessTime(assets .. '/one.txt', 1234567890)",
                   "GameUtil.GetFileLastAccessTime(assets .. '/one.txt')", "1234567890"},
        ScriptCase{"AccessTimeOfMissingFile", "", "GameUtil.GetFileLastAccessTime(assets .. '/none.txt')", "0",
                   "Failed to GetFileLastAccessTime, "},
        ScriptCase{"AccessTimeOutside", "", "GameUtil.GetFileLastAccessTime(outside .. '/keep.txt')", "0",
                   "Failed to GetFileLastAccessTime, "},
        ScriptCase{"SetAccessTimeNeedsANumber", "", "err(GameUtil.SetFileLastAccessTime, assets .. '/one.txt', 'x')",
                   "SetFileLastAccessTime: param 2 must be number"},
        ScriptCase{"SetAccessTimeOfNaNChangesNothing",
                   "GameUtil.SetFileLastAccessTime(assets .. '/one.txt', 100) "
                   "GameUtil.SetFileLastAccessTime(assets .. '/one.txt', 0/0)",
                   "GameUtil.GetFileLastAccessTime(assets .. '/one.txt')", "100"},
        ScriptCase{"GetAccessTimeNeedsAString", "", "err(GameUtil.GetFileLastAccessTime)",
                   "GetFileLastAccessTime: param 1 must be string"},
        ScriptCase{"AssetsPath", "", "GameUtil.GetAssetsPath() == assets", "true"},
        ScriptCase{"ReadFileAllContentOfNoString", "", "err(GameUtil.ReadFileAllContent, nil)",
                   "ReadFileAllContent: #1 param must be string"},
        ScriptCase{"FileInfoInPackNeedsAString", "", "err(GameUtil.GetFileInfoInRealPckFile, nil)",
                   "~bad argument #1 to '?' (string expected, got nil)"},
        ScriptCase{"NoDebugPath", "", "GameUtil.HasDebugPath()", "false"},
        ScriptCase{"SeedIsANonNegative31BitInteger", "",
                   "(function() for i = 1, 50 do local s = GameUtil.GenRandomSeed() "
                   "if s < 0 or s > 2147483647 or s % 1 ~= 0 then return s end end return 'ok' end)()",
                   "ok"}),
    [](const auto& info) { return std::string(info.param.name); });

// Under UTC+8 the local-time epoch lies eight hours before the universal one: the seconds the
// scripts give are local ones, and the file's time stamp is the universal instant.
TEST_F(GameUtilFiles, AccessTimesCountFromTheLocalEpoch) {
    // The bias is in minutes and negative for a zone ahead of UTC: 8 * 60 = 480.
    VornicEngine::ManualClock clock(1'700'000'000'000, -480);
    VornicEngine::ClockService::Scope scope(clock);
    Run("GameUtil.SetFileLastAccessTime(assets .. '/one.txt', 100000)");
    struct stat st {};
    // A failed stat would leave st zeroed and make the next comparison meaningless, so the test
    // stops here.
    ASSERT_EQ(::stat((assets.Path() / "one.txt").c_str(), &st), 0);
    // 100000 - 28800 = 71200. Reading the stamp through stat catches a missing shift, which a set
    // and get that both left it out would hide.
    EXPECT_EQ(st.st_atim.tv_sec, 100000 - 8 * 3600);
    EXPECT_EQ(Eval("GameUtil.GetFileLastAccessTime(assets .. '/one.txt')"), "100000");
}

// The directory must exist, not merely be named: the same host setting answers true for the assets
// directory and false for a missing one. Removing the host comes last, because the earlier
// questions need it; without one the call raises an error instead of answering false.
TEST_F(GameUtilFiles, DebugPathOfEitherSystem) {
    host.streamingDebugDir = assets.Path().string();
    EXPECT_EQ(Eval("GameUtil.HasDebugPath()"), "true");
    host.streamingDebugDir = (assets.Path() / "missing").string();
    EXPECT_EQ(Eval("GameUtil.HasDebugPath()"), "false");
    GameUtilHost::Install(nullptr);
    EXPECT_NE(ErrorOf("GameUtil.HasDebugPath()").find("start-up services are not installed"), std::string::npos);
}

TEST_F(GameUtilFiles, GuidsAreRandomVersionFour) {
    // Lower-case hexadecimal in groups of 8, 4, 4, 4 and 12; the version digit 4; the variant 8 to b.
    const auto wellFormed = [](const std::string& g) {
        // The length is tested first, so that positions 14 and 19 can be read. They are the first
        // digits of the third and fourth groups.
        if (g.size() != 36 || g[14] != '4' || std::string("89ab").find(g[19]) == std::string::npos) return false;
        for (size_t i = 0; i < g.size(); ++i) {
            // Groups of 8, 4, 4 and 4 put the dashes at 8, 13, 18 and 23; with the last 12 digits
            // that makes 32 + 4 = 36 characters.
            const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
            if (dash ? g[i] != '-' : std::string("0123456789abcdef").find(g[i]) == std::string::npos) return false;
        }
        return true;
    };
    // A repeated GUID would leave the set smaller than 64. With 122 random bits in a version 4
    // GUID, a chance repeat is out of practical reach.
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string guid = Eval("GameUtil.NewGUID()");
        EXPECT_TRUE(wellFormed(guid)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 64u);
}

// The seed follows the time: one clock reading gives one seed, another reading another.
TEST_F(GameUtilFiles, SeedFollowsTheClock) {
    // This clock moves only when told to, so the two calls before the advance see the same
    // reading. A generator that kept state between calls would fail the equality.
    VornicEngine::ManualClock clock;
    VornicEngine::ClockService::Scope scope(clock);
    const std::string first = Eval("GameUtil.GenRandomSeed()");
    EXPECT_EQ(Eval("GameUtil.GenRandomSeed()"), first);
    // Half a second, so that a seed built from whole seconds could fail to change.
    clock.AdvanceSeconds(0.5);
    EXPECT_NE(Eval("GameUtil.GenRandomSeed()"), first);
}

}  // namespace
}  // namespace ScriptApiTest
