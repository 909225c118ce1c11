// The makers' UI classes stand in the registration list: each with its global, package entry,
// userdata metatable name, script functions in its function table and class table, and its class
// table linked to the nearest bound base (a class registered before its base still reaches it).
#include <gtest/gtest.h>

#include <string>

#include "BindingFixture.h"
#include "bindings/ui/LuaGUIMsgHandler.h"
#include "bindings/ui/LuaGUIRoot.h"
#include "bindings/ui/LuaGUIScrollList.h"
#include "bindings/ui/LuaHUDFollowTarget.h"
#include "bindings/ui/LuaUIBetterGrid.h"
#include "bindings/ui/LuaUIBoundsAnchor.h"
#include "bindings/ui/LuaUIButtonColorExt.h"
#include "bindings/ui/LuaUIJoystick.h"
#include "bindings/ui/LuaUILayout.h"
#include "bindings/ui/LuaUIList.h"
#include "bindings/ui/LuaUIModel.h"
#include "bindings/ui/LuaUIParticle.h"
#include "bindings/ui/LuaUIResizedSnap.h"
#include "bindings/ui/LuaUIScaledSnap.h"
#include "bindings/ui/LuaUIScrollList.h"
#include "bindings/ui/LuaUIToggleEx.h"
#include "bindings/ui/LuaUIToggleLabel.h"
#include "engine/core/MonoBehaviour.h"
#include "ui/toolkit/layout/UILayout.h"
#include "ui/toolkit/widgets/UIParticle.h"
#include "ui/toolkit/widgets/UIWidget.h"
#include "ui/toolkit/widgets/UIWidgetContainer.h"

namespace BindingTest {
namespace {

// Checks class bindings from two sides: the LuaClassBinding record that C++ hands out and the
// tables the script VM holds after registration. A MakersLine row gives the expected name and
// function count, plus two function pointers that fetch the binding and the expected base type
// when the test body runs. The test compares these with the binding's own names, the global, the
// package entry and the function table, and LinkedTo then follows the class table's metatable to
// the base.
struct MakersLine {
    const char* name;  // global, package key and metatable name
    const LuaClassBinding& (*binding)();
    // Expected twice: as the number of functions in the table called name plus "_", and as the
    // result of ClassTableNames.
    int functions;
    const System::Type& (*base)();  // the class whose class table the class table links to
};

class MakersRegistration : public BindingFixture, public ::testing::WithParamInterface<MakersLine> {
protected:
    // Whether the class table of `type` has as metatable the class metatable of `base`.
    bool LinkedTo(const System::Type& type, const System::Type& base) {
        // The paths below push different numbers of values, so the height is saved here and
        // restored by lua_settop at the end instead of popping a fixed count.
        const int top = LuaDLL::lua_gettop(L);
        LuaInterface::LuaStatic::GetClassTable(L, type);
        // lua_getmetatable pushes nothing when it returns 0; without the test below, lua_getfield
        // would then index the class table itself.
        const bool hasMeta = LuaDLL::lua_getmetatable(L, -1) != 0;
        bool linked = false;
        if (hasMeta) {
            // The link is judged by the metatable's __index, which has to be the very class table
            // of the base. Once the base table is pushed, __index sits at -2.
            LuaDLL::lua_getfield(L, -1, "__index");
            LuaInterface::LuaStatic::GetClassTable(L, base);
            // The raw comparison tests table identity without running an __eq metamethod.
            linked = LuaDLL::lua_rawequal(L, -1, -2) != 0;
        }
        LuaDLL::lua_settop(L, top);
        return linked;
    }
};

TEST_P(MakersRegistration, GlobalPackageFunctionsAndLink) {
    const MakersLine& line = GetParam();
    const LuaClassBinding& b = line.binding();
    const std::string g = line.name;
    EXPECT_EQ(b.dottedFullName, g);
    EXPECT_EQ(b.type().Name(), g);
    // Compares the tables themselves, so a second table that merely carries the same name fails.
    EXPECT_EQ(Eval(g + " == package.loaded['" + g + "']"), "true");
    EXPECT_EQ(Eval("package.loaded['" + g + "'].name"), g);
    // rawget makes the class own its __gc; one reached through a metatable does not count.
    EXPECT_EQ(Eval("type(rawget(" + g + ", '__gc'))"), "function");
    EXPECT_EQ(Eval("(function() local n = 0 for k, v in pairs(rawget(_G, '" + g +
                   "_') or {}) do if type(v) == 'function' and k:sub(1, 2) ~= '__' then n = n + 1 end end "
                   "return n end)()"),
              std::to_string(line.functions));
    EXPECT_EQ(ClassTableNames(b.type()), line.functions);
    // Checks the names after the count, so a right total with a wrong name still fails. With an
    // empty function list the body never runs, and the "_" table need not exist for this step.
    for (const LuaFunctionEntry& f : b.functions) {
        EXPECT_EQ(Eval("type(rawget(" + g + "_, '" + f.name + "_'))"), "function") << f.name;
    }
    EXPECT_TRUE(LinkedTo(b.type(), line.base()));
}

// Wraps the base that most rows share in a function whose signature fits the base field.
const System::Type& ScriptComponent() { return VornicEngine::MonoBehaviour::StaticType(); }

// A row names the nearest base alone. UIModel expects UIParticle, and the UIParticle row expects
// UIWidget, so a longer chain is checked link by link. A new class between two of these means
// changing the base in the derived row.
INSTANTIATE_TEST_SUITE_P(
    Classes, MakersRegistration,
    ::testing::Values(MakersLine{"GUIMsgHandler", &LuaGUIMsgHandler::Binding, 3, &ScriptComponent},
                      MakersLine{"UIResizedSnap", &LuaUIResizedSnap::Binding, 5, &ScriptComponent},
                      MakersLine{"UIScaledSnap", &LuaUIScaledSnap::Binding, 5, &ScriptComponent},
                      MakersLine{"UIButtonColorExt", &LuaUIButtonColorExt::Binding, 12, &ScriptComponent},
                      MakersLine{"UIToggleLabel", &LuaUIToggleLabel::Binding, 31, &ScriptComponent},
                      MakersLine{"UIToggleEx", &LuaUIToggleEx::Binding, 27, &UIWidgetContainer::StaticType},
                      MakersLine{"UIBoundsAnchor", &LuaUIBoundsAnchor::Binding, 14, &ScriptComponent},
                      MakersLine{"UIList", &LuaUIList::Binding, 19, &UILayout::StaticType},
                      MakersLine{"UIJoystick", &LuaUIJoystick::Binding, 2, &ScriptComponent},
                      MakersLine{"UIScrollList", &LuaUIScrollList::Binding, 13, &ScriptComponent},
                      MakersLine{"GUIScrollList", &LuaGUIScrollList::Binding, 0, &ScriptComponent},
                      MakersLine{"HUDFollowTarget", &LuaHUDFollowTarget::Binding, 17, &ScriptComponent},
                      MakersLine{"UIParticle", &LuaUIParticle::Binding, 5, &UIWidget::StaticType},
                      MakersLine{"UIModel", &LuaUIModel::Binding, 34, &UIParticle::StaticType},
                      MakersLine{"UIBetterGrid", &LuaUIBetterGrid::Binding, 15, &ScriptComponent},
                      MakersLine{"UILayout", &LuaUILayout::Binding, 2, &UIWidgetContainer::StaticType},
                      MakersLine{"GUIRoot", &LuaGUIRoot::Binding, 5, &System::Object::StaticType}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace BindingTest
