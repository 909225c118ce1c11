// The geometry and terrain functions from a real VM: vector arithmetic, defaults by argument count,
// the order of the results, the argument messages, ground heights against the engine's colliders,
// the fence mesh and the terrains' detail.
#include <gtest/gtest.h>

#include "GameUtilFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Terrain.h"

namespace ScriptApiTest {
namespace {

// Checks the vector, height, path, fence and terrain functions by calling them from Lua. A row of
// the table holds a call, its joined results or error text, and optionally the query that the call
// should pass on to the test host, which records its arguments and answers with fixed numbers.
// That shows defaults, argument order and result order without any scene. The tests after the
// table build real objects, colliders, meshes and terrains and look at the effect on them.
struct GeometryCase {
    const char* name;
    const char* call;      // its results joined by blanks; vectors as "x,y,z"
    const char* expected;  // or "!" and the error text
    const char* asked;     // what the geometry queries were asked (null: not checked)
};

class Geometry : public GameUtilFixture, public ::testing::WithParamInterface<GeometryCase> {
protected:
    void SetUp() override {
        GameUtilFixture::SetUp();
        // A table put through tostring would print as an address, so vec spells out the
        // components. The points differ by 3 and 4 on the ground and by 7 in height: DistanceH
        // must give 5, where the full distance would be about 8.6.
        Run("function vec(v) return v.x .. ',' .. v.y .. ',' .. v.z end "
            "a = {x = 0, y = 5, z = 0} b = {x = 3, y = -2, z = 4}");
    }
};

TEST_P(Geometry, Results) {
    const std::string expected = GetParam().expected;
    // An error row runs the call bare and compares the whole message after the mark, so extra text
    // around it fails too.
    if (expected[0] == '!') {
        EXPECT_EQ(ErrorOf(GetParam().call), expected.substr(1));
    } else {
        EXPECT_EQ(Eval("join(" + std::string(GetParam().call) + ")"), expected);
    }
    // An empty string is still checked, and means that no recorded query was made: the argument
    // error must come before the host is asked.
    if (GetParam().asked != nullptr) {
        EXPECT_EQ(host->calls, GetParam().asked);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, Geometry,
    ::testing::Values(
        GeometryCase{"DistanceH", "GameUtil.DistanceH(a, b)", "5", nullptr},
        GeometryCase{"Distance", "GameUtil.Distance({x = 3}, {y = 4})", "5", nullptr},
        GeometryCase{"LerpPastTheEndIsB", "vec(GameUtil.Lerp(a, b, 2))", "3,-2,4", nullptr},
        GeometryCase{"LerpBeforeTheStartIsA", "vec(GameUtil.Lerp(a, b, -1))", "0,5,0", nullptr},
        GeometryCase{"LerpOfNaNIsA", "vec(GameUtil.Lerp(a, b, 0 / 0))", "0,5,0", nullptr},
        GeometryCase{"LerpHalfway", "vec(GameUtil.Lerp(a, b, 0.5))", "1.5,1.5,2", nullptr},
        GeometryCase{"DestHeightWithThreeArgumentsTakesTheDefaults", "GameUtil.GetDestPosHeightFromCurPos(a, b, 2)",
                     "2.5", "dest (0,5,0) (3,-2,4) 2 0 1.8 3.8 50;"},
        GeometryCase{"DestHeightWithFiveArguments", "GameUtil.GetDestPosHeightFromCurPos(a, b, 2, 0.5, 1)", "2.5",
                     "dest (0,5,0) (3,-2,4) 2 0.5 1 3.8 50;"},
        GeometryCase{"DestHeightChecksAPresentOption", "GameUtil.GetDestPosHeightFromCurPos(a, b, 2, 0.5, 1, 'x')",
                     "!GetDestPosHeightFromCurPos: param 6 must be number(fAboveH2)", ""},
        GeometryCase{"JumpGivesSixResultsInOrder", "GameUtil.GetDestJumpPos(a, b, 1, 0.4, 2, 3, 0.1)",
                     "7 8 9 1.5 0.25 0.75", "jump (0,5,0) (3,-2,4) 1 0.4 2 3 0.1 2 0.4 1;"},
        GeometryCase{"JumpSplitTimeIsAFloat", "GameUtil.GetDestJumpPos(a, b, 1, 0.4, 2, 3)",
                     "!GetDestJumpPos: param 7 must be float(fSplitTime)", ""},
        GeometryCase{"JumpSpeedIsAVector", "GameUtil.GetDestJumpPos(a, 1, 1, 0.4, 2, 3, 0.1)",
                     "!GetDestJumpPos: param 2 must be vector3(vSpeedH)", ""},
        GeometryCase{"LineGivesTheStopPointsXAndZ", "GameUtil.CheckLinePointAvailable(true, a, b)", "false 5 7",
                     "line true (0,5,0) (3,-2,4) (0,5,0);"},
        GeometryCase{"LineFlagIsABool", "GameUtil.CheckLinePointAvailable(1, a, b)",
                     "!CheckLinePointAvailable: param 1 must be bool(bRealReachable)", ""},
        GeometryCase{"Arc", "GameUtil.CheckArcPointAvailable(false, a, b, a)", "true",
                     "arc false (0,5,0) (3,-2,4) (0,5,0);"},
        GeometryCase{"ArcEndIsAVector", "GameUtil.CheckArcPointAvailable(true, a, 3, a)",
                     "!CheckArcPointAvailable: param 3 must be vector3(vEnd)", ""},
        GeometryCase{"Precise", "GameUtil.GetPreciseSupportHeiByPos(a, 0.5, 1, 2, 3)", "4.5",
                     "precise (0,5,0) 0.5 1 2 3;"},
        GeometryCase{"PreciseFinalHeightIsANumber", "GameUtil.GetPreciseSupportHeiByPos(a, 0.5, 1, 2)",
                     "!GetPreciseSupportHeiByPos: param 5 must be number(fAboveFinale)", ""},
        GeometryCase{"SupportExtraUpIsAFloat", "GameUtil.GetSupportPlaneHeight(a, 'up', 0)",
                     "!GetSupportPlaneHeight: param 2 must be float(extraUp)", nullptr},
        GeometryCase{"SupportPositionIsAVector", "GameUtil.GetSupportPlaneHeight(5, 1, 0)",
                     "!GetSupportPlaneHeight: param 1 must be vector3(pos)", nullptr}),
    [](const auto& info) { return info.param.name; });

TEST_F(GameUtilFixture, SupportHeightsComeFromTheCollidersOnTheMask) {
    // Bit 9 stands for layer 9, and 2 ^ 9 = 512.
    Run("GameUtil.SetSupportPlaneRaycastMask(2 ^ 9)");
    EXPECT_EQ(Eval("GameUtil.GetSupportPlaneRaycastMask()"), "512");
    VornicEngine::GameObject* ground = Object("ground");
    ground->transform()->Setposition({0, 1.5f, 0});
    ground->AddComponent<VornicEngine::PlaneCollider>();
    EXPECT_EQ(Eval("GameUtil.GetSupportPlaneHeight({x = 1, y = 1, z = 1}, 2, 0)"), "0");  // not on the mask
    ground->Setlayer(9);
    // The search starts at 1 + 2 = 3, above the plane at 1.5. With no extra height, as in the next
    // check, it starts at 1 and misses the plane, which gives 0.
    EXPECT_EQ(Eval("GameUtil.GetSupportPlaneHeight({x = 1, y = 1, z = 1}, 2, 0)"), "1.5");
    EXPECT_EQ(Eval("GameUtil.GetSupportPlaneHeight({x = 1, y = 1, z = 1}, 0, 0)"), "0");  // starts below it
    // The mask is static state of ECUtility that the fixture's TearDown does not reset, so it
    // would carry over into later tests.
    Run("GameUtil.SetSupportPlaneRaycastMask(0)");
}

TEST_F(GameUtilFixture, RawTransformReadsGiveThreeNumbers) {
    VornicEngine::GameObject* go = Object("go");
    go->transform()->Setposition({1, 2, 3});
    go->transform()->Rotate({0, 90, 0});
    EXPECT_EQ(Eval("join(GameUtil.RawGetPosition(go))"), "1 2 3");
    // The rotation leaves tiny remainders in the components. Rounding to three decimals by floor
    // also turns a small negative remainder into plain 0, not -0.
    Run("function round(...) local t = {...} for i, v in ipairs(t) do t[i] = math.floor(v * 1000 + 0.5) / 1000 end "
        "return unpack(t) end");
    EXPECT_EQ(Eval("join(round(GameUtil.RawGetForward(go)))"), "1 0 0");
    Forget("go", go);
    // The handle now names no object. Searching backwards from position 0 makes rfind a test for a
    // prefix: the stack trace must follow the heading at once, with no message between them.
    for (const char* call :
         {"GameUtil.RawGetPosition(go)", "GameUtil.RawGetForward(go)", "GameUtil.CreateFencingMesh(go, {})"}) {
        EXPECT_EQ(ErrorOf(call).rfind("Lua traceback:\nstack traceback:", 0), 0u) << call;
    }
}

TEST_F(GameUtilFixture, AFenceOfNoPointsLeavesTheMeshAndOneOfThreeBuildsIt) {
    VornicEngine::GameObject* go = Object("fence");
    auto mesh = MakeRef<VornicEngine::Mesh>("fence");
    // One vertex put in beforehand makes an untouched mesh (still 1) distinguishable from one that
    // was cleared (0).
    mesh->Setvertices({{9, 9, 9}});
    // The mesh is shared, not copied, so the test's own reference sees what the script builds.
    go->AddComponent<VornicEngine::MeshFilter>()->SetsharedMesh(mesh);
    Run("GameUtil.CreateFencingMesh(fence, {})");
    EXPECT_EQ(mesh->vertexCount(), 1);
    Run("GameUtil.CreateFencingMesh(fence, {{x = 0, z = 0}, {x = 1, z = 0}, {x = 1, z = 1}})");
    EXPECT_GT(mesh->vertexCount(), 1);
}

TEST_F(GameUtilFixture, PixelErrorGoesToTheActiveTerrains) {
    auto* active = Object("active")->AddComponent<VornicEngine::Terrain>();
    auto* off = Object("off")->AddComponent<VornicEngine::Terrain>();
    // Switches off the component, not its object. The terrain then keeps 5, a value this test
    // never sets, while the enabled one takes 1.25.
    off->Setenabled(false);
    Run("GameUtil.SetTerrainPixelError(1.25)");
    EXPECT_FLOAT_EQ(active->heightmapPixelError(), 1.25f);
    EXPECT_FLOAT_EQ(off->heightmapPixelError(), 5.0f);
}

}  // namespace
}  // namespace ScriptApiTest
