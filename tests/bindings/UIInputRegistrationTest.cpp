// The UI event and input bindings stand in the registration list: each pass leaves its mark (the
// type-name pass the full name, the register pass the function table with every function, the link
// pass the object metatable, package entry and global), and each class table inherits the
// script-component base's.
#include <gtest/gtest.h>

#include <string>

#include "BindingFixture.h"
#include "bindings/ui/UIBindings.h"
#include "bridge/LuaStringToTypeMapper.h"

namespace BindingTest {
namespace {

struct InputLine {
    const char* name;  // function table (with "_"), metatable, package key and global
    const LuaClassBinding& (*binding)();
    size_t functions;
};

class UIInputRegistration : public BindingFixture, public ::testing::WithParamInterface<InputLine> {};

TEST_P(UIInputRegistration, EachPassLeavesItsMark) {
    const InputLine& line = GetParam();
    const LuaClassBinding& b = line.binding();
    const std::string name = line.name;
    EXPECT_EQ(b.dottedFullName, name);
    EXPECT_EQ(b.type().Name(), name);
    EXPECT_EQ(b.functions.size(), line.functions);
    // The type-name pass.
    EXPECT_NE(LuaInterface::LuaStringToTypeMapper::Instance().GetClassFullNameList(name), nullptr);
    // The register pass: every function under its name followed by "_".
    EXPECT_EQ(Eval("(function() local n = 0 for k, v in pairs(rawget(_G, '" + name +
                   "_') or {}) do if type(v) == 'function' and k:sub(1, 2) ~= '__' then n = n + 1 end end "
                   "return n end)()"),
              std::to_string(line.functions));
    for (const LuaFunctionEntry& f : b.functions) {
        EXPECT_EQ(Eval("type(rawget(" + name + "_, '" + f.name + "_'))"), "function") << f.name;
    }
    // The link pass.
    EXPECT_EQ(Eval("package.loaded['" + name + "'].name"), name);
    EXPECT_EQ(Eval("type(rawget(package.loaded['" + name + "'], '__gc'))"), "function");
    EXPECT_EQ(Eval(name + " == package.loaded['" + name + "']"), "true");
    // The script-component base's functions through the class table.
    EXPECT_EQ(Eval("type(" + name + ".get_enabled)"), "function");
}

const InputLine kLines[] = {
    {"UIInput", &LuaGenerated::LuaUIInput::Binding, 46},
    {"UICamera", &LuaGenerated::LuaUICamera::Binding, 132},
    {"UITooltip", &LuaGenerated::LuaUITooltip::Binding, 12},
    {"UISnapshotPoint", &LuaGenerated::LuaUISnapshotPoint::Binding, 12},
    {"UIDragCamera", &LuaGenerated::LuaUIDragCamera::Binding, 2},
    {"UIDragDropContainer", &LuaGenerated::LuaUIDragDropContainer::Binding, 2},
    {"UIDragDropItem", &LuaGenerated::LuaUIDragDropItem::Binding, 12},
    {"UIDragDropRoot", &LuaGenerated::LuaUIDragDropRoot::Binding, 2},
    {"UIDraggableCamera", &LuaGenerated::LuaUIDraggableCamera::Binding, 18},
    {"UIDragObject", &LuaGenerated::LuaUIDragObject::Binding, 18},
    {"UIDragResize", &LuaGenerated::LuaUIDragResize::Binding, 14},
    {"UIKeyBinding", &LuaGenerated::LuaUIKeyBinding::Binding, 13},
};

INSTANTIATE_TEST_SUITE_P(Lines, UIInputRegistration, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

// One class's tables dropped and registered again, pass by pass: the register pass makes the
// function table, the link pass the package entry and the global. (The type-name pass is not run
// twice: a second record of the full name would make the short name ambiguous for the process.)
TEST_F(BindingFixture, UICameraPassesInOrder) {
    Run("UICamera_ = nil package.loaded['UICamera'] = nil UICamera = nil");
    LuaGenerated::Initialize(L, static_cast<int32_t>(LuaInitializeType::LUA_REGISTER),
                             LuaGenerated::LuaUICamera::Binding());
    EXPECT_EQ(Eval("type(rawget(_G, 'UICamera_'))"), "table");
    EXPECT_EQ(Eval("tostring(package.loaded['UICamera'])"), "nil");
    LuaGenerated::Initialize(L, static_cast<int32_t>(LuaInitializeType::LUA_SET_MTLINK),
                             LuaGenerated::LuaUICamera::Binding());
    EXPECT_EQ(Eval("package.loaded['UICamera'].name"), "UICamera");
    EXPECT_EQ(Eval("type(UICamera.get_isDragging)"), "function");
}

}  // namespace
}  // namespace BindingTest
