// Debug, profiling and memory from a real VM: the forwarding to the bootstrap, the memory figures,
// the census of held objects in typecount.txt and the skill-effect check's report.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "GameUtilServicesFixture.h"
#include "app/startup/AssetTaskQueueLink.h"
#include "assets/ResourceManager.h"
#include "assets/AFileWrapper.h"
#include "assets/ANativeRuntime.h"
#include "net/ByteArray.h"
#include "net/Octets.h"

namespace ScriptApiTest {
namespace {

struct ForwardCase {
    const char* name;
    const char* chunk;
    const char* calls;  // what the bootstrap was asked, in order
};

class GameUtilDebug : public ServicesFixture {};
class DebugForwarding : public GameUtilDebug, public ::testing::WithParamInterface<ForwardCase> {};

// The host appends each request to one string, so the comparison covers order and number as well
// as arguments: a missing, extra or swapped call fails the case. An empty expectation means the
// host was not asked at all.
TEST_P(DebugForwarding, TheBootstrapIsAsked) {
    Run(GetParam().chunk);
    EXPECT_EQ(host.asked, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DebugForwarding,
    ::testing::Values(
        ForwardCase{"ShowFPS", "GameUtil.ShowFPS(true) GameUtil.ShowFPS(nil)", "ShowFPS true;ShowFPS false;"},
        ForwardCase{"ShowStat", "GameUtil.ShowStat(1)", "ShowStat true;"},
        ForwardCase{"ShowMemAllocIgnoresItsArgument", "GameUtil.ShowMemAlloc(false)", "ShowMemAlloc true;"},
        ForwardCase{"AddStatInfo", "GameUtil.AddStatInfo(10, 20.5, 300, 40, 'fps')", "AddStatInfo 10 20.5 300 40 fps;"},
        ForwardCase{"RemoveAllStatInfo", "GameUtil.RemoveAllStatInfo()", "RemoveAllStatInfo;"},
        ForwardCase{"ToggleUIDebug", "GameUtil.ToggleUIDebug()", "ToggleUIDebug;"},
        ForwardCase{"EnableLuaLog", "GameUtil.EnableLuaLog(false)", "SetEnableLuaPrint false;"},
        ForwardCase{"LogLevelTruncated", "GameUtil.SetWriteLogLevel(2.9)", "SetWriteLogLevel 2;"},
        ForwardCase{"LogLevelOfNaN", "GameUtil.SetWriteLogLevel(0/0)", "SetWriteLogLevel 0;"},
        ForwardCase{"LogLevelHuge", "GameUtil.SetWriteLogLevel(1e300)", "SetWriteLogLevel 6;"},
        ForwardCase{"Profiler", "GameUtil.LuaProfilerStart() GameUtil.LuaProfilerStop()",
                    "SetLuaProfilerState true;SetLuaProfilerState false;"},
        ForwardCase{"SamplesChangeNothing", "GameUtil.BeginSamp('x') GameUtil.EndSamp() GameUtil.PrintObjTraceInfo()",
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameUtilDebug, Figures) {
    host.totalTimers = 7;
    EXPECT_EQ(Eval("GameUtil.GetTotalTimerCount()"), "7");
    // Heap sizes differ from run to run, so only their relation is checked: the used heap is at
    // least as large as the managed figure.
    EXPECT_EQ(Eval("GameUtil.GetMonoTotalMemory() >= 0 and GameUtil.GetUsedHeap() >= GameUtil.GetMonoTotalMemory()"),
              "true");
    Run("GameUtil.GC()");
    // Taking the host away comes last, since a forwarded call from here on raises an error instead
    // of reaching a host.
    GameUtilHost::Install(nullptr);
    EXPECT_NE(ErrorOf("GameUtil.ShowFPS(true)").find("start-up services are not installed"), std::string::npos);
}

TEST_F(GameUtilDebug, ObjectCountAndUnbind) {
    const std::string before = Eval("GameUtil.GetObjMapCount()");
    // The global `held` keeps the decoded object reachable, so a garbage collection cannot lower
    // the count before the next line reads it.
    Run("held = GameUtil.OctetsBase64Decode('AA==')");
    EXPECT_EQ(Eval("GameUtil.GetObjMapCount()"), std::to_string(std::stoi(before) + 1));
    Run("GameUtil.UnbindUserData(held)");
    EXPECT_EQ(Eval("GameUtil.GetObjMapCount()"), before);
    // The Lua value still exists after unbinding but no longer leads to an object, so passing it
    // to a library function raises an error.
    EXPECT_NE(ErrorOf("GameUtil.OctetsBase64Encode(held)"), "");
}

// Pushes `n` new objects of kind T into the global table `name`.
template <typename T>
void Hold(lua_State* L, const char* name, int n) {
    LuaInterface::LuaDLL::lua_newtable(L);
    for (int i = 1; i <= n; ++i) {
        // The new object is left on top of the stack with the table at -2. lua_rawseti pops it
        // again, so each round ends with just the table there and lua_setglobal then leaves the
        // stack as it was.
        LuaInterface::LuaStatic::AddGameObject2Lua(L, MakeRef<T>().Get());
        LuaInterface::LuaDLL::lua_rawseti(L, -2, i);
    }
    LuaInterface::LuaDLL::lua_setglobal(L, name);
}

TEST_F(GameUtilDebug, CensusMostFrequentFirst) {
    // The census is compared as exact text, so an object left over from elsewhere would falsify
    // every count below.
    ASSERT_EQ(LuaInterface::LuaStatic::objs.size(), 0u);
    EXPECT_EQ(GameLuaInterface::ObjMapTypesInfo(), "objcount: 0\n");
    Run("GameUtil.PrintObjMapTypesInfo()");
    EXPECT_EQ(FileText(assets.Path() / "typecount.txt"), "objcount: 0\n");
    EXPECT_EQ(Logged("save to typecount.txt"), 1);

    Hold<ByteArray>(L, "arrays", 5);
    Hold<VASK::Common::Octets>(L, "octets", 9);
    Run("GameUtil.PrintObjMapTypesInfo()");
    // 5 + 9 gives 14, and Octets leads although the ByteArrays were made first: the count sets the
    // order, not the age.
    EXPECT_EQ(FileText(assets.Path() / "typecount.txt"),
              "objcount: 14\nType: Octets, count: 9\nType: ByteArray, count: 5\n");
    // Equal counts stand in name order, so one census always gives one text.
    Hold<ByteArray>(L, "more", 4);
    EXPECT_EQ(GameLuaInterface::ObjMapTypesInfo(), "objcount: 18\nType: ByteArray, count: 9\nType: Octets, count: 9\n");
}

TEST_F(GameUtilDebug, NothingIsWrittenWithoutAnAssetsPath) {
    LuaInterface::ScriptFileRoots::SetAssetsPath("");
    Run("GameUtil.PrintObjMapTypesInfo() GameUtil.CheckSkillGfx()");
    // Each of the two reports logs its own refusal, hence 2.
    EXPECT_EQ(Logged("no assets path is set"), 2) << EngineLog();
    EXPECT_EQ(host.asked, "");
}

class SkillGfxCheck : public GameUtilDebug {
protected:
    void SetUp() override {
        GameUtilDebug::SetUp();
        ANativeRuntime::InitEncodingConvertor();
        // Closes a package layer left open by an earlier test, so that the one opened next reads
        // from this test's `packs`.
        AFileWrapper::exp_af_Finalize();
        ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, packs.Path().string(), true));
        AssetTaskQueueLink::Install();
        AssetUtility::ResourceManager::DestroyInstance();
    }
    void TearDown() override {
        // The resource manager goes first, while the package layer it was used with is still open.
        AssetUtility::ResourceManager::DestroyInstance();
        AFileWrapper::exp_af_Finalize();
        GameUtilDebug::TearDown();
    }
    // A member is destroyed only after TearDown has run, so the package layer is closed before
    // this directory object goes.
    TempDir packs{"gc_gameutil_packs_"};
};

TEST_F(SkillGfxCheck, EmptyAndOtherElementsAreNeitherCountedNorLoaded) {
    packs.Write("configs/skillgfxdata.xml",
                "<Root><SkillGfx FilePath=''/><Other FilePath='x'/><SkillGfx/><!-- c --></Root>");
    std::filesystem::create_directories(assets.Path());
    {
        // The inner block closes the stream, so the old text is on disk before the check runs. The
        // exact comparison below then shows that the report replaces the file rather than adding
        // to it.
        std::ofstream old(assets.Path() / "checkskillgfx.txt");
        old << "from before\n";
    }
    Run("GameUtil.CheckSkillGfx()");
    Frames(2);
    EXPECT_EQ(FileText(assets.Path() / "checkskillgfx.txt"), "Check skill gfx finished, count = 0");
    EXPECT_EQ(Logged("Check skill gfx finished, count = 0"), 1);
    EXPECT_EQ(Logged("gfx load: "), 0);
}

// A link planted at a report's name is replaced by the report, never written through.
TEST_F(SkillGfxCheck, ReportsReplaceALinkAtTheirName) {
    packs.Write("configs/skillgfxdata.xml", "<Root><SkillGfx FilePath=''/></Root>");
    std::filesystem::create_directories(assets.Path());
    const auto victim = packs.Path() / "victim";
    {
        std::ofstream out(victim);
        out << "untouched";
    }
    const struct {
        const char* name;
        const char* text;
    } reports[] = {{"typecount.txt", "objcount: 0\n"}, {"checkskillgfx.txt", "Check skill gfx finished, count = 0"}};
    for (const auto& r : reports) std::filesystem::create_symlink(victim, assets.Path() / r.name);
    Run("GameUtil.PrintObjMapTypesInfo() GameUtil.CheckSkillGfx()");
    Frames(2);
    EXPECT_EQ(FileText(victim), "untouched");
    for (const auto& r : reports) {
        // FileText would follow a link and could read the right text through it, so the name
        // itself is tested as well.
        EXPECT_FALSE(std::filesystem::is_symlink(assets.Path() / r.name)) << r.name;
        EXPECT_EQ(FileText(assets.Path() / r.name), r.text) << r.name;
    }
}

}  // namespace
}  // namespace ScriptApiTest

namespace ScriptApiTest {
namespace {

// A missing effect is reported as failed, and the next one starts only after it has reported back.
TEST_F(SkillGfxCheck, EachPathIsLoadedInTurnAndListed) {
    packs.Write("configs/skillgfxdata.xml",
                "<Root><SkillGfx FilePath='fx/one.prefab'/><SkillGfx FilePath=''/>"
                "<SkillGfx FilePath='fx/two.prefab'/></Root>");
    Run("GameUtil.CheckSkillGfx()");
    // The number of frames the loads need is not fixed, so frames are stepped until the closing
    // line is logged. After ten seconds the loop gives up and the expectations below fail instead
    // of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Logged("Check skill gfx finished") == 0 && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::yield();
    }
    EXPECT_EQ(FileText(assets.Path() / "checkskillgfx.txt"),
              "fx/one.prefab\nfx/two.prefab\nCheck skill gfx finished, count = 2");
    // Neither prefab was written to `packs`, so both loads fail, yet both are listed and counted:
    // the total is of paths tried, and the empty path between them adds nothing.
    EXPECT_EQ(Logged("load failed"), 2) << EngineLog();
    EXPECT_EQ(Logged("gfx load: fx/one.prefab"), 1);
}

}  // namespace
}  // namespace ScriptApiTest
