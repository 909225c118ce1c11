// The text bindings stand in the registration list at their positions (each between its listed
// neighbours, as the register pass meets them), with their function tables, object metatables,
// package keys, globals and type names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BindingFixture.h"
#include "bindings/content/ContentBindings.h"
#include "bindings/engine/EngineBindings.h"
#include "bindings/ui/UIBindings.h"

namespace BindingTest {
namespace {

using Binding = const LuaClassBinding& (*)();

struct TextLine {
    const char* name;  // short name: function table name + "_", metatable name, package key and global
    Binding binding;
    size_t functions;
    Binding after;   // a binding with functions listed before it (at a fixed position)
    Binding before;  // and one listed after it
};

class TextRegistration : public BindingFixture, public ::testing::WithParamInterface<TextLine> {
protected:
    // Where the binding's functions start among those a register pass keeps, or -1.
    static long FirstIndex(const std::vector<lua_CFunction>& kept, size_t from, const LuaClassBinding& b) {
        const size_t n = b.functions.size();
        for (size_t i = from; i + n <= kept.size(); ++i) {
            bool all = true;
            for (size_t k = 0; k < n && all; ++k) all = kept[i + k] == b.functions[k].func;
            if (all) return static_cast<long>(i);
        }
        return -1;
    }
};

TEST_P(TextRegistration, LineOfTheList) {
    const TextLine& line = GetParam();
    const LuaClassBinding& b = line.binding();
    const std::string name = line.name;
    EXPECT_EQ(b.functions.size(), line.functions);
    EXPECT_EQ(b.dottedFullName, name);
    EXPECT_EQ(Eval("package.loaded['" + name + "'].name"), name);
    EXPECT_EQ(Eval("rawequal(" + name + ", package.loaded['" + name + "'])"), "true");
    EXPECT_EQ(Eval("type(rawget(package.loaded['" + name + "'], '__gc'))"), "function");
    size_t inTable = 0;
    for (const LuaFunctionEntry& f : b.functions) {
        inTable += Eval("type(rawget(_G['" + name + "_'], '" + f.name + "_'))") == "function";
    }
    EXPECT_EQ(inTable, line.functions) << "each function in the function table " << name << "_";
    const std::vector<std::string>* names = LuaStringToTypeMapper::Instance().GetClassFullNameList(name);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(*names, std::vector<std::string>{b.type().FullName()}) << "one type name recorded per pass";

    // One more register pass shows the order of the list: the functions each binding keeps.
    const size_t from = LuaDLL::CFunctionRefList().size();
    Lua_Register::InitializeForType(L, static_cast<int32_t>(LuaInitializeType::LUA_REGISTER));
    const std::vector<lua_CFunction>& kept = LuaDLL::CFunctionRefList();
    const long at = FirstIndex(kept, from, b);
    const long after = FirstIndex(kept, from, line.after());
    const long before = FirstIndex(kept, from, line.before());
    ASSERT_GE(at, 0);
    ASSERT_GE(after, 0);
    ASSERT_GE(before, 0);
    EXPECT_LT(after, at);
    EXPECT_GT(before, at);
}

const TextLine kLines[] = {
    {"UILabel", &LuaUILabel::Binding, 106, &LuaUISprite::Binding, &LuaUIPanel::Binding},                         // 46
    {"UIFont", &LuaUIFont::Binding, 40, &LuaUI2DSprite::Binding, &LuaUISpriteAnimation::Binding},                // 100
    {"UITextList", &LuaUITextList::Binding, 13, &LuaUIStretch::Binding, &LuaUIViewport::Binding},                // 104
    {"BMFont", &LuaBMFont::Binding, 17, &LuaFeskTools::Binding, &LuaBMGlyph::Binding},                           // 113
    {"BMGlyph", &LuaBMGlyph::Binding, 23, &LuaBMFont::Binding, &LuaBMSymbol::Binding},                           // 114
    {"BMSymbol", &LuaBMSymbol::Binding, 13, &LuaBMGlyph::Binding, &LuaFeskMath::Binding},                        // 115
    {"FeskText", &LuaFeskText::Binding, 86, &LuaFeskMath::Binding, &LuaVornicEngine::LuaLineRenderer::Binding},  // 117
    {"FeskHTML", &LuaFeskHTML::Binding, 38, &LuaSpeechChat::Binding, &LuaGuaGuaLe::Binding},                     // 217
};

INSTANTIATE_TEST_SUITE_P(Lines, TextRegistration, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace BindingTest
