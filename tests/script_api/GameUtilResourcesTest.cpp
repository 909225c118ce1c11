// The resource loading and cache functions from a real VM over fixture packs: a cached load
// delivered inside the call, the hold-back with and without the cache, defaults of the flags, the
// warnings of failed loads, the versions before login, the instance cache's order and the
// unloading routine that waits for running loads.
#include <gtest/gtest.h>

#include "GameUtilFixture.h"
#include "ReplacedVm.h"
#include "assets/ResCacheMan.h"
#include "net/game/ECGameSession.h"
#include "support/AssetFixture.h"
#include "support/ScriptEval.h"
#include "ui/HUDText2.h"
#include "ui/toolkit/text/UIFont.h"

namespace ScriptApiTest {
namespace {

using LuaInterface::LuaDLL;

class GameUtilResources : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        state = std::make_unique<LuaInterface::LuaState>();
        LuaInterface::wLua::L = state.get();
        L = state->L();
        LuaInterface::LuaStatic::MakeObjectReferenceTable(L);
        const std::string dir = GC_SOURCE_DIR "/demo/scripts";
        ASSERT_TRUE(state->DoString("package.path = '" + dir + "/?.lua;' .. package.path", true));
        ASSERT_TRUE(state->DoFile(dir + "/CSBridge.lua"));
        ASSERT_TRUE(state->Preload());
        LuaGenerated::Lua_Register::Initialize(L);
        GameLuaInterface::Register(L);
        GameUtilHost::Install(&host);
        GameLuaInterface::m_resDelay = 0;
        GameLuaInterface::m_resDelayOnCache = false;
        GameLuaInterface::SetResDelayRandom([this] { return random; });
        ResCacheMan::Instance().RemoveAll();
        MountPack({Bundle("p/a"), Bundle("p/b"), Saved("p/fonts/hud", {"UIFont"}), Saved("p/fonts/plain", {})});
        Run("got = '' function f(asset) got = got .. (asset and 'main' or 'nil') .. ';' end");
    }
    void TearDown() override {
        HUDText2::mFontsMap().clear();
        ResCacheMan::Instance().RemoveAll();
        GameLuaInterface::m_resDelay = 0;
        GameUtilHost::Install(nullptr);
        VornicEngine::Player::Instance().Reset();
        host.routineObject = nullptr;
        LuaInterface::wLua::L = nullptr;
        state.reset();
        LuaInterface::LuaStatic::Clear();
        LuaInterface::LuaStringToTypeMapper::Instance().Clear();
        AssetFixture::TearDown();
    }
    static BundleRecipe Bundle(const std::string& path) {
        return {path, Special::None, Option::None, {}, {TextEntry("main", path)}};
    }
    // A bundle whose asset is a saved object with the components named.
    static BundleRecipe Saved(const std::string& path, const std::vector<std::string>& components) {
        return {path,
                Special::None,
                Option::None,
                {},
                {{Kind::GameObject, "saved", BundleContainer::PackTexts(components)}}};
    }
    void Run(const std::string& chunk) { ASSERT_TRUE(state->DoString(chunk, "=test", true)) << chunk; }
    std::string Eval(const std::string& expression) { return EvalScript(*state, expression); }
    std::string ErrorOf(const std::string& chunk) {
        Run("__ok, __err = pcall(function() " + chunk + " end)");
        return Eval("__ok") == "true" ? std::string() : Eval("__err");
    }
    // Frames of 0.25 s until `seconds` have passed.
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) VornicEngine::Player::Instance().Step(0.25f);
    }

    std::unique_ptr<LuaInterface::LuaState> state;
    lua_State* L = nullptr;
    TestHost host;
    double random = 0.0;
    EngineLogCapture engineLog;
};

TEST_F(GameUtilResources, ACachedLoadCallsBackBeforeAsyncLoadReturns) {
    Run("GameUtil.SyncLoad('p/a', false)");  // now cached
    Run("GameUtil.AsyncLoad('p/a', f) got = got .. 'returned;'");
    EXPECT_EQ(Eval("got"), "main;returned;");
}

TEST_F(GameUtilResources, AnUncachedLoadCallsBackLater) {
    Run("GameUtil.AsyncLoad('p/b', f, false, true) got = got .. 'returned;'");
    ASSERT_TRUE(StepUntil([&] { return Eval("got") != "returned;"; }));
    EXPECT_EQ(Eval("got"), "returned;main;");
}

