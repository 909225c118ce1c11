// The colour as a boxed value: the hand-written constructor's argument forms, named colours, the
// components written back into the script value, derived values and the text form.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/core/GameObject.h"

namespace BindingTest {
namespace {

// The expression's result is compared as text. Inputs such as 0.5 and 0.25 are exact in single
// precision, so they print unchanged after being stored as floats.
struct ColorCase {
    const char* name;
    const char* expression;
    const char* expected;
};

// The cases need a second kind of object beside the colours: go is known to the bindings but is no
// colour, so passing it to the constructor must end in an invalid cast.
class ColorBinding : public BindingFixture, public ::testing::WithParamInterface<ColorCase> {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        // The text form shows three decimals, so cases using txt cannot see small rounding.
        // SetterNarrows therefore compares the component itself: 0.1 is stored as
        // 0.10000000149011612 and no longer equals the script's 0.1.
        Run("function txt(c) return c:ToString() end");
        go = MakeRef<VornicEngine::GameObject>("go");
        SetGlobal("go", go.Get());
    }
    // Keeps the object alive for as long as the script global go may be used.
    Ref<VornicEngine::GameObject> go;
};

TEST_P(ColorBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// The number of arguments picks the form. One number fills all four components; with two, the
// second fills green, blue and alpha; with three, alpha is 1. A nil in the middle still counts as
// a place, so (1, nil, 0.5) is the three-number form with green 0. A colour as first argument is
// copied and the rest ignored: Color(a, 0) keeps a's alpha of 0.5. GammaKeepsAlpha compares with
// another colour's alpha because both sides are then narrowed alike.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorBinding,
    ::testing::Values(
        ColorCase{"NoNumbers", "txt(Color.Color())", "RGBA(0.000, 0.000, 0.000, 0.000)"},
        ColorCase{"OneNumber", "txt(Color.Color(0.5))", "RGBA(0.500, 0.500, 0.500, 0.500)"},
        ColorCase{"TwoNumbers", "txt(Color.Color(1, 0.25))", "RGBA(1.000, 0.250, 0.250, 0.250)"},
        ColorCase{"ThreeNumbers", "txt(Color.Color(1, 0.25, 0.5))", "RGBA(1.000, 0.250, 0.500, 1.000)"},
        ColorCase{"FourNumbers", "txt(Color.Color(1, 0.25, 0.5, 0.75))", "RGBA(1.000, 0.250, 0.500, 0.750)"},
        ColorCase{"FifthIgnored", "txt(Color.Color(1, 0.25, 0.5, 0.75, 9))", "RGBA(1.000, 0.250, 0.500, 0.750)"},
        ColorCase{"NumericString", "txt(Color.Color('0.5'))", "RGBA(0.500, 0.500, 0.500, 0.500)"},
        ColorCase{"OtherString", "txt(Color.Color('red'))", "RGBA(0.000, 0.000, 0.000, 0.000)"},
        ColorCase{"NilInTheMiddle", "txt(Color.Color(1, nil, 0.5))", "RGBA(1.000, 0.000, 0.500, 1.000)"},
        ColorCase{"TableOnly", "txt(Color.Color({}))", "RGBA(0.000, 0.000, 0.000, 0.000)"},
        ColorCase{"CopyIsIndependent",
                  "(function() local a = Color.Color(1, 1, 1, 0.5) local b = Color.Color(a, 0) b:set_r(0) "
                  "return txt(a) .. txt(b) end)()",
                  "RGBA(1.000, 1.000, 1.000, 0.500)RGBA(0.000, 1.000, 1.000, 0.500)"},
        ColorCase{"UnrecordedUserdata", "select(2, pcall(Color.Color, newproxy())):sub(1, 14)", "Lua traceback:"},
        ColorCase{"OtherRecordedObject",
                  "select(2, pcall(Color.Color, go)):match('System.InvalidCastException') ~= nil", "true"},
        ColorCase{"NamedRed", "txt(Color.get_red())", "RGBA(1.000, 0.000, 0.000, 1.000)"},
        ColorCase{"GreyHasTwoNames", "txt(Color.get_grey()) == txt(Color.get_gray())", "true"},
        ColorCase{"NamedIsNewEachTime",
                  "(function() local c = Color.get_white() c:set_r(0) return txt(Color.get_white()) end)()",
                  "RGBA(1.000, 1.000, 1.000, 1.000)"},
        ColorCase{"SetterNarrows", "(function() local c = Color.Color() c:set_r(0.1) return c:get_r() == 0.1 end)()",
                  "false"},
        ColorCase{"SetterSeenThroughAliases",
                  "(function() local c = Color.Color() local d = c c:set_g(0.5) return d:get_g() end)()", "0.5"},
        ColorCase{"GreyscaleOfWhite", "Color.get_white():get_grayscale()", "1"},
        ColorCase{"GreyscaleOfClear", "Color.get_clear():get_grayscale()", "0"},
        ColorCase{"GammaKeepsAlpha", "Color.Color(0.2, 0.2, 0.2, 0.3):get_gamma():get_a() == Color.Color(0.3):get_a()",
                  "true"},
        ColorCase{"LinearLeavesTheSelf",
                  "(function() local c = Color.Color(0.5, 0.5, 0.5, 1) c:get_linear() return txt(c) end)()",
                  "RGBA(0.500, 0.500, 0.500, 1.000)"},
        ColorCase{"NilSelfIsTheErrorPair", "select(2, pcall(Color.get_r, nil)):match('Color.get_r: .*')",
                  "Color.get_r: Specified cast is not valid."}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace BindingTest
