// The effect pool and its instances from a real VM over the real asset manager: requests by path
// (empty, nil, a missing asset), the live limit and its eviction, the detail level and the budget
// cells with their index checks, stable and plain replays, and odd durations.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../content/effects/EffectScene.h"
#include "ScriptBindings.h"
#include "ScriptCase.h"
#include "bridge/LuaState.h"
#include "bridge/wLua.h"
#include "content/effects/FxCache.h"
#include "content/effects/FxDuration.h"
#include "engine/assets/AssetBundle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Time.h"
#include "support/AssetFixture.h"

namespace BindingTest {
namespace {

using LuaInterface::LuaDLL;
using VornicEngine::GameObject;

// Drives the effect pool and its instances from Lua, over two prefabs packed into a bundle. SetUp
// registers the component builders, mounts the pack, starts a Lua state with the bindings and
// waits until both templates are loaded. A script then requests an effect by path, plays it and
// may give it back, while time moves on through EffectScene::Step in C++. The pool's settings are
// shared between tests, so they are reset on the way in and on the way out.
constexpr const char* kFire = "p/fx/fire";    // no duration of its own
constexpr const char* kTimed = "p/fx/timed";  // FxDuration 1 s

// Describes an asset with one game object, named after the last part of the path: "p/fx/fire"
// gives "fire". A path without a slash would be used whole, since npos + 1 wraps to 0. The
// component names are packed as the object's data and have to match the types registered in SetUp.
BundleRecipe Template(const std::string& path, std::vector<std::string> components) {
    const std::string name = path.substr(path.rfind('/') + 1);
    return {path, Special::None, Option::None, {}, {{Kind::GameObject, name, BundleContainer::PackTexts(components)}}};
}

// Holds the Lua state and the mounted pack for each test. `m_state` owns the state, while `L` and
// wLua::L are plain pointers into it and must not be used once it is reset.
class EffectBindings : public AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        EffectScene::ResetPoolSettings();
        // The cap on a frame's time is raised far above the quarter-second steps used below, so
        // that each step counts in full.
        VornicEngine::Time::SetmaximumDeltaTime(1000.0f);
        // Gives an effect something to draw, a child with a mesh renderer. Both types are
        // registered before the pack is mounted, so the names are known by the time a template is
        // built.
        VornicEngine::AssetBundle::RegisterComponentType("Tests.Effect", [](GameObject& go) {
            EffectScene::Child(go, "mesh")->AddComponent<VornicEngine::MeshRenderer>();
        });
        VornicEngine::AssetBundle::RegisterComponentType("FxDuration",
                                                         [](GameObject& go) { go.AddComponent<FxDuration>(); });
        MountPack({Template(kFire, {"Tests.Effect"}), Template(kTimed, {"Tests.Effect", "FxDuration"})});
        m_state = std::make_unique<LuaInterface::LuaState>();
        LuaInterface::wLua::L = m_state.get();
        L = m_state->L();
        InstallBindings(*m_state);
        Run(kScriptResults);
        Run(std::string("kFire, kTimed, kMissing = '") + kFire + "', '" + kTimed + "', 'p/fx/missing'");
        Run(R"(
            pool = FxCacheMan.get_Instance()
        )");
        // Loading takes several steps, so both templates are brought in here. The cases can then
        // request and play an effect at once.
        WaitLoaded(kFire);
        WaitLoaded(kTimed);
    }
    // The player is reset while the Lua state still exists. The shared pointer is cleared before
    // the state is destroyed, so it doesn't point at freed memory.
    void TearDown() override {
        VornicEngine::Player::Instance().Reset();
        LuaInterface::wLua::L = nullptr;
        m_state.reset();
        RemoveBindings();
        EffectScene::ResetPoolSettings();
        AssetFixture::TearDown();
    }

    // A failed ASSERT_TRUE returns from Run alone; the calling test goes on, and the failed chunk
    // is printed with the failure.
    void Run(const std::string& chunk) { ASSERT_TRUE(m_state->DoString(chunk, "=test", true)) << chunk; }
    // The value travels through the global `__result`, already turned into text by tostring, so
    // nil arrives as "nil". The pop leaves the Lua stack as it was.
    std::string Eval(const std::string& expression) {
        Run("__result = tostring(" + expression + ")");
        LuaDLL::lua_getglobal(L, "__result");
        std::string out = LuaDLL::lua_tostring(L, -1).value_or("<none>");
        LuaDLL::lua_pop(L, 1);
        return out;
    }
    // Requests the path once and steps until its cache has finished loading.
    static void WaitLoaded(const std::string& path) {
        FxOne* fx = FxCacheMan::Instance()->RequestFx(path, 10);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // A path without a cache entry counts as still loading, so the wait also covers the time
        // before the entry appears.
        auto loading = [&] {
            auto it = FxCacheMan::Instance()->m_fxCaches.find(path);
            return it == FxCacheMan::Instance()->m_fxCaches.end() || it->second->m_loading;
        };
        // Loading has five seconds. If they run out, the loop simply ends and the failure shows up
        // in the test that needs the effect.
        while (loading() && std::chrono::steady_clock::now() < deadline) {
            EffectScene::Step();
            std::this_thread::yield();
        }
        // The request may have given no instance. One that was given is stopped, so it isn't left
        // running when a case begins counting live effects.
        if (fx != nullptr) fx->Stop();
    }