// A hold-back of 2 s with the random number 0.5: 1.5 s.
TEST_F(GameUtilResources, TheHoldBackSparesTheCacheUnlessToldNotTo) {
    random = 0.5;
    Run("GameUtil.SyncLoad('p/a', false)");
    Run("GameUtil.SetResDelay(2, false) GameUtil.AsyncLoad('p/a', f, false)");
    EXPECT_EQ(Eval("got"), "main;");
    Run("GameUtil.SetResDelay(2, 1)");  // Lua truth: 1 is true
    EXPECT_EQ(Eval("table.concat({tostring(GameUtil.GetResDelay())}, ' ') .. ' ' .. tostring(select(2, "
                   "GameUtil.GetResDelay()))"),
              "2 true");
    Run("GameUtil.AsyncLoad('p/a', f, false)");
    Wait(1.25f);
    EXPECT_EQ(Eval("got"), "main;");
    Wait(0.5f);
    EXPECT_EQ(Eval("got"), "main;main;");
}

TEST_F(GameUtilResources, AHeldBackDeliveryAfterTheVmIsGoneCallsNothing) {
    Run("GameUtil.SyncLoad('p/a', false) GameUtil.SetResDelay(1, true) GameUtil.AsyncLoad('p/a', f, false)");
    LuaInterface::wLua::L = nullptr;
    Wait(1.5f);
    LuaInterface::wLua::L = state.get();
    EXPECT_EQ(Eval("got"), "");
}

TEST_F(GameUtilResources, CleanupFlagsTakeTheirDefaultsUnlessBoolean) {
    // "x" is no boolean: cleanup stays true and the bundle is released after the delivery.
    Run("GameUtil.AsyncLoad('p/a', f, 'x', true, true)");
    ASSERT_TRUE(StepUntil([&] { return Eval("got") == "main;"; }));
    EXPECT_FALSE(RecordOf("p/a") && RecordOf("p/a")->HasLoadedBundle());
    // SyncLoad(path, false) keeps the bundle; 0 is no boolean and releases it.
    Run("GameUtil.SyncLoad('p/b', false)");
    ASSERT_TRUE(RecordOf("p/b"));
    EXPECT_TRUE(RecordOf("p/b")->HasLoadedBundle());
    Run("GameUtil.SyncLoad('p/b', 0)");
    EXPECT_FALSE(RecordOf("p/b")->HasLoadedBundle());
}

TEST_F(GameUtilResources, FailedLoadsWarnAndGiveNil) {
    EXPECT_EQ(Eval("GameUtil.SyncLoad('p/missing')"), "nil");
    EXPECT_TRUE(engineLog.Has("LuaSyncLoadResource failed to load: p/missing"));
    Run("GameUtil.AsyncLoad('p/missing', f)");
    ASSERT_TRUE(StepUntil([&] { return Eval("got") == "nil;"; }));
    EXPECT_EQ(engineLog.CountContaining("LuaAsyncLoadResource failed to load: p/missing, cb: "), 1);
    // A failing callback is logged with its description and the host goes on.
    Run("GameUtil.AsyncLoad('p/a', function() error('boom') end)");
    ASSERT_TRUE(StepUntil([&] { return engineLog.CountContaining("@LoadCallBack:") == 1; }));
    for (const std::string& line : engineLog.Texts()) {
        if (line.rfind("@LoadCallBack:", 0) != 0) continue;
        EXPECT_NE(line.find("@@@"), std::string::npos) << line;
        EXPECT_NE(line.find("boom"), std::string::npos) << line;
        EXPECT_NE(line.find("callback: "), std::string::npos) << line;
    }
}

TEST_F(GameUtilResources, ArgumentErrorsTakeNoReference) {
    EXPECT_EQ(ErrorOf("GameUtil.AsyncLoad({}, f)"), "LuaAsyncLoadResource: first param must be string");
    EXPECT_EQ(ErrorOf("GameUtil.AsyncLoad('p/a', 'f')"), "LuaAsyncLoadResource: second param must be function");
    EXPECT_EQ(ErrorOf("GameUtil.SyncLoad()"), "LuaSyncLoadResource: first param must be string");
    EXPECT_EQ(ErrorOf("GameUtil.UnloadCachedBundleRecursively(nil)"),
              "LuaUnloadCachedBundleRecursively: first param must be string");
}

TEST_F(GameUtilResources, VersionsBeforeLoginAreAnEmptyTable) {
    EXPECT_EQ(Eval("next(GameUtil.GetResouceVersions())"), "nil");
}

