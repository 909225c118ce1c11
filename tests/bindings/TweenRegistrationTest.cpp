// The tween, trigger, UI sound and property-reference bindings stand in the registration list: each
// class's package key, global, function table, class-table chain and type name; the two type-only
// classes have empty class tables and still lead on to their bases.
#include <gtest/gtest.h>

#include <string>

#include "BindingFixture.h"
#include "bindings/ui/UIBindings.h"
#include "bridge/LuaStringToTypeMapper.h"

namespace BindingTest {
namespace {

struct Line {
    const char* global;  // also the package key and the function table's stem
    const LuaClassBinding& (*binding)();
    int functions;
    const char* base;  // the full name of the class whose class metatable the class table links to
};

constexpr const char* kBehaviour = "VornicEngine.MonoBehaviour";

const Line kLines[] = {
    {"UITweener", &LuaUITweener::Binding, 29, kBehaviour},
    {"TweenPosition", &LuaTweenPosition::Binding, 16, "UITweener"},
    {"TweenRotation", &LuaTweenRotation::Binding, 15, "UITweener"},
    {"TweenRotation360", &LuaTweenRotation360::Binding, 0, "TweenRotation"},
    {"TweenScale", &LuaTweenScale::Binding, 7, "UITweener"},
    {"TweenTransform", &LuaTweenTransform::Binding, 2, "UITweener"},
    {"TweenVolume", &LuaTweenVolume::Binding, 6, "UITweener"},
    {"TweenAlpha", &LuaTweenAlpha::Binding, 11, "UITweener"},
    {"TweenColor", &LuaTweenColor::Binding, 11, "UITweener"},
    {"TweenFOV", &LuaTweenFOV::Binding, 12, "UITweener"},
    {"TweenHeight", &LuaTweenHeight::Binding, 14, "UITweener"},
    {"TweenWidth", &LuaTweenWidth::Binding, 14, "UITweener"},
    {"TweenOrthoSize", &LuaTweenOrthoSize::Binding, 12, "UITweener"},
    {"AnimatedAlpha", &LuaAnimatedAlpha::Binding, 2, kBehaviour},
    {"AnimatedColor", &LuaAnimatedColor::Binding, 2, kBehaviour},
    {"SpringPosition", &LuaSpringPosition::Binding, 13, kBehaviour},
    {"ActiveAnimation", &LuaActiveAnimation::Binding, 9, kBehaviour},
    {"PropertyBinding", &LuaPropertyBinding::Binding, 11, kBehaviour},
    {"PropertyReference", &LuaPropertyReference::Binding, 19, "System.Object"},
    {"UIPlayAnimation", &LuaUIPlayAnimation::Binding, 26, kBehaviour},
    {"UIPlaySound", &LuaUIPlaySound::Binding, 11, kBehaviour},
    {"UIPlayTween", &LuaUIPlayTween::Binding, 23, kBehaviour},
    {"UISoundVolume", &LuaUISoundVolume::Binding, 0, kBehaviour},
};

class TweenRegistration : public BindingFixture, public ::testing::WithParamInterface<Line> {};

TEST_P(TweenRegistration, LineOfTheList) {
    const Line& line = GetParam();
    const LuaClassBinding& b = line.binding();
    const std::string g = line.global;
    EXPECT_EQ(b.dottedFullName, g);
    EXPECT_EQ(b.type().FullName(), g);
    EXPECT_EQ(b.functions.size(), static_cast<size_t>(line.functions));
    EXPECT_EQ(ClassTableNames(b.type()), line.functions);
    EXPECT_EQ(Eval("package.loaded['" + g + "'].name"), g);
    EXPECT_EQ(Eval(g + " == package.loaded['" + g + "']"), "true");
    EXPECT_EQ(Eval("type(rawget(package.loaded['" + g + "'], '__gc'))"), "function");
    // Every script function stands in the function table under its name followed by "_".
    EXPECT_EQ(Eval("(function() local n = 0 for k, v in pairs(rawget(_G, '" + g +
                   "_') or {}) do if type(v) == 'function' and k:sub(1, 2) ~= '__' then n = n + 1 end end "
                   "return n end)()"),
              std::to_string(line.functions));
    EXPECT_TRUE(ClassTableLinkedTo(b.type(), line.base)) << line.base;
    EXPECT_NE(LuaInterface::LuaStringToTypeMapper::Instance().RequireTypeByName(g), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Classes, TweenRegistration, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.global); });

TEST(TweenRegistrationTotals, TwentyThreeClassesAndTheirFunctions) {
    size_t functions = 0;
    for (const Line& line : kLines) functions += line.binding().functions.size();
    EXPECT_EQ(std::size(kLines), 23u);
    EXPECT_EQ(functions, 265u);
}

}  // namespace
}  // namespace BindingTest