    std::unique_ptr<LuaInterface::LuaState> m_state;
    lua_State* L = nullptr;
};

class EffectCases : public EffectBindings, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(EffectCases, Answer) {
    const ScriptCase& c = GetParam();
    Run(c.setup);
    ExpectCase(Eval(c.expression), c);
}

// A higher number means less important. With a limit of 20, the 21st request is still granted;
// refusal starts once more than 20 are live. A request at 11 then gets nil, while one at 10 stops
// fx[1], the first of its equals, and leaves fx[2] playing. Setting a limit to 0 or -1 changes
// nothing, hence "20,20". A nil passed to RemoveFx is ignored, but the same nil passed to GiveBack
// is an error.
INSTANTIATE_TEST_SUITE_P(
    Pool, EffectCases,
    ::testing::Values(
        ScriptCase{"EmptyPath", "", "res(FxCacheMan_.RequestFx_, pool, '', 10)", "nil"},
        ScriptCase{"NilPath", "", "res(FxCacheMan_.RequestFx_, pool, nil, 10)", "~ERR"},
        ScriptCase{"Handed", "fx = pool:RequestFx(kFire, 10)", "tostring(fx ~= nil) .. tostring(fx:IsPlaying())",
                   "truefalse"},
        // 21 live, playing, non-stable effects over a limit of 20.
        ScriptCase{
            "OverLimitLessImportantRefused",
            "pool:set_maxFxCount(20) fx = {} for i = 1, 21 do fx[i] = pool:RequestFx(kFire, 10) fx[i]:Play(-1) end",
            "res(FxCacheMan_.RequestFx_, pool, kFire, 11)", "nil"},
        ScriptCase{
            "OverLimitEqualEvictsTheFirst",
            "pool:set_maxFxCount(20) fx = {} for i = 1, 21 do fx[i] = pool:RequestFx(kFire, 10) fx[i]:Play(-1) end "
            "new = pool:RequestFx(kFire, 10)",
            "tostring(new ~= nil) .. tostring(fx[1]:IsPlaying()) .. tostring(fx[2]:IsPlaying())", "truefalsetrue"},
        ScriptCase{
            "RemovedIsNeverEvicted",
            "pool:set_maxFxCount(1) a = pool:RequestFx(kFire, 10) a:Play(-1) pool:RemoveFx(a) "
            "b = pool:RequestFx(kFire, 10) b:Play(-1) c = pool:RequestFx(kFire, 10) d = pool:RequestFx(kFire, 10)",
            "tostring(a:IsPlaying())", "true"},
        ScriptCase{"LimitsIgnoreZeroAndNegative", "pool:set_maxFxCount(0) pool:set_maxUnusedFxCount(-1)",
                   "pool:get_maxFxCount() .. ',' .. pool:get_maxUnusedFxCount()", "20,20"},
        ScriptCase{"RemoveNilDoesNothing", "", "res(FxCacheMan_.RemoveFx_, pool, nil)", ""},
        ScriptCase{"GiveBackNil", "", "res(FxCacheMan_.GiveBack_, pool, nil)", "~ERR"},
        ScriptCase{"GiveBackOtherClass", "", "res(FxCacheMan_.GiveBack_, pool, pool)", "~ERR"},
        ScriptCase{"GiveBackParks", "fx = pool:RequestFx(kFire, 10) pool:GiveBack(fx)", "fx.gameObject.name", "fx_del"},
        ScriptCase{"RenderHide", "pool:set_RenderHide(true)",
                   "tostring(pool:get_RenderHide()) .. tostring(pool.gameObject.activeSelf)", "truefalse"},
        ScriptCase{"InstanceIsOne", "", "tostring(FxCacheMan.get_Instance() == pool)", "true"}),
    [](const auto& info) { return std::string(info.param.name); });