TEST_F(GameUtilResources, DefaultsOfTheLoaderSwitches) {
    Run("GameUtil.SetDefaultSyncIO(1) GameUtil.SetDefaultCreateImmidiate(nil) GameUtil.SetLoadTimeLimit(0.25) "
        "GameUtil.SetCreateImmidiateThreshold(4096.9) GameUtil.EnableCreateImmidiateThreshold(true)");
    EXPECT_TRUE(GameLuaInterface::m_bDefaultSyncIO);
    EXPECT_FALSE(GameLuaInterface::m_bDefaultCreateImmediate);
    EXPECT_FLOAT_EQ(ResourceLoader::LoadTimeLimit(), 0.25f);
    EXPECT_EQ(ResourceLoader::CreateImmidiateThreshold(), 4096);
    EXPECT_TRUE(ResourceLoader::EnableCreateImmidiateThreshold);
    Run("GameUtil.SetDefaultSyncIO(false)");
}

// ---- the instance cache and unloading ----

// A delivery held back past a restart of the VM (the new one at the old one's address) calls and
// releases nothing of the new VM.
TEST_F(GameUtilResources, AHeldBackDeliveryForAReplacedVmReachesNothingOfTheNewOne) {
    Run("GameUtil.SyncLoad('p/a', false) GameUtil.SetResDelay(1, true)");
    const int callbackRef = NextReference(L);
    Run("GameUtil.AsyncLoad('p/a', f, false)");
    L = ReplaceVmInPlace(*state, callbackRef);
    Wait(1.5f);
    ExpectUntouched(*state, callbackRef);
}

class GameUtilCaches : public GameUtilResources {
protected:
    VornicEngine::GameObject* Instance(const std::string& name) {
        auto go = MakeRef<VornicEngine::GameObject>(name);
        kept.push_back(go);
        LuaInterface::LuaStatic::AddGameObject2Lua(L, go.Get());
        LuaDLL::lua_setglobal(L, name.c_str());
        return go.Get();
    }
    std::vector<Ref<VornicEngine::GameObject>> kept;
};

TEST_F(GameUtilCaches, InstancesComeBackInTheOrderTheyWereAdded) {
    Instance("one");
    Instance("two");
    Run("GameUtil.AddResCache('p/a', one, nil) GameUtil.AddResCache('p/a', two, nil)");
    EXPECT_EQ(Eval("GameUtil.GetResCacheCount()"), "2");
    EXPECT_EQ(Eval("GameUtil.Equals(GameUtil.FindResCache('p/a'), one)"), "true");
    EXPECT_EQ(Eval("GameUtil.Equals(GameUtil.FindResCache('p/a'), two)"), "true");
    EXPECT_EQ(Eval("table.concat({tostring(GameUtil.FindResCache('p/a'))}, '')"), "nil");
    EXPECT_EQ(Eval("select('#', GameUtil.FindResCache('p/a'))"), "2");
}

TEST_F(GameUtilCaches, ADestroyedAssetComesBackAsNil) {
    Instance("inst");
    VornicEngine::GameObject* asset = Instance("asset");
    Run("GameUtil.AddResCache('p/a', inst, asset)");
    VornicEngine::Object::DestroyImmediate(asset);
    Run("i, a = GameUtil.FindResCache('p/a')");
    EXPECT_EQ(Eval("GameUtil.Equals(i, inst)"), "true");
    EXPECT_EQ(Eval("a"), "nil");
    // Not a handle: nothing. A handle of nothing: the traceback-only error.
    Run("GameUtil.AddResCache('p/a', 5)");
    EXPECT_EQ(Eval("GameUtil.GetResCacheCount()"), "0");
    const std::string error = ErrorOf("GameUtil.AddResCache('p/a', inst, asset)");
    EXPECT_EQ(error.rfind("Lua traceback:", 0), 0u) << error;
}

TEST_F(GameUtilCaches, UpdateDestroysExpiredInstancesUpToTheCount) {
    for (const char* name : {"a1", "a2", "a3"}) Instance(name);
    Run("GameUtil.SetMaxResCacheTime(1) GameUtil.AddResCache('p/a', a1) GameUtil.AddResCache('p/a', a2) "
        "GameUtil.AddResCache('p/b', a3)");
    EXPECT_EQ(Eval("GameUtil.UpdateResCache(0)"), "0");  // none expired yet
    Wait(1.5f);
    EXPECT_EQ(Eval("GameUtil.UpdateResCache(2)"), "2");
    EXPECT_EQ(Eval("GameUtil.UpdateResCache(0)"), "1");
    EXPECT_EQ(Eval("GameUtil.GetResCacheCount()"), "0");
    Run("GameUtil.SetMaxResCacheTime(10)");
}

