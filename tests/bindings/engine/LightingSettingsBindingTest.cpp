// The scene-wide lighting settings: colours and the ambient probe as copies (nil sets zeros, a
// value of another kind is the error pair and changes nothing), engine objects of the right class
// only, the legacy and baked read-only forms, and the light-map list converted whole.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/render/Cubemap.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"

namespace BindingTest {
namespace {

using VornicEngine::LightmapData;
using VornicEngine::LightmapSettings;

// One row: a name for the test, a Lua expression and the text it must give. The names follow
// GoogleTest's rules for parameter names, so no spaces, hyphens or repeats. Booleans and nil
// appear as Lua spells them, as in falsenil for a refused call followed by an empty sun.
struct SettingsCase {
    const char* name;
    const char* expression;
    const char* expected;
};

// The settings under test are static and belong to the engine, not to this object, so a new
// fixture does not by itself undo what an earlier row wrote. SetUp therefore writes the fog
// colour, sun, skybox and light-map list again before each test; a row that depends on another
// setting has to write it first.
class LightingSettingsBinding : public BindingFixture, public ::testing::WithParamInterface<SettingsCase> {
protected:
    void SetUp() override {
        // Must come before the globals and the helper script, which go through the base fixture.
        BindingFixture::SetUp();
        lit = MakeRef<VornicEngine::GameObject>("lit");
        // The light serves as the valid sun, and also as the object of the wrong class that the
        // skybox has to refuse.
        SetGlobal("sunlight", lit->AddComponent<VornicEngine::Light>());
        // The reverse pairing: valid as a skybox, refused as a sun.
        mat = MakeRef<VornicEngine::Material>(VornicEngine::Shader::Find("Standard"));
        SetGlobal("mat", mat.Get());
        // The size 64 comes back as get_width in CubeMapAnswersTheTextureBase, which shows that
        // the reflection read from the settings still answers the texture's functions.
        cube = MakeRef<VornicEngine::Cubemap>("sky", 64);
        SetGlobal("cube", cube.Get());
        // Two textures of equal size and format, so the checks further down can tell them apart by
        // identity alone.
        a = MakeRef<VornicEngine::Texture2D>(4, 4, VornicEngine::TextureFormat::RGBA32, false);
        b = MakeRef<VornicEngine::Texture2D>(4, 4, VornicEngine::TextureFormat::RGBA32, false);
        // The arguments are colour map, then direction map. The three records are a with nothing,
        // nothing with b, and b with a, so no two are alike and a lost texture, a swapped pair or
        // a changed order shows up in the record test.
        LightmapSettings::Setlightmaps(
            {MakeRef<LightmapData>(a, nullptr), MakeRef<LightmapData>(nullptr, b), MakeRef<LightmapData>(b, a)});
        // Quarters are exact in a float, so the three printed decimals come out without rounding.
        // The rows that expect a refused or copied colour to leave the setting alone look for
        // these same numbers.
        VornicEngine::RenderSettings::SetfogColor(VornicEngine::Color(0.25f, 0.5f, 0.75f, 1));
        // SunOfAMaterialIsTheErrorPair expects nil after a refused call, which holds just when no
        // sun was left over from an earlier row.
        VornicEngine::RenderSettings::Setsun(nullptr);
        VornicEngine::RenderSettings::Setskybox(nullptr);
        // The short names keep the expressions readable and refer to the same tables as the long
        // ones. keys lists the indexes found by pairs in sorted order, so a gap in the light-map
        // list would show as a missing number.
        Run("RS = RenderSettings LS = LightmapSettings SH = SphericalHarmonicsL2 "
            "function txt(c) return c:ToString() end "
            "function keys(t) local k = {} for i in pairs(t) do k[#k + 1] = i end table.sort(k) "
            "return table.concat(k, ',') end");
    }
    Ref<VornicEngine::GameObject> lit;
    Ref<VornicEngine::Material> mat;
    Ref<VornicEngine::Cubemap> cube;
    // Kept as members because the record test compares the engine's textures with these
    // references.
    Ref<VornicEngine::Texture2D> a, b;
};

TEST_P(LightingSettingsBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// NumbersNarrow gives false because the density is kept as a float: 0.1 returns as about
// 0.1000000015, which differs from Lua's double 0.1. In MethodCallSyntaxReadsTheTable the colon
// passes RS itself as the first argument; a table counts as true for the fog and reads as 0 for
// the halo strength, hence true0. ProbeChangedOnlyWhenSetBack reads 0 while just the copy holds 2,
// and 2 once the copy is written back. BadElementLeavesTheList has a valid first element and a
// number second, yet all three old records remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, LightingSettingsBinding,
    ::testing::Values(
        SettingsCase{"FogColourRead", "txt(RS.get_fogColor())", "RGBA(0.250, 0.500, 0.750, 1.000)"},
        SettingsCase{"FogColourNilIsZero", "(function() RS.set_fogColor(nil) return txt(RS.get_fogColor()) end)()",
                     "RGBA(0.000, 0.000, 0.000, 0.000)"},
        SettingsCase{"AmbientColourNoArgumentIsZero",
                     "(function() RS.set_ambientGroundColor() return txt(RS.get_ambientGroundColor()) end)()",
                     "RGBA(0.000, 0.000, 0.000, 0.000)"},
        SettingsCase{"FogColourNumberIsTheErrorPair",
                     "(function() local ok = pcall(RS.set_fogColor, 3) return tostring(ok) .. txt(RS.get_fogColor()) "
                     "end)()",
                     "falseRGBA(0.250, 0.500, 0.750, 1.000)"},
        SettingsCase{"FogColourHarmonicsIsTheErrorPair", "(pcall(RS.set_fogColor, SH.Create()))", "false"},
        SettingsCase{"TwoReadsAreTwoCopies",
                     "(function() local c, d = RS.get_fogColor(), RS.get_fogColor() c:set_r(1) "
                     "return tostring(rawequal(c, d)) .. txt(RS.get_fogColor()) end)()",
                     "falseRGBA(0.250, 0.500, 0.750, 1.000)"},
        SettingsCase{"ProbeChangedOnlyWhenSetBack",
                     "(function() local p = RS.get_ambientProbe() SH.SetData(p, 0, 0, 2) "
                     "local before = SH.GetData(RS.get_ambientProbe(), 0, 0) RS.set_ambientProbe(p) "
                     "return before .. ' ' .. SH.GetData(RS.get_ambientProbe(), 0, 0) end)()",
                     "0 2"},
        SettingsCase{"ProbeNilIsZero",
                     "(function() local p = SH.Create() SH.SetData(p, 2, 8, 1) RS.set_ambientProbe(p) "
                     "RS.set_ambientProbe(nil) return RS.get_ambientProbe() == SH.Create() end)()",
                     "true"},
        SettingsCase{"ProbeColourIsTheErrorPair", "(pcall(RS.set_ambientProbe, Color.Color()))", "false"},
        SettingsCase{"SunAndSkybox",
                     "(function() RS.set_sun(sunlight) RS.set_skybox(mat) "
                     "return tostring(RS.get_sun() == sunlight) .. tostring(RS.get_skybox() == mat) end)()",
                     "truetrue"},
        SettingsCase{"SunOfAMaterialIsTheErrorPair",
                     "(function() local ok = pcall(RS.set_sun, mat) return tostring(ok) .. tostring(RS.get_sun()) "
                     "end)()",
                     "falsenil"},
        SettingsCase{"SkyboxOfALightIsTheErrorPair", "(pcall(RS.set_skybox, sunlight))", "false"},
        SettingsCase{"SunClearedWithNil", "(function() RS.set_sun(sunlight) RS.set_sun(nil) return RS.get_sun() end)()",
                     "nil"},
        SettingsCase{"DestroyedSunReadsNil",
                     "(function() RS.set_sun(sunlight) "
                     "package.loaded['VornicEngine.Object'].DestroyImmediate(sunlight) return RS.get_sun() end)()",
                     "nil"},
        SettingsCase{"CubeMapAnswersTheTextureBase",
                     "(function() RS.set_customReflection(cube) return RS.get_customReflection():get_width() end)()",
                     "64"},
        SettingsCase{"NumbersNarrow", "(function() RS.set_fogDensity(0.1) return RS.get_fogDensity() == 0.1 end)()",
                     "false"},
        SettingsCase{"EnumerationCodes",
                     "(function() RS.set_fogMode(1) RS.set_defaultReflectionMode(1) "
                     "return RS.get_fogMode() + RS.get_defaultReflectionMode() end)()",
                     "2"},
        // The published name tables carry the engine's own codes.
        SettingsCase{
            "NamedCodes",
            "(function() RS.set_fogMode(FogMode.ExponentialSquared) LS.set_lightmapsMode("
            "LightmapsMode.SeparateDirectional) return tostring(RS.get_fogMode() == FogMode.ExponentialSquared)"
            " .. tostring(LS.get_lightmapsMode() == LightmapsMode.Directional) .. "
            "tostring(LS.get_bakedColorSpace() == ColorSpace.Gamma) end)()",
            "truetruetrue"},
        SettingsCase{"MethodCallSyntaxReadsTheTable",
                     "(function() RS.set_fog(false) RS:set_fog() RS:set_haloStrength() "
                     "return tostring(RS.get_fog()) .. RS.get_haloStrength() end)()",
                     "true0"},
        SettingsCase{"LegacyModeReadsZero",
                     "(function() LS.set_lightmapsModeLegacy(2) return LS.get_lightmapsModeLegacy() end)()", "0"},
        SettingsCase{"BakedColourSpaceIsTheEngines",
                     "(function() LS.set_bakedColorSpace(1) return LS.get_bakedColorSpace() end)()", "0"},
        SettingsCase{"LightmapsMode", "(function() LS.set_lightmapsMode(2) return LS.get_lightmapsMode() end)()", "2"},
        SettingsCase{"RecordsKeys", "keys(LS.get_lightmaps())", "1,2,3"},
        SettingsCase{"EmptyTableClears", "(function() LS.set_lightmaps({}) return keys(LS.get_lightmaps()) end)()", ""},
        SettingsCase{"NilClears", "(function() LS.set_lightmaps(nil) return #LS.get_lightmaps() end)()", "0"},
        SettingsCase{"NoArgumentClears", "(function() LS.set_lightmaps() return #LS.get_lightmaps() end)()", "0"},
        SettingsCase{"BadElementLeavesTheList",
                     "(function() local ok = pcall(LS.set_lightmaps, {LS.get_lightmaps()[1], 5}) "
                     "return tostring(ok) .. #LS.get_lightmaps() end)()",
                     "false3"},
        SettingsCase{"ProbesSetAndCleared",
                     "(function() LS.set_lightProbes(nil) return tostring(LS.get_lightProbes()) end)()", "nil"}),
    [](const auto& info) { return info.param.name; });

// Records written back keep their textures and order; a nil element within the length becomes an
// empty entry at its own position, not a shorter list.
TEST_F(LightingSettingsBinding, RecordsWrittenBackInOrderWithAnEmptyMiddle) {
    // The records go from the engine to a Lua table and back untouched, so both conversions are
    // exercised.
    Run("local r = LS.get_lightmaps() LS.set_lightmaps(r)");
    auto records = LightmapSettings::lightmaps();
    // An ASSERT and not an EXPECT: with a shorter list the indexing below would run past its end.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->lightmapColor(), a);
    EXPECT_EQ(records[1]->lightmapDir(), b);
    EXPECT_EQ(records[2]->lightmapColor(), b);

    // Lua does not fix the length of a table with a hole; for {x, nil, z} both 1 and 3 are
    // permitted answers. The assert makes sure it is 3 here, as the setter can reach the third
    // record just when the length covers it.
    Run("local r = LS.get_lightmaps() local t = {r[1], nil, r[3]} assert(#t == 3) LS.set_lightmaps(t)");
    // Read again, since the earlier vector still holds the records from before the second write.
    records = LightmapSettings::lightmaps();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->lightmapColor(), a);
    // The middle entry is a real record with both textures null, not a null pointer, so it can be
    // dereferenced.
    EXPECT_EQ(records[1]->lightmapColor(), nullptr);
    EXPECT_EQ(records[1]->lightmapDir(), nullptr);
    // Texture a as direction map belongs to the original third record, so finding it at index 2
    // proves that the gap did not pull it forward.
    EXPECT_EQ(records[2]->lightmapDir(), a);
}

}  // namespace
}  // namespace BindingTest