// Several answers are two numbers written together: "101" is level 10 and index 1, and "120" is
// index 1 and threshold 20. Levels 4, 7 and 10 give the indexes -1, 0 and 1. Moving the threshold
// to 20 leaves the index at 1 until a level is set again. Row 2, column 3 and row -1 lie outside
// the budget cells and raise an error, while row 1 with column 2 is still inside.
INSTANTIATE_TEST_SUITE_P(
    Detail, EffectCases,
    ::testing::Values(ScriptCase{"NegativeIgnored", "FxCacheMan.set_lodLevel(-1)",
                                 "FxCacheMan.get_lodLevel() .. FxCacheMan.get_LodIndex()", "101"},
                      ScriptCase{"Seven", "FxCacheMan.set_lodLevel(7)", "FxCacheMan.get_LodIndex()", "0"},
                      ScriptCase{"Four", "FxCacheMan.set_lodLevel(4)", "FxCacheMan.get_LodIndex()", "-1"},
                      ScriptCase{"Ten", "FxCacheMan.set_lodLevel(10)", "FxCacheMan.get_LodIndex()", "1"},
                      ScriptCase{"ThresholdNotRecomputed", "FxCacheMan.set_HighLodLevel(20)",
                                 "FxCacheMan.get_LodIndex() .. FxCacheMan.get_HighLodLevel()", "120"},
                      ScriptCase{"BudgetStart", "", "FxCacheMan.GetMaxLodCostLevelCount(1, 2)", "1"},
                      ScriptCase{"BudgetSet", "FxCacheMan.SetMaxLodCostLevelCount(0, 1, 9)",
                                 "FxCacheMan.GetMaxLodCostLevelCount(0, 1)", "9"},
                      ScriptCase{"CountSet", "FxCacheMan.SetCurLodCostLevelCount(1, 0, 2)",
                                 "FxCacheMan.GetCurLodCostLevelCount(1, 0)", "2"},
                      ScriptCase{"LodRowOutside", "", "res(FxCacheMan_.GetMaxLodCostLevelCount_, 2, 0)", "~ERR"},
                      ScriptCase{"CostColumnOutside", "", "res(FxCacheMan_.SetCurLodCostLevelCount_, 0, 3, 1)", "~ERR"},
                      ScriptCase{"NegativeIndex", "", "res(FxCacheMan_.GetCurLodCostLevelCount_, -1, 0)", "~ERR"}),
    [](const auto& info) { return std::string(info.param.name); });

// Replays, odd durations and the instance's fields; step() is not needed: each case steps in C++.
TEST_F(EffectBindings, PlainReplayIgnoredStableReplayRestarts) {
    struct Case {
        const char* label;
        bool stable;
        bool playingAfter;  // 1.25 s after the first play, 0.5 s after the replay of 1 s
    };
    for (const Case c : {Case{"plain", false, false}, Case{"stable", true, true}}) {
        SCOPED_TRACE(c.label);
        Run(std::string("fx = pool:RequestFx(kFire, 10) fx:set_Stable(") + (c.stable ? "true" : "false") +
            ") fx:Play(1)");
        EffectScene::Step(3);  // 0.75 s
        // The replay comes at 0.75 s. If it restarts the effect, the end moves to 1.75 s and the
        // check at 1.25 s finds it playing; if it is ignored, the effect has already ended at 1 s.
        Run("fx:Play2(1, false)");
        EffectScene::Step(2);  // 1.25 s
        EXPECT_EQ(Eval("fx:IsPlaying()"), c.playingAfter ? "true" : "false");
        // Ends this round's effect and returns it to the pool before the next round asks for the
        // same path.
        Run("fx:Stop() pool:GiveBack(fx)");
    }
}

// In Lua 0/0 is not a number and 1/0 is infinity. The first play has no expected answer of its
// own; it is there to run through the steps beside the others.
TEST_F(EffectBindings, OddDurationsAndFields) {
    Run("a = pool:RequestFx(kTimed, 10) a:Play(0/0) b = pool:RequestFx(kFire, 10) b:Play(1/0) "
        "c = pool:RequestFx(kTimed, 10) c:Play(-1)");
    EffectScene::Step(8);  // 2 s
    EXPECT_EQ(Eval("tostring(b:IsPlaying()) .. tostring(c:IsPlaying())"), "truefalse")
        << "an endless play stays, a negative one takes the template's second";
    // The parameter is kept as a float, so 0.1 comes back as its nearest float value. Seventeen
    // digits make that visible, where a shorter format would print 0.1 again.
    Run("b:set_id(7) b:set_shaderParam(0.1)");
    EXPECT_EQ(Eval("b:get_id() .. string.format(' %.17g', b:get_shaderParam())"), "7 0.10000000149011612");
    Run("b:Stop()");
    EXPECT_EQ(Eval("b:get_id()"), "0") << "the id returns to 0 when the life ends";
}

// The Lua variable outlives the C++ object it names. FindObj fetches that object so its game
// object can be destroyed behind the script's back. Afterwards the same value is an error as the
// object of a call, but counts as nil when passed as an argument.
TEST_F(EffectBindings, DestroyedInstanceIsNullObj) {
    Run("fx = pool:RequestFx(kFire, 10)");
    LuaDLL::lua_getglobal(L, "fx");
    auto* fx = static_cast<FxOne*>(LuaInterface::LuaStatic::FindObj(L, -1));
    LuaDLL::lua_pop(L, 1);
    ASSERT_NE(fx, nullptr);
    VornicEngine::Object::DestroyImmediate(fx->gameObject());
    EXPECT_NE(Eval("res(FxOne_.Play_, fx, 1)").find("nullobj call"), std::string::npos);
    EXPECT_EQ(Eval("res(FxCacheMan_.RemoveFx_, pool, fx)"), "") << "a destroyed argument reads as none";
}

}  // namespace
}  // namespace BindingTest
