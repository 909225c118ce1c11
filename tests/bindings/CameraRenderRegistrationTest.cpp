// The camera and render-effect bindings stand in the registration list: each class's package key,
// global, function table and class-table chain; together 24 classes and 384 script functions; the
// two type-only classes resolve by name with empty class tables.
#include <gtest/gtest.h>

#include <string>

#include "BindingFixture.h"
#include "bindings/camera/LuaCECGameCamCtrl.h"
#include "bindings/camera/LuaHeadLookAtCamera.h"
#include "bindings/camera/LuaMainCamera.h"
#include "bindings/camera/LuaMainPostCamera.h"
#include "bindings/render/LuaBloomCmptReg.h"
#include "bindings/render/LuaCBEncodeHDR.h"
#include "bindings/render/LuaColorCorrection.h"
#include "bindings/render/LuaCommandBuffer_ClearWater.h"
#include "bindings/render/LuaDepthOfFieldDeprecated.h"
#include "bindings/render/LuaGlarewick.h"
#include "bindings/render/LuaInteractiveGrass.h"
#include "bindings/render/LuaInteractiveGrassMove.h"
#include "bindings/render/LuaLightmapSavingData.h"
#include "bindings/render/LuaLightmapToCharacter.h"
#include "bindings/render/LuaLightmapToCharacterConfig.h"
#include "bindings/render/LuaMaterialFx.h"
#include "bindings/render/LuaMaterialFxPlayer.h"
#include "bindings/render/LuaMaterialLayerSetting.h"
#include "bindings/render/LuaPimbrelBloom.h"
#include "bindings/render/LuaRTT.h"
#include "bindings/render/LuaRadialBlur.h"
#include "bindings/render/LuaReflectionWater.h"
#include "bindings/render/LuaUV2ShareManager.h"
#include "bridge/LuaStringToTypeMapper.h"

