// The UI bindings stand in the registration list with their class tables, package keys, globals and
// function counts.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "bindings/ui/UIBindings.h"

namespace BindingTest {
namespace {

// Checks the UI script bindings against a hand-written table of expected results. Each row carries
// a package key, a global flag, a binding accessor and a function count, and the parameterised
// test compares them with both the C++ binding and the live Lua state. A separate test makes one
// step of linking a class fail and inspects the stack, the log and the class table afterwards. The
// last test sums the rows themselves, without a Lua state.
struct UILine {
    const char* packageKey;
    bool global;  // whether the short name is a global
    // Held as a function pointer, so filling the table calls no binding; the tests and the name
    // generator call it when they need one.
    const LuaClassBinding& (*binding)();
    size_t functions;
};

class UIRegistration : public BindingFixture, public ::testing::WithParamInterface<UILine> {};
// Takes no parameters, so a test on it runs once, not once per row.
class UIRegistrationFixture : public BindingFixture {};

TEST_P(UIRegistration, ClassTablePackageGlobalAndFunctions) {
    const UILine& line = GetParam();
    const LuaClassBinding& b = line.binding();
    EXPECT_EQ(b.dottedFullName, line.packageKey);
    EXPECT_EQ(b.functions.size(), line.functions);
    const std::string key = line.packageKey;
    // Class tables and their function entries both carry a trailing underscore: for a type named
    // UIRoot this gives `_G['UIRoot_']`, and a function `f` is looked up in it as `f_`.
    const std::string table = "_G['" + b.type().Name() + "_']";
    EXPECT_EQ(Eval("package.loaded['" + key + "'].name"), b.type().Name());
    // `rawget` bypasses metatables, so a `__gc` reachable only through `__index` would not count.
    EXPECT_EQ(Eval("type(rawget(package.loaded['" + key + "'], '__gc'))"), "function");
    int names = 0;
    for (const LuaFunctionEntry& f : b.functions) {
        // The comparison adds 1 or 0. The loop walks the binding's list, so additional entries in
        // the Lua table go unnoticed.
        names += Eval("type(rawget(" + table + ", '" + f.name + "_'))") == "function";
    }
    EXPECT_EQ(static_cast<size_t>(names), line.functions) << "each function in the class's function table";
    if (line.global) {
        EXPECT_EQ(Eval(b.type().Name() + " == package.loaded['" + key + "']"), "true");
    } else {
        // Read raw so that a metatable on `_G` can neither supply a value nor raise an error for
        // the absent name.
        EXPECT_EQ(Eval("rawget(_G, '" + b.type().Name() + "')"), "nil");
    }
}

// When a binding gains or loses a function, its row and the 612 total below must change together.
// A row with 0 still has its key, `__gc` and global checked.
const UILine kLines[] = {
    UILine{"SpringPanel", true, &LuaSpringPanel::Binding, 7},
    UILine{"UI2DSprite", true, &LuaUI2DSprite::Binding, 12},
    UILine{"UIAnchor", true, &LuaUIAnchor::Binding, 12},
    UILine{"UICenterOnChild", true, &LuaUICenterOnChild::Binding, 7},
    UILine{"UIDragScrollView", true, &LuaUIDragScrollView::Binding, 3},
    UILine{"UIFollowTarget", true, &LuaUIFollowTarget::Binding, 8},
    UILine{"UIRoot", true, &LuaUIRoot::Binding, 18},
    UILine{"UIScrollBar", true, &LuaUIScrollBar::Binding, 5},
    UILine{"UIStretch", true, &LuaUIStretch::Binding, 14},
    UILine{"UIViewport", true, &LuaUIViewport::Binding, 8},
    UILine{"UIWrapContent", true, &LuaUIWrapContent::Binding, 13},
    UILine{"UIGrid", false, &LuaUIGrid::Binding, 32},
    UILine{"UITable", true, &LuaUITable::Binding, 24},
    UILine{"UIScrollView", true, &LuaUIScrollView::Binding, 74},
    UILine{"FeskTools", true, &LuaFeskTools::Binding, 63},
    UILine{"FeskMath", true, &LuaFeskMath::Binding, 1},
    UILine{"UISpriteAnimation", true, &LuaUISpriteAnimation::Binding, 10},
    UILine{"UIAtlas", true, &LuaUIAtlas::Binding, 18},
    UILine{"UIBasicSprite", true, &LuaUIBasicSprite::Binding, 25},
    UILine{"UISprite", true, &LuaUISprite::Binding, 24},
    UILine{"UISpriteData", true, &LuaUISpriteData::Binding, 34},
    UILine{"UITexture", true, &LuaUITexture::Binding, 13},
    UILine{"UI2DSpriteAnimation", true, &LuaUI2DSpriteAnimation::Binding, 0},
    UILine{"UIOrthoCamera", true, &LuaUIOrthoCamera::Binding, 0},
    UILine{"UIPanel", true, &LuaUIPanel::Binding, 67},
    UILine{"UIRect", true, &LuaUIRect::Binding, 42},
    UILine{"UIWidget", true, &LuaUIWidget::Binding, 78},
    UILine{"UICenterOnClick", true, &LuaUICenterOnClick::Binding, 0},
    UILine{"UIWidgetContainer", true, &LuaUIWidgetContainer::Binding, 0},
};

// The type name becomes the test's suffix, which must be unique, so a class can have only one row.
INSTANTIATE_TEST_SUITE_P(Lines, UIRegistration, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.binding().type().Name()); });

// A class whose static-access set-up fails (a broken "createcstable") while its metatable is linked is logged with the
// class's name, and the registration leaves the stack as it found it; the class table still serves.
TEST_F(UIRegistrationFixture, AFailingStaticAccessSetUpIsLoggedAndTheStackKept) {
    LuaDLL::lua_pushcclosure(
        L, [](lua_State* state) -> int { return luaL_error(state, "no static access"); }, 0);
    LuaDLL::lua_setglobal(L, "createcstable");
    // Measured after `lua_setglobal` has popped the closure, so only what `SetMtLink` leaves
    // behind can change it.
    const int top = LuaDLL::lua_gettop(L);
    LuaGenerated::SetMtLink(L, LuaUIOrthoCamera::Binding());
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    bool logged = false;
    for (const auto& line : log) {
        // Both fragments must stand in the same log line, which ties the error text to this class.
        logged = logged || (line.text.find("createcstable failed for UIOrthoCamera") != std::string::npos &&
                            line.text.find("no static access") != std::string::npos);
    }
    std::string all;
    for (const auto& line : log) all += line.text + "\n";
    EXPECT_TRUE(logged) << "the failure is logged with the class; the log:\n" << all;
    // Evaluated while the failing `createcstable` is still installed.
    EXPECT_EQ(Eval("package.loaded['UIOrthoCamera'].name"), "UIOrthoCamera");
}

// The lines together: 29 classes in 30 positions (the grid twice), 612 script functions, and a
// global for every class but the grid.
TEST(UIRegistrationTotals, ClassesFunctionsAndGlobals) {
    size_t functions = 0;
    int globals = 0;
    for (const UILine& line : kLines) {
        functions += line.functions;
        globals += line.global;
    }
    // A deleted row would merely drop its parameterised test without a failure; these fixed totals
    // expose it.
    EXPECT_EQ(std::size(kLines), 29u);
    EXPECT_EQ(functions, 612u);
    EXPECT_EQ(globals, 28);
}

}  // namespace
}  // namespace BindingTest
