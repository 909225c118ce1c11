// The UI control bindings stand in the registration list: each class's function table, object
// metatable, package key and global with its function count; the three passes make their type
// names, class tables and metatables; and a class table inherits its nearest bound base's.
#include <gtest/gtest.h>

#include <string>

#include "BindingFixture.h"
#include "bindings/ui/UIBindings.h"
#include "bridge/LuaStringToTypeMapper.h"

namespace BindingTest {
namespace {

struct ControlLine {
    const char* name;  // function table (with "_"), metatable name, package key and global
    const LuaClassBinding& (*binding)();
    size_t functions;
    const char* base;  // the class table a member missing from this one is looked up in
};

const ControlLine kLines[] = {
    {"UIButton", &LuaUIButton::Binding, 29, "UIButtonColor"},
    {"UIButtonActivate", &LuaUIButtonActivate::Binding, 4, "MonoBehaviour"},
    {"UIButtonColor", &LuaUIButtonColor::Binding, 20, "UIWidgetContainer"},
    {"UIButtonMessage", &LuaUIButtonMessage::Binding, 8, "MonoBehaviour"},
    {"UIButtonOffset", &LuaUIButtonOffset::Binding, 8, "MonoBehaviour"},
    {"UIButtonRotation", &LuaUIButtonRotation::Binding, 8, "MonoBehaviour"},
    {"UIButtonScale", &LuaUIButtonScale::Binding, 8, "MonoBehaviour"},
    {"UIImageButton", &LuaUIImageButton::Binding, 14, "MonoBehaviour"},
    {"UIPopupList", &LuaUIPopupList::Binding, 73, "UIWidgetContainer"},
    {"UIProgressBar", &LuaUIProgressBar::Binding, 32, "UIWidgetContainer"},
    {"UISlider", &LuaUISlider::Binding, 6, "UIProgressBar"},
    {"UIToggle", &LuaUIToggle::Binding, 36, "UIWidgetContainer"},
    {"UIToggledComponents", &LuaUIToggledComponents::Binding, 1, "MonoBehaviour"},
    {"UIToggledObjects", &LuaUIToggledObjects::Binding, 1, "MonoBehaviour"},
};

class ControlRegistration : public BindingFixture, public ::testing::WithParamInterface<ControlLine> {};

TEST_P(ControlRegistration, FunctionTableMetatablePackageGlobalAndBase) {
    const ControlLine& line = GetParam();
    const LuaClassBinding& b = line.binding();
    const std::string name = line.name;
    EXPECT_EQ(b.type().Name(), name);
    EXPECT_EQ(b.dottedFullName, name);
    EXPECT_EQ(b.functions.size(), line.functions);
    // Pass 2: the type name; pass 0: the class table with every function; pass 1: metatable, package, global.
    EXPECT_NE(LuaInterface::LuaStringToTypeMapper::Instance().GetClassFullNameList(name), nullptr);
    EXPECT_EQ(Eval("(function() local n = 0 for k, v in pairs(rawget(_G, '" + name +
                   "_') or {}) do if type(v) == 'function' and k:sub(1, 2) ~= '__' then n = n + 1 end end "
                   "return n end)()"),
              std::to_string(line.functions));
    for (const LuaFunctionEntry& f : b.functions) {
        EXPECT_EQ(Eval("type(rawget(" + name + "_, '" + f.name + "_'))"), "function") << f.name;
        EXPECT_EQ(Eval("type(" + name + "." + f.name + ")"), "function") << f.name << " through the class table";
    }
    EXPECT_EQ(Eval("package.loaded['" + name + "'].name"), name);
    EXPECT_EQ(Eval(name + " == package.loaded['" + name + "']"), "true");
    EXPECT_EQ(Eval("type(rawget(package.loaded['" + name + "'], '__gc'))"), "function");
    // A member only the base declares is found through this class's table.
    const std::string probe = std::string(line.base) == "MonoBehaviour" || std::string(line.base) == "UIWidgetContainer"
                                  ? "get_enabled"
                              : std::string(line.base) == "UIButtonColor" ? "get_hover"
                                                                          : "get_MinValue";
    EXPECT_EQ(Eval("type(" + name + "." + probe + ")"), "function") << probe;
}

INSTANTIATE_TEST_SUITE_P(Lines, ControlRegistration, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

// Fourteen classes, 248 script functions, a global each.
TEST(ControlRegistrationTotals, ClassesAndFunctions) {
    size_t functions = 0;
    for (const ControlLine& line : kLines) functions += line.functions;
    EXPECT_EQ(std::size(kLines), 14u);
    EXPECT_EQ(functions, 248u);
}

}  // namespace
}  // namespace BindingTest
