// The spherical-harmonics lighting value as a boxed value: coefficients by (channel, coefficient)
// with the flat-position check, the typed lookup's texts, write-back through aliases, the operators
// in either order and the equality forms.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"

namespace BindingTest {
namespace {

// Checks a boxed lighting value of 27 single-precision coefficients by evaluating short script
// expressions and comparing the answer as text. Each row of the table gives a name, an expression
// and the expected text; the fixture defines the script helpers afresh for each row and one test
// body makes the comparison. The helpers reduce a whole value to one number or a failed call to
// its message, so a row can stay a single expression. Rows about write-back change the value
// through one name and read it through another.
struct HarmonicsCase {
    // Becomes the last part of the test's name through the lambda that ends the table, so it must
    // be unique there and hold only characters that are valid in a C++ identifier.
    const char* name;
    // A row that needs statements wraps them in a function and calls it on the spot. Several
    // answers can be joined with .. into one text, as in OneCoefficientDiffers, where false, true
    // and true read as "falsetruetrue".
    const char* expression;
    // Compared as text, so it must be spelled as the script side prints it: a sum is "378" and a
    // boolean is "true".
    const char* expected;
};

// TEST_P needs both bases: the fixture supplies Run and Eval, and WithParamInterface supplies
// GetParam.
class HarmonicsBinding : public BindingFixture, public ::testing::WithParamInterface<HarmonicsCase> {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        // The pieces join into one chunk, so the space that ends each piece matters: without it
        // "do " and "SH.SetData" would fuse into one word. filled(k) stores k * (c * 9 + i + 1),
        // which is k times 1 to 27, so sum(filled(1)) is 27 * 28 / 2 = 378 and sum(filled(2)) is
        // 756. These whole numbers are exact in single precision, so the sums can be compared as
        // text. err drops pcall's status and returns what follows: the message after a failure,
        // the function's own results after a success.
        Run("SH = SphericalHarmonicsL2 "
            "function filled(k) local v = SH.Create() for c = 0, 2 do for i = 0, 8 do "
            "SH.SetData(v, c, i, k * (c * 9 + i + 1)) end end return v end "
            "function sum(v) local s = 0 for c = 0, 2 do for i = 0, 8 do s = s + SH.GetData(v, c, i) end end "
            "return s end "
            "function err(f, ...) return select(2, pcall(f, ...)) end");
    }
};

// LogText is evaluated only when the comparison fails, since the streamed part of a gtest
// assertion runs on that path alone.
TEST_P(HarmonicsBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// The index check works on the flat position channel * 9 + coefficient, which must lie in 0 to 26.
// Channel 0 with coefficient 9 is therefore position 9, the same slot as channel 1 with
// coefficient 0, while channel 3 with coefficient 0 gives 27 and fails, as does channel 0 with
// coefficient 27. In filled(1) the slot at channel 1, coefficient 2 holds 9 + 2 + 1 = 12. Rows
// that expect only pcall's status put the call in an extra pair of parentheses, which cuts its
// results to the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, HarmonicsBinding,
    ::testing::Values(
        HarmonicsCase{"CreateIsAllZero", "sum(SH.Create(1, 2, 'x'))", "0"},
        HarmonicsCase{"CreateGivesDistinctEqualValues",
                      "(function() local a, b = SH.Create(), SH.Create() return rawequal(a, b), a == b end)()",
                      "false"},
        HarmonicsCase{"DistinctValuesCompareEqual", "SH.Create() == SH.Create()", "true"},
        HarmonicsCase{"SetNarrowsToSinglePrecision",
                      "(function() local v = SH.Create() SH.SetData(v, 2, 8, 0.1) "
                      "return string.format('%.17g', SH.GetData(v, 2, 8)) end)()",
                      "0.10000000149011612"},
        HarmonicsCase{"FlatPositionAliases",
                      "(function() local v = SH.Create() SH.SetData(v, 1, 0, 5) return SH.GetData(v, 0, 9) end)()",
                      "5"},
        HarmonicsCase{"ChannelThreeFails", "err(SH.GetData, SH.Create(), 3, 0):match('GetData: Invalid index') ~= nil",
                      "true"},
        HarmonicsCase{"NegativeCoefficientFails",
                      "err(SH.GetData, SH.Create(), 0, -1):match('GetData: Invalid index') ~= nil", "true"},
        HarmonicsCase{"FailedSetWritesNothing",
                      "(function() local v = filled(1) pcall(SH.SetData, v, 0, 27, 9) return sum(v) end)()", "378"},
        HarmonicsCase{"NumericStringIndices", "(function() local v = filled(1) return SH.GetData(v, '1', '2') end)()",
                      "12"},
        HarmonicsCase{"NilChannelIsArgumentTwo", "err(SH.GetData, SH.Create(), nil, 0):match('#2') ~= nil", "true"},
        HarmonicsCase{"NilValueNamesTheType",
                      "err(SH.GetData, nil, 0, 0):match('VornicEngine.Rendering.SphericalHarmonicsL2 expected, got "
                      "nil') ~= nil",
                      "true"},
        HarmonicsCase{"ColourValueNamesBothTypes",
                      "err(SH.GetData, Color.Color(), 0, 0):match('VornicEngine.Rendering.SphericalHarmonicsL2 "
                      "expected, got VornicEngine.Color') ~= nil",
                      "true"},
        HarmonicsCase{"NonNumberCoefficientIsArgumentError",
                      "err(SH.SetData, SH.Create(), 0, 0, 'x'):match('#4') ~= nil", "true"},
        HarmonicsCase{"SetSeenThroughAliases",
                      "(function() local v = SH.Create() local w = v SH.SetData(v, 0, 4, 2) "
                      "return SH.GetData(w, 0, 4) end)()",
                      "2"},
        HarmonicsCase{"ClearWritesBack", "(function() local v = filled(1) local w = v v:Clear() return sum(w) end)()",
                      "0"},
        HarmonicsCase{"AmbientAddsToTheScriptValue",
                      "(function() local v = SH.Create() v:AddAmbientLight(Color.Color(1, 0, 0, 1)) "
                      "return SH.GetData(v, 0, 0) > 0 and SH.GetData(v, 1, 0) == 0 end)()",
                      "true"},
        HarmonicsCase{"AmbientOfNilAddsNothing",
                      "(function() local v = filled(1) v:AddAmbientLight(nil) return sum(v) end)()", "378"},
        HarmonicsCase{"AmbientOfNonColourKeepsTheValue",
                      "(function() local v = filled(1) local ok = pcall(v.AddAmbientLight, v, 3) "
                      "return tostring(ok) .. sum(v) end)()",
                      "false378"},
        HarmonicsCase{"DirectionalLightFromAbove",
                      "(function() local v = SH.Create() v:AddDirectionalLight({x = 0, y = 0, z = 2}, "
                      "Color.get_white(), 1) return SH.GetData(v, 0, 2) > 0 and SH.GetData(v, 2, 2) > 0 end)()",
                      "true"},
        HarmonicsCase{"DirectionalLightOfNonFiniteDirection",
                      "(function() local v = SH.Create() v:AddDirectionalLight({x = 0/0, y = 1/0, z = 0}, "
                      "Color.get_white(), 'x') return sum(v) end)()",
                      "0"},
        HarmonicsCase{"ProductIsNewAndDoubled",
                      "(function() local v = filled(1) local p = v * 2 return sum(p) .. ' ' .. sum(v) end)()",
                      "756 378"},
        HarmonicsCase{"NumberFirstProductIsTheErrorPair", "(pcall(function() return 2 * SH.Create() end))", "false"},
        HarmonicsCase{"NumberFirstOperator", "sum(SH.op_Multiply_2(2, filled(1)))", "756"},
        HarmonicsCase{"ValueTimesValueIsZero", "sum(filled(1) * filled(1))", "0"},
        HarmonicsCase{"SumWithNilIsTheValue",
                      "(function() local v = filled(1) return SH.op_Inequality(v + nil, v), "
                      "SH.op_Inequality(nil + v, v) end)()",
                      "false"},
        HarmonicsCase{"SumAddsCoefficients", "sum(filled(1) + filled(2))", "1134"},
        HarmonicsCase{"SumWithNumberIsTheErrorPair", "(pcall(function() return filled(1) + 1 end))", "false"},
        HarmonicsCase{"OneCoefficientDiffers",
                      "(function() local a, b = filled(1), filled(1) SH.SetData(b, 2, 8, 0) "
                      "return tostring(a == b) .. tostring(a ~= b) .. tostring(SH.op_Inequality(a, b)) end)()",
                      "falsetruetrue"},
        HarmonicsCase{"ComparedWithAColour", "SH.Create() == Color.Color()", "false"},
        HarmonicsCase{"EqualsMethod",
                      "tostring(filled(1):Equals(filled(1))) .. tostring(filled(1):Equals(nil)) .. "
                      "tostring(filled(1):Equals(3)) .. tostring(SH.Create():Equals(Color.Color()))",
                      "truefalsefalsefalse"},
        HarmonicsCase{"HashOfEqualValues", "filled(1):GetHashCode() == filled(1):GetHashCode()", "true"},
        HarmonicsCase{"HashLeavesTheValue",
                      "(function() local v = filled(1) v:GetHashCode() v:Equals(v) return sum(v) end)()", "378"},
        HarmonicsCase{"NilSelfIsTheErrorPair", "err(SH.Clear, nil):match('Clear: .*')",
                      "Clear: Specified cast is not valid."}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace BindingTest
