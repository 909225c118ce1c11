// The material binding through a real VM: colours and matrices as values, keyword lists, textures by
// name, the constructor's full-text failure and the self check.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace BindingTest {
namespace {

using VornicEngine::Material;

// One row of the table. The name becomes the suffix of the test's own name, so it must be unique
// in the list and hold only letters, digits or underscores.
struct MaterialCase {
    const char* name;
    // A single script expression. Rows that need statements wrap them in a function called on the
    // spot.
    const char* expression;
    const char* expected;
};

// TEST_P and TEST_F both use this fixture, so SetUp must not call GetParam(): the plain test has
// no parameter.
class MaterialScripts : public BindingFixture, public ::testing::WithParamInterface<MaterialCase> {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        shader = MakeRef<VornicEngine::Shader>("Unlit/Texture");
        material = MakeRef<Material>(shader.Get());
        // KeywordsReadBack relies on this pair and its order: count 2, then A, then B, gives
        // "2AB".
        material->SetshaderKeywords({"A", "B"});
        SetGlobal("mat", material.Get());
        SetGlobal("shader", shader.Get());
    }
    // Held as members so that the shader and the material outlive SetUp and last through the test
    // body.
    Ref<VornicEngine::Shader> shader;
    Ref<Material> material;
};

TEST_P(MaterialScripts, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// Each row runs on a fresh fixture, so a row may change `mat` freely. ColourReadIsACopy stores
// white, sets r to 0 on the colour it read and still reads 1 from the material.
// KeywordsFromStringAndNumber shows the number 5 coming back as text. In PassOfItsShader pass 0 is
// accepted and pass 1 refused, which gives "truefalse".
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialScripts,
    ::testing::Values(
        MaterialCase{"MainColourRoundTrip",
                     "(function() mat:set_color(Color.Color(1, 0.5, 0.25, 1)) return mat:get_color():ToString() end)()",
                     "RGBA(1.000, 0.500, 0.250, 1.000)"},
        MaterialCase{"NilColourIsAllZero",
                     "(function() mat:SetColor('_Tint', nil) return mat:GetColor('_Tint'):ToString() end)()",
                     "RGBA(0.000, 0.000, 0.000, 0.000)"},
        MaterialCase{"ColourReadIsACopy",
                     "(function() mat:set_color(Color.get_white()) local c = mat:get_color() c:set_r(0) "
                     "return mat:get_color():get_r() end)()",
                     "1"},
        MaterialCase{"NewColourPerRead", "rawequal(mat:get_color(), mat:get_color())", "false"},
        MaterialCase{"KeywordsReadBack",
                     "(function() local t = mat:get_shaderKeywords() return #t .. t[1] .. t[2] end)()", "2AB"},
        MaterialCase{
            "KeywordsFromStringAndNumber",
            "(function() mat:set_shaderKeywords({'X', 5}) return table.concat(mat:get_shaderKeywords(), ',') end)()",
            "X,5"},
        MaterialCase{"NilKeywordsDisableAll",
                     "(function() mat:set_shaderKeywords(nil) return #mat:get_shaderKeywords() end)()", "0"},
        MaterialCase{"NilMatrixIsAllZero", "(function() mat:SetMatrix('_M', nil) return mat:HasProperty('_M') end)()",
                     "true"},
        MaterialCase{"MaterialIsNoTexture", "select(2, pcall(mat.SetTexture, mat, '_MainTex', mat))",
                     "[string \"eval\"]:1: Material.SetTexture: Specified cast is not valid."},
        MaterialCase{"NilTextureClears", "(function() mat:set_mainTexture(nil) return mat:get_mainTexture() end)()",
                     "nil"},
        MaterialCase{"OffsetIsATwoVector",
                     "(function() mat:SetTextureOffset('_Bump', {x = 0.5, y = 2, z = 9}) local v = "
                     "mat:GetTextureOffset('_Bump') "
                     "return v.x .. ',' .. v.y end)()",
                     "0.5,2"},
        MaterialCase{"TagDefault", "mat:GetTag('RenderType', false, 'Opaque')", "Opaque"},
        MaterialCase{"TagWithoutDefaultIsTheErrorPair", "pcall(mat.GetTag, mat, 'RenderType', false)", "false"},
        MaterialCase{"ConstructorWithAShader", "Material.Material(shader):get_shader():get_name()", "Unlit/Texture"},
        MaterialCase{"ConstructorWithoutAShader", "Material.Material():get_passCount()", "0"},
        MaterialCase{"ConstructorWithAColourIsTheFullText",
                     "select(2, pcall(Material.Material, Color.Color())):match('System.InvalidCastException: [^\\n]*')",
                     "System.InvalidCastException: Specified cast is not valid."},
        MaterialCase{"ReachesTheObjectBase", "mat:GetInstanceID() == mat:GetInstanceID()", "true"},
        MaterialCase{"LerpOfNothingIsTheErrorPair", "pcall(mat.Lerp, mat, nil, mat, 0.5)", "false"},
        MaterialCase{"PassOfItsShader", "tostring(mat:SetPass(0)) .. tostring(mat:SetPass(1))", "truefalse"}),
    [](const auto& info) { return info.param.name; });

// The first call also passes a material where a texture belongs. On a live material that is the
// cast error of MaterialIsNoTexture; here the destroyed self must win, so the self check has to
// come before the arguments are converted.
TEST_F(MaterialScripts, DestroyedMaterialRaisesNullObjCallWhateverTheArguments) {
    VornicEngine::Object::DestroyImmediate(material);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(ErrorOf("mat:SetTexture('_MainTex', mat)").rfind("nullobj call", 0), 0u);
    EXPECT_EQ(ErrorOf("mat:get_color()").rfind("nullobj call", 0), 0u);
}

}  // namespace
}  // namespace BindingTest