namespace BindingTest {
namespace {

namespace Cinematic = LuaGenerated::LuaVornicStandardAssets::LuaCinematicEffects;

// What one class must look like once registered. The binding is held as a function pointer, so the
// table stores only an address and a test fetches the binding when it runs. The package key joins
// a nested class to its outer class with a dot, while the type's own full name uses "+", so the
// two are not interchangeable.
struct Line {
    const char* global;
    const char* packageKey;
    const LuaClassBinding& (*binding)();
    int functions;
    const char* base;  // the full name of the class table's base (its class metatable's table)
};

// The global is the last part of the package key, as in MaterialLayer.MaterialLayerSetting. A
// count of 0 marks a type-only class, which must still pass the other checks. A row added or
// removed here also changes the totals asserted near the end of the file, and a changed count must
// match the binding's own table.
const Line kLines[] = {
    {"CECGameCamCtrl", "CECGameCamCtrl", &LuaCECGameCamCtrl::Binding, 53, "System.Object"},
    {"MainCamera", "MainCamera", &LuaMainCamera::Binding, 52, "System.Object"},
    {"HeadLookAtCamera", "HeadLookAtCamera", &LuaHeadLookAtCamera::Binding, 8, "VornicEngine.MonoBehaviour"},
    {"MainPostCamera", "MainPostCamera", &LuaMainPostCamera::Binding, 8, "VornicEngine.MonoBehaviour"},
    {"DepthOfFieldDeprecated", "VornicStandardAssets.ImageEffects.DepthOfFieldDeprecated",
     &LuaGenerated::LuaVornicStandardAssets::LuaImageEffects::LuaDepthOfFieldDeprecated::Binding, 54,
     "VornicEngine.MonoBehaviour"},
    {"ColorCorrection", "ColorCorrection", &LuaColorCorrection::Binding, 2, "VornicEngine.MonoBehaviour"},
    {"RadialBlur", "RadialBlur", &LuaRadialBlur::Binding, 0, "VornicEngine.MonoBehaviour"},
    {"CommandBuffer_ClearWater", "CommandBuffer_ClearWater", &LuaCommandBuffer_ClearWater::Binding, 8,
     "VornicEngine.MonoBehaviour"},
    {"Glarewick", "Glarewick", &LuaGlarewick::Binding, 62, "VornicEngine.MonoBehaviour"},
    {"BloomCmptReg", "BloomCmptReg", &LuaBloomCmptReg::Binding, 1, "VornicEngine.MonoBehaviour"},
    {"CBEncodeHDR", "CBEncodeHDR", &LuaCBEncodeHDR::Binding, 2, "VornicEngine.MonoBehaviour"},
    {"RTT", "RTT", &LuaRTT::Binding, 2, "VornicEngine.MonoBehaviour"},
    {"InteractiveGrass", "InteractiveGrass", &LuaInteractiveGrass::Binding, 2, "VornicEngine.MonoBehaviour"},
    {"InteractiveGrassMove", "InteractiveGrassMove", &LuaInteractiveGrassMove::Binding, 6,
     "VornicEngine.MonoBehaviour"},
    {"PimbrelBloom", "VornicStandardAssets.CinematicEffects.PimbrelBloom", &Cinematic::LuaPimbrelBloom::Binding, 28,
     "VornicEngine.MonoBehaviour"},
    {"Settings", "VornicStandardAssets.CinematicEffects.PimbrelBloom.Settings",
     &Cinematic::LuaPimbrelBloom::LuaSettings::Binding, 35, "System.Object"},
    {"MaterialFx", "MaterialFx", &LuaMaterialFx::Binding, 8, "VornicEngine.MonoBehaviour"},
    {"MaterialFxPlayer", "MaterialFxPlayer", &LuaMaterialFxPlayer::Binding, 4, "VornicEngine.MonoBehaviour"},
    {"ReflectionWater", "VornicStandardAssets.Water.ReflectionWater",
     &LuaGenerated::LuaVornicStandardAssets::LuaWater::LuaReflectionWater::Binding, 20, "VornicEngine.MonoBehaviour"},
    {"LightmapSavingData", "LightmapSavingData", &LuaLightmapSavingData::Binding, 5, "VornicEngine.MonoBehaviour"},
    {"UV2ShareManager", "UV2ShareManager", &LuaUV2ShareManager::Binding, 1, "VornicEngine.MonoBehaviour"},
    {"LightmapToCharacter", "LightmapToCharacter", &LuaLightmapToCharacter::Binding, 18, "System.Object"},
    {"LightmapToCharacterConfig", "LightmapToCharacterConfig", &LuaLightmapToCharacterConfig::Binding, 0,
     "VornicEngine.MonoBehaviour"},
    {"MaterialLayerSetting", "MaterialLayer.MaterialLayerSetting",
     &LuaGenerated::LuaMaterialLayer::LuaMaterialLayerSetting::Binding, 5, "System.Object"},
};

// WithParamInterface adds GetParam to the existing fixture, so BindingFixture::SetUp, with its
// registration passes, runs again before each row's test.
class CameraRenderRegistration : public BindingFixture, public ::testing::WithParamInterface<Line> {};

// Follows one row from the C++ binding to the class table the bridge keeps, then to what a script
// sees, and last to the base class and the lookup by name. The checks are all EXPECT, so one run
// reports each mismatch of the row.
TEST_P(CameraRenderRegistration, LineOfTheList) {
    const Line& line = GetParam();
    const LuaClassBinding& b = line.binding();
    EXPECT_EQ(b.dottedFullName, line.packageKey);
    EXPECT_EQ(b.functions.size(), static_cast<size_t>(line.functions));
    // The check above counts entries, this one counts keys. A Lua table holds a key once, so 8
    // entries with one name repeated would pass there and give only 7 here.
    EXPECT_EQ(ClassTableNames(b.type()), line.functions);
    const std::string key = line.packageKey;
    EXPECT_EQ(Eval("package.loaded['" + key + "'].name"), line.global);
    // Equal names would not be enough: the global and the loaded package must be the same value,
    // or a script's change through one would not be seen through the other.
    EXPECT_EQ(Eval(std::string(line.global) + " == package.loaded['" + key + "']"), "true");
    // Counts the functions in the table whose global name ends in "_", for example RTT_ with 2.
    // Names that begin with "__" are left out, since they are not bound members. rawget reads _G
    // without its metatable, and a missing table counts as 0, which only the type-only rows
    // accept.
    EXPECT_EQ(Eval("(function() local n = 0 for k, v in pairs(rawget(_G, '" + std::string(line.global) +
                   "_') or {}) do if type(v) == 'function' and k:sub(1, 2) ~= '__' then n = n + 1 end end "
                   "return n end)()"),
              std::to_string(line.functions));
    // Compares the __index of the class table's metatable with the base's own class table by raw
    // equality. It is also false when no type has the base's full name, so a misspelt base in a
    // row fails here too.
    EXPECT_TRUE(ClassTableLinkedTo(b.type(), line.base)) << line.base;
    // Looks up the type's own full name and not the package key, because the two differ for the
    // nested Settings.
    EXPECT_TRUE(LuaInterface::LuaStringToTypeMapper::Instance().RequireTypeByName(b.type().FullName()) != nullptr);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique.
// The global fits where a dotted package key would not, but two rows with the same global would
// clash.
INSTANTIATE_TEST_SUITE_P(Classes, CameraRenderRegistration, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.global); });

// Needs no fixture, as it reads only the binding tables and never enters a VM.
TEST(CameraRenderRegistrationTotals, TwentyFourClassesAndTheirFunctions) {
    size_t functions = 0;
    // Sums the sizes of the real tables, not the counts written in kLines, so editing a row's
    // number cannot hide a lost or added function from the total.
    for (const Line& line : kLines) functions += line.binding().functions.size();
    EXPECT_EQ(std::size(kLines), 24u);
    EXPECT_EQ(functions, 384u);
}

// The nested record is known by the run time's name with "+", and by its short name.
TEST_F(BindingFixture, NestedSettingsAndTypeOnlyClassesResolveByName) {
    auto& mapper = LuaInterface::LuaStringToTypeMapper::Instance();
    EXPECT_NE(mapper.RequireTypeByName("VornicStandardAssets.CinematicEffects.PimbrelBloom+Settings"), nullptr);
    EXPECT_NE(mapper.RequireTypeByName("Settings"), nullptr);
    // These two classes bind no functions, so being found by name is what makes them usable as
    // types.
    EXPECT_NE(mapper.RequireTypeByName("RadialBlur"), nullptr);
    EXPECT_NE(mapper.RequireTypeByName("LightmapToCharacterConfig"), nullptr);
    // The lookups above start from C++; this one starts from a script value. The getter is called
    // with a dot because it takes no object, and the value it returns must report the nested type
    // itself as its run-time type.
    EXPECT_EQ(Eval("Settings.get_defaultSettings():GetType().FullName"),
              "VornicStandardAssets.CinematicEffects.PimbrelBloom+Settings");
}

}  // namespace
}  // namespace BindingTest
