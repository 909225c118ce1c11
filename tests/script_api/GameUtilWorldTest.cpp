// The world, scene and device functions from a real VM: grounding against the engine's colliders,
// regions reported to the entity, the scene's light probes and reflection source, the screen-sleep
// requests, the test hooks, and the handle errors.
#include <gtest/gtest.h>

#include "GameUtilFixture.h"
#include "engine/render/Cubemap.h"
#include "engine/render/LightmapSettings.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

namespace ScriptApiTest {
namespace {

using VornicEngine::Vector3;

// Calls world functions from script and checks their effect on engine objects and on static engine
// settings. Lightmap, render and support-plane settings belong to the process rather than to a
// test, so the fixture sets them before each test and clears most of them afterwards. Objects made
// through the fixture are reachable by name in the scripts, so a test can act through the script
// and look at the same object natively. Layer 9 ties the ground collider to the ray cast mask.
constexpr int32_t kGroundLayer = 9;

class GameUtilWorld : public GameUtilFixture {
protected:
    void SetUp() override {
        GameUtilFixture::SetUp();
        // The mask holds one bit per layer, so layer 9 becomes 1 << 9, or 512. Ground() puts its
        // collider on the same layer; a different one would not be hit by the grounding ray.
        ECUtility::Setsupportplaneraycastmask(1 << kGroundLayer);
        VornicEngine::LightmapSettings::SetlightProbes(nullptr);
        // The error tests compare the mode with Skybox to show that nothing changed, so it has to
        // start there.
        VornicEngine::RenderSettings::SetdefaultReflectionMode(VornicEngine::DefaultReflectionMode::Skybox);
        VornicEngine::RenderSettings::SetcustomReflection(nullptr);
    }
    void TearDown() override {
        ECUtility::Setsupportplaneraycastmask(0);
        VornicEngine::LightmapSettings::SetlightProbes(nullptr);
        VornicEngine::RenderSettings::SetcustomReflection(nullptr);
        // The base comes last, so the settings are cleared while the fixture is still in place.
        GameUtilFixture::TearDown();
    }
    // An endless ground plane at `height` on the support-plane layer.
    void Ground(float height) {
        VornicEngine::GameObject* ground = Object("ground");
        // The layer has to match the mask set in SetUp for the plane to count as support.
        ground->Setlayer(kGroundLayer);
        ground->transform()->Setposition({0, height, 0});
        ground->AddComponent<VornicEngine::PlaneCollider>();
    }
    static std::string Text(const Vector3& v) { return TestHost::Text(v); }
};

TEST_F(GameUtilWorld, GroundingPutsTheObjectOnTheSupportPlaneOrAtZero) {
    VornicEngine::GameObject* h = Object("h");
    Run("GameUtil.NotifyObjectPos(h, {x = 1, y = 2, z = 3})");
    // With no ground in the scene the height becomes 0; the 2 passed in is not kept.
    EXPECT_EQ(Text(h->transform()->position()), "(1,0,3)");
    Ground(0.5f);
    Run("GameUtil.NotifyObjectPos(h, {x = 1, y = 2, z = 3})");
    EXPECT_EQ(Text(h->transform()->position()), "(1,0.5,3)");
    // The ray starts 50 above the point: ground a little above it still counts.
    Run("GameUtil.NotifyObjectPos(h, {x = 4, y = 0.25})");
    // The ray starts at 50.25 and meets the plane at 0.5, above the requested 0.25. The table has
    // no z, which counts as 0.
    EXPECT_EQ(Text(h->transform()->position()), "(4,0.5,0)");
    EXPECT_TRUE(engineLog.Has("NotifyObjectPos ground: 0.5"));
    EXPECT_TRUE(engineLog.Has("NotifyObjectPos y: 0.25"));
}

struct ErrorCase {
    const char* name;
    const char* call;      // `h` names a forgotten object, `p` a plain object without components
    const char* expected;  // the error value starts with this
};

// Uses the world fixture so that the settings checked after a failed call start from known values.
class WorldErrors : public GameUtilWorld, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(WorldErrors, RaiseBeforeAnythingChanges) {
    // The object is created and forgotten in one go, leaving `h` as a script value whose object is
    // gone.
    Forget("h", Object("h"));
    Object("p");
    const std::string error = ErrorOf(GetParam().call);
    // A prefix test: argument errors name the function and the parameter, lookup errors begin with
    // a traceback header whose stack lines are not compared.
    EXPECT_EQ(error.rfind(GetParam().expected, 0), 0u) << error;
    // Matters most for the light probe and reflection cases: a bad handle must be found before the
    // scene setting is written.
    EXPECT_EQ(VornicEngine::LightmapSettings::lightProbes(), nullptr);
    EXPECT_EQ(VornicEngine::RenderSettings::defaultReflectionMode(), VornicEngine::DefaultReflectionMode::Skybox);
}

// The cases fall into two groups: arguments of the wrong type, and handles of the right type whose
// object is gone or lacks the needed component. An empty table passes as a vector, so
// GroundingADeadHandle fails on its handle and not on its second argument.
INSTANTIATE_TEST_SUITE_P(
    World, WorldErrors,
    ::testing::Values(
        ErrorCase{"GroundingNeedsAHandle", "GameUtil.NotifyObjectPos(5, {})",
                  "NotifyObjectPos: param 1 must be gameobject"},
        ErrorCase{"GroundingNeedsAVector", "GameUtil.NotifyObjectPos(p, 5)",
                  "NotifyObjectPos: param 2 must be vector3"},
        ErrorCase{"GroundingADeadHandle", "GameUtil.NotifyObjectPos(h, {})", "Lua traceback:\nstack traceback:"},
        ErrorCase{"AttachToADeadHandle", "GameUtil.AddECObjectComponent({}, h, false)", "Lua traceback:"},
        ErrorCase{"RegionWithoutAnEntity", "GameUtil.AddRegion(p, 1, 0, 0, 1, 1)", "Lua traceback:"},
        ErrorCase{"ClearRegionsOfADeadHandle", "GameUtil.ClearRegions(h)", "Lua traceback:"},
        ErrorCase{"LightProbesFromANumber", "GameUtil.SetLightprobes(5)", "SetLightprobes: param 1 must be table"},
        ErrorCase{"LightProbesWithADeadEntry", "GameUtil.SetLightprobes({h})", "Lua traceback:"},
        ErrorCase{"ReflectionOfADeadHandle", "GameUtil.SetReflectionProbe(h)", "Lua traceback:"},
        ErrorCase{"ReflectionWithoutAProbe", "GameUtil.SetReflectionProbe(p)", "Lua traceback:"}),
    [](const auto& info) { return info.param.name; });

TEST_F(GameUtilWorld, LightProbesTakeTheLastValidEntryAndLogTheOthers) {
    auto first = MakeRef<VornicEngine::LightProbes>("first");
    auto second = MakeRef<VornicEngine::LightProbes>("second");
    // A live object of the wrong type: unlike a dead handle, it is logged and skipped and does not
    // raise an error.
    Object("notProbes");
    Publish("a", first.Get());
    Publish("b", second.Get());
    Run("GameUtil.SetLightprobes({notProbes, b})");
    EXPECT_EQ(VornicEngine::LightmapSettings::lightProbes(), second);
    // Comparing the whole list shows that the bad entry gave exactly one error and the good entry
    // none. Entries are numbered from 1, as in Lua.
    EXPECT_EQ(engineLog.Texts(VornicEngine::LogType::Error),
              std::vector<std::string>{"SetLightprobes #1 must be a LightProbes"});
    // The order is turned round, so the result follows the position in the table and not the
    // probes themselves.
    Run("GameUtil.SetLightprobes({b, a})");
    EXPECT_EQ(VornicEngine::LightmapSettings::lightProbes(), first);
    // nil: a new, empty set.
    Run("GameUtil.SetLightprobes(nil)");
    // Must stop the test on null, because count() is called through this pointer below.
    ASSERT_NE(VornicEngine::LightmapSettings::lightProbes(), nullptr);
    EXPECT_NE(VornicEngine::LightmapSettings::lightProbes(), first);
    EXPECT_EQ(VornicEngine::LightmapSettings::lightProbes()->count(), 0);
}

TEST_F(GameUtilWorld, AReflectionProbesCubeMapBecomesTheSceneReflection) {
    // A nil probe is accepted without an error and leaves the skybox mode in place.
    Run("GameUtil.SetReflectionProbe(nil)");
    EXPECT_EQ(VornicEngine::RenderSettings::defaultReflectionMode(), VornicEngine::DefaultReflectionMode::Skybox);
    auto cube = MakeRef<VornicEngine::Cubemap>("sky", 32);
    Object("probe")->AddComponent<VornicEngine::ReflectionProbe>()->SetbakedTexture(cube);
    Run("GameUtil.SetReflectionProbe(probe)");
    EXPECT_EQ(VornicEngine::RenderSettings::defaultReflectionMode(), VornicEngine::DefaultReflectionMode::Custom);
    EXPECT_EQ(VornicEngine::RenderSettings::customReflection(), cube);
    // A probe that baked no cube map leaves no custom reflection.
    Object("flat")->AddComponent<VornicEngine::ReflectionProbe>()->SetbakedTexture(
        MakeRef<VornicEngine::Texture2D>(4, 4, VornicEngine::TextureFormat::RGBA32, false));
    // The baked texture is a Texture2D, not a Cubemap. The reflection set by the previous probe
    // must be cleared rather than kept.
    Run("GameUtil.SetReflectionProbe(flat)");
    EXPECT_EQ(VornicEngine::RenderSettings::customReflection(), nullptr);
}

TEST_F(GameUtilWorld, RegionsAreReportedToTheEntity) {
    ECObjectComponent* e = Entity("e", "{ seen = '' }");
    // The method is added to the entity's own table, e_t, and collects the reported ids in order.
    Run("function e_t:OnChangeRegion(id) self.seen = self.seen .. id .. ';' end");
    // The last four numbers are two corners: region 8 runs from -10 to 20 on both axes, so it
    // contains 15, which a size of 20 would not reach.
    Run("GameUtil.AddRegion(e, 7, 0, 0, 10, 10) GameUtil.AddRegion(e, 8, -10, -10, 20, 20)");
    Step();
    e->transform()->Setposition({15, 0, 15});
    Step();
    e->transform()->Setposition({50, 0, 50});
    Step();
    // Region 7 lies inside region 8, yet the first step reports 7 alone. At 15 the entity has left
    // 7 but is still in 8, and at 50 it is outside both, which is reported as -1.
    EXPECT_EQ(Eval("e_t.seen"), "7;8;-1;");
    Run("GameUtil.ClearRegions(e)");
    // This point lies inside both former regions, so an unchanged string shows that they are gone.
    e->transform()->Setposition({1, 0, 1});
    Step();
    EXPECT_EQ(Eval("e_t.seen"), "7;8;-1;");
}

TEST_F(GameUtilWorld, AttachingTwiceAddsTwoComponents) {
    VornicEngine::GameObject* go = Object("twice");
    Run("GameUtil.AddECObjectComponent({}, twice, true) GameUtil.AddECObjectComponent({}, twice, false)");
    EXPECT_EQ(go->GetComponents<ECObjectComponent>().size(), 2u);
    // The component found first carries the flag of the first call; the second call, with false,
    // adds its own and does not overwrite it.
    EXPECT_TRUE(go->GetComponent<ECObjectComponent>()->IsHost.get());
}

TEST_F(GameUtilWorld, SleepRequestsDecideTheScreenTimeoutAndARemovedOneIsIgnored) {
    Run("a = GameUtil.AddSleepTimeoutController() b = GameUtil.AddSleepTimeoutController()");
    // Ids are handed out one after the other, so two requests in a row differ by 1.
    EXPECT_EQ(Eval("b - a"), "1");
    Run("GameUtil.SetSleepTimeoutController(a, 5, 30)");
    EXPECT_EQ(VornicEngine::Screen::sleepTimeout(), 30);
    // Both requests pass 5 as their second argument, and the one set later decides the timeout.
    Run("GameUtil.SetSleepTimeoutController(b, 5, -1)");
    EXPECT_EQ(VornicEngine::Screen::sleepTimeout(), -1);
    Run("GameUtil.RemoveSleepTimeoutController(b)");
    // Removing b brings back a's 30, so a's values were kept while b was in force.
    EXPECT_EQ(VornicEngine::Screen::sleepTimeout(), 30);
    // Even with a higher second argument, a removed id must not come back to life or disturb a's
    // 30.
    Run("GameUtil.SetSleepTimeoutController(b, 9, 60)");
    EXPECT_EQ(VornicEngine::Screen::sleepTimeout(), 30);
    // Takes back the last request, so that this test leaves none of its own behind.
    Run("GameUtil.RemoveSleepTimeoutController(a)");
}

TEST_F(GameUtilWorld, TestHooks) {
    // Accepts no arguments, extra ones and ones of mixed types; Run would show a script error if
    // any were refused.
    Run("GameUtil.PauseTrigger() GameUtil.PauseTrigger(1, 'x') GameUtil.PauseTrigger('y', {})");
    Run("GameUtil.SimuCrash()");
    // The test host counts the request, so the hook can be checked without ending the process.
    EXPECT_EQ(host->crashes, 1);
    GameUtilHost::Install(nullptr);
    for (const char* call : {"GameUtil.SimuCrash()", "GameUtil.AddSleepTimeoutController()"}) {
        EXPECT_NE(ErrorOf(call).find("start-up services are not installed"), std::string::npos) << call;
    }
    // The failed call must not have reached the host that was installed before, so its count stays
    // at 1.
    EXPECT_EQ(host->crashes, 1);
}

}  // namespace
}  // namespace ScriptApiTest
