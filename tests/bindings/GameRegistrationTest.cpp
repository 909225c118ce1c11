// The bindings of the game's services, skills and world objects stand in the registration list:
// each with its function table, object metatable, package key, global and function count.
#include <gtest/gtest.h>

#include <string>

#include "BindingFixture.h"
#include "bindings/ui/UIBindings.h"
#include "bridge/LuaStringToTypeMapper.h"
#include "bindings/content/ContentBindings.h"
#include "bindings/game/GameBindings.h"
#include "bindings/update/UpdateBindings.h"
#include "bindings/world/WorldBindings.h"

namespace BindingTest {
namespace {

// One row of expectations for one bound class. The test compares it with the C++ binding record
// and with what a script sees in the VM, so a change to a class's script functions needs the same
// change here.
struct GameLine {
    // The full dotted name, under which package.loaded holds the class table. It differs from
    // global when the class has a namespace: "RQK.WEvent" is the key, "WEvent" the global.
    const char* packageKey;
    const char* global;
    // Only the function's address is stored in the row. The binding itself is fetched inside the
    // test body, after the fixture's SetUp has run.
    const LuaClassBinding& (*binding)();
    // Counts script functions only, without the "__" entries that the function table may hold
    // beside them. It is 0 for a class that has none.
    size_t functions;
};

class GameRegistration : public BindingFixture, public ::testing::WithParamInterface<GameLine> {};

// Checks both sides of a registration: first the record's own name and function count, then the
// VM's package entry, global and function table. The expectations are not fatal, so one run shows
// each mismatch of a class.
TEST_P(GameRegistration, FunctionTableMetatablePackageAndGlobal) {
    const GameLine& line = GetParam();
    const LuaClassBinding& b = line.binding();
    const std::string key = line.packageKey;
    const std::string global = line.global;
    EXPECT_EQ(b.dottedFullName, key);
    // Compares the record's list with the row. The script-side count further down is compared with
    // the same number, so a function that is listed but not registered shows up there.
    EXPECT_EQ(b.functions.size(), line.functions);
    EXPECT_EQ(Eval("package.loaded['" + key + "'].name"), global);
    // Both names must lead to the same table, not to two tables with equal contents; otherwise a
    // field set through one would be missing through the other.
    EXPECT_EQ(Eval(global + " == package.loaded['" + key + "']"), "true");
    // Every script function stands in the function table under its name followed by "_".
    EXPECT_EQ(Eval("(function() local n = 0 for k, v in pairs(rawget(_G, '" + global +
                   "_') or {}) do if type(v) == 'function' and k:sub(1, 2) ~= '__' then n = n + 1 end end "
                   "return n end)()"),
              std::to_string(line.functions));
    // The count alone would accept a function registered under a wrong name, so each entry is also
    // looked up by name. With an empty list the loop does nothing, and the count above accepts a
    // missing function table through its "or {}".
    for (const LuaFunctionEntry& f : b.functions) {
        // rawget passes over metatables, so a function merely inherited from a base class does not
        // count. An entry named Tick, for example, has to stand in the table as Tick_.
        EXPECT_EQ(Eval("type(rawget(" + global + "_, '" + f.name + "_'))"), "function") << f.name;
    }
}

// Tests are named after the global and not the package key, because a key such as "RQK.WEvent"
// contains a dot, which gtest does not accept in a test name. The globals must therefore be unique
// in this list.
INSTANTIATE_TEST_SUITE_P(
    Lines, GameRegistration,
    ::testing::Values(
        GameLine{"ECSkillGfx", "ECSkillGfx", &LuaGenerated::LuaECSkillGfx::Binding, 26},
        GameLine{"ECSkill", "ECSkill", &LuaGenerated::LuaECSkill::Binding, 71},
        GameLine{"ECPerform", "ECPerform", &LuaGenerated::LuaECPerform::Binding, 92},
        GameLine{"ECSkillMoveJumpInfo", "ECSkillMoveJumpInfo", &LuaGenerated::LuaECSkillMoveJumpInfo::Binding, 12},
        GameLine{"ECSubObjSkill", "ECSubObjSkill", &LuaGenerated::LuaECSubObjSkill::Binding, 4},
        GameLine{"ECSkillManager", "ECSkillManager", &LuaGenerated::LuaECSkillManager::Binding, 8},
        GameLine{"FxOne", "FxOne", &LuaGenerated::LuaFxOne::Binding, 10},
        GameLine{"SoundOne", "SoundOne", &LuaGenerated::LuaSoundOne::Binding, 20},
        GameLine{"FxCacheMan", "FxCacheMan", &LuaGenerated::LuaFxCacheMan::Binding, 21},
        GameLine{"SoundCacheMan", "SoundCacheMan", &LuaGenerated::LuaSoundCacheMan::Binding, 12},
        GameLine{"AnimEvent", "AnimEvent", &LuaGenerated::LuaAnimEvent::Binding, 1},
        GameLine{"Motor", "Motor", &LuaGenerated::LuaMotor::Binding, 1},
        GameLine{"LinearMotor", "LinearMotor", &LuaGenerated::LuaLinearMotor::Binding, 0},
        GameLine{"ECPateTextComponent", "ECPateTextComponent", &LuaGenerated::LuaECPateTextComponent::Binding, 10},
        GameLine{"ECMonoEventBehavor", "ECMonoEventBehavor", &LuaGenerated::LuaECMonoEventBehavor::Binding, 1},
        GameLine{"ECInputCtrl", "ECInputCtrl", &LuaGenerated::LuaECInputCtrl::Binding, 2},
        GameLine{"ECUIInput", "ECUIInput", &LuaGenerated::LuaECUIInput::Binding, 2},
        GameLine{"DynamicObj", "DynamicObj", &LuaGenerated::LuaDynamicObj::Binding, 0},
        GameLine{"CGLuaEvent", "CGLuaEvent", &LuaGenerated::LuaCGLuaEvent::Binding, 0},
        GameLine{"CGLuaEventMove", "CGLuaEventMove", &LuaGenerated::LuaCGLuaEventMove::Binding, 6},
        GameLine{"CGLuaEventScreenTint", "CGLuaEventScreenTint", &LuaGenerated::LuaCGLuaEventScreenTint::Binding, 1},
        GameLine{"CGLuaEventPlayOther", "CGLuaEventPlayOther", &LuaGenerated::LuaCGLuaEventPlayOther::Binding, 1},
        GameLine{"CGLuaEventUITween", "CGLuaEventUITween", &LuaGenerated::LuaCGLuaEventUITween::Binding, 1},
        GameLine{"CGLuaEventShake", "CGLuaEventShake", &LuaGenerated::LuaCGLuaEventShake::Binding, 1},
        GameLine{"CGLuaEventScale", "CGLuaEventScale", &LuaGenerated::LuaCGLuaEventScale::Binding, 2},
        GameLine{"CGLuaEventPlayAni", "CGLuaEventPlayAni", &LuaGenerated::LuaCGLuaEventPlayAni::Binding, 1},
        GameLine{"RQK.WEvent", "WEvent", &LuaGenerated::LuaRQK::LuaWEvent::Binding, 1},
        GameLine{"RQK.WEventMove", "WEventMove", &LuaGenerated::LuaRQK::LuaWEventMove::Binding, 4},
        GameLine{"RQK.WDrama", "WDrama", &LuaGenerated::LuaRQK::LuaWDrama::Binding, 3},
        GameLine{"CGLuaDrama", "CGLuaDrama", &LuaGenerated::LuaCGLuaDrama::Binding, 4},
        GameLine{"CGCameraMove", "CGCameraMove", &LuaGenerated::LuaCGCameraMove::Binding, 2},
        GameLine{"ECMallItem", "ECMallItem", &LuaGenerated::LuaECMallItem::Binding, 46},
        GameLine{"ECMallCatalogItem", "ECMallCatalogItem", &LuaGenerated::LuaECMallCatalogItem::Binding, 6},
        GameLine{"ECMallCatalog", "ECMallCatalog", &LuaGenerated::LuaECMallCatalog::Binding, 8},
        GameLine{"ECMall", "ECMall", &LuaGenerated::LuaECMall::Binding, 9},
        GameLine{"GuaGuaLe", "GuaGuaLe", &LuaGenerated::LuaGuaGuaLe::Binding, 17},
        GameLine{"RealTime", "RealTime", &LuaGenerated::LuaRealTime::Binding, 2},
        GameLine{"ShowQuitTips", "ShowQuitTips", &LuaGenerated::LuaShowQuitTips::Binding, 1},
        GameLine{"Battery", "Battery", &LuaGenerated::LuaBattery::Binding, 2},
        GameLine{"ECReturnComponent", "ECReturnComponent", &LuaGenerated::LuaECReturnComponent::Binding, 11},
        GameLine{"ExtraPatcherDownload", "ExtraPatcherDownload", &LuaGenerated::LuaExtraPatcherDownload::Binding, 4},
        GameLine{"Quillet", "Quillet", &LuaGenerated::LuaQuillet::Binding, 38},
        GameLine{"SpeechChat", "SpeechChat", &LuaGenerated::LuaSpeechChat::Binding, 12},
        GameLine{"Harnfeld.JubApi.Api.JubCloud", "JubCloud",
                 &LuaGenerated::LuaHarnfeld::LuaJubApi::LuaApi::LuaJubCloud::Binding, 31},
        GameLine{"LarkspinAgent", "LarkspinAgent", &LuaGenerated::LuaLarkspinAgent::Binding, 39},
        GameLine{"ECTextItemComponent", "ECTextItemComponent", &LuaGenerated::LuaECTextItemComponent::Binding, 0}),
    [](const auto& info) { return std::string(info.param.global); });

// The function-less classes are recorded by type name, so the look-ups by name find them.
TEST_F(BindingFixture, FunctionLessClassesResolveByTypeName) {
    // These are the four classes whose rows above expect 0 functions. With no function to look up,
    // those rows say little about them, so their type names are checked here.
    for (const char* name : {"CGLuaEvent", "DynamicObj", "LinearMotor", "ECTextItemComponent"}) {
        // Only the presence of a name list is checked, not its contents. The name is added to the
        // message because the loop runs four checks in one test.
        EXPECT_NE(LuaInterface::LuaStringToTypeMapper::Instance().GetClassFullNameList(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace BindingTest