TEST_F(GameUtilCaches, UnloadingWaitsForTheRunningLoadAndCallsAFrameAfter) {
    Run("GameUtil.AsyncLoad('p/b', f) GameUtil.UnloadUnusedAssets(function() got = got .. 'unloaded;' end)");
    ASSERT_TRUE(ResourceManager::IsLoadingResource());
    ASSERT_TRUE(StepUntil([&] { return Eval("got").find("unloaded;") != std::string::npos; }));
    EXPECT_EQ(Eval("got"), "main;unloaded;");
    // nil: unloads and calls nothing.
    Run("GameUtil.UnloadUnusedAssets(nil)");
    Wait(1.0f);
    EXPECT_FALSE(ResourceManager::IsUnloadingUnusedAssets());
    EXPECT_EQ(Eval("got"), "main;unloaded;");
}

TEST_F(GameUtilCaches, AnUnloadEndingAfterTheVmWasReplacedReachesNothingOfTheNewOne) {
    const int callbackRef = NextReference(L);
    Run("GameUtil.AsyncLoad('p/b', f) GameUtil.UnloadUnusedAssets(function() got = got .. 'unloaded;' end)");
    ASSERT_TRUE(ResourceManager::IsLoadingResource());
    L = ReplaceVmInPlace(*state, callbackRef + 1);  // the load's callback took the number first
    ASSERT_TRUE(StepUntil(
        [&] { return !ResourceManager::IsLoadingResource() && !ResourceManager::IsUnloadingUnusedAssets(); }));
    Wait(0.5f);
    ExpectUntouched(*state, callbackRef);
    ExpectUntouched(*state, callbackRef + 1);
}

TEST_F(GameUtilCaches, LogsAndSwitches) {
    Run("GameUtil.EnableResLog(true, false) GameUtil.SyncLoad('p/a')");
    EXPECT_NE(Eval("GameUtil.GetResLog()"), "");
    Run("GameUtil.EnableResLog(false, false) GameUtil.EnableIOLog(true)");
    EXPECT_EQ(Eval("type(GameUtil.GetIOLog())"), "string");
    Run("GameUtil.EnableIOLog(false) GameUtil.DisableBundleAfterAssetReleased(true)");
    EXPECT_TRUE(ResourceManager::Instance().DisableBundleAfterAssetReleased());
    EXPECT_EQ(Eval("GameUtil.IsMiniPackRes('p/a')"), "false");
    EXPECT_EQ(Eval("GameUtil.getTextureAssetCacheCount()"), "0");
    Run("GameUtil.ReleaseAll()");
    EXPECT_EQ(host.releaseAll, 1);
}

// Fonts kept under a name for the floating texts: the saved object comes through the asset manager
// (from the packs, at a later frame unless it is cached), its copy under "FontsRoot"; a second load
// under a name already kept is refused with a warning and keeps the first; nothing at the path, or
// an object without a toolkit font, is warned and keeps nothing.
TEST_F(GameUtilResources, AHudFontArrivesThroughTheAssetManagerAndIsKeptOnce) {
    Run("GameUtil.PreloadHUDFont('hud', 'p/fonts/hud')");
    EXPECT_FALSE(HUDText2::mFontsMap().contains("hud")) << "an uncached load arrives later";
    ASSERT_TRUE(StepUntil([] { return HUDText2::mFontsMap().contains("hud"); }));
    UIFont* first = HUDText2::mFontsMap()["hud"].Get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->transform()->parent(), nullptr);
    EXPECT_EQ(first->transform()->parent()->gameObject()->name(), "FontsRoot");

    Run("GameUtil.PreloadHUDFont('hud', 'p/fonts/hud')");  // cached now: it arrives inside the call
    EXPECT_EQ(engineLog.CountContaining("Fesk font hud has already been loaded"), 1);
    EXPECT_EQ(HUDText2::mFontsMap()["hud"].Get(), first);

    Run("GameUtil.PreloadHUDFont('missing', 'p/fonts/none') GameUtil.PreloadHUDFont('nofont', 'p/fonts/plain')");
    ASSERT_TRUE(StepUntil([&] {
        return engineLog.Has("Failed to load Font missing") && engineLog.CountContaining("holds no Fesk font") == 1;
    }));
    Step(3);
    EXPECT_EQ(HUDText2::mFontsMap().size(), 1u);
}

}  // namespace
}  // namespace ScriptApiTest
