// The shader and the global shader state: find by name, the instance functions' self test, name and
// id forms reaching one slot, nil colours and matrices as zeros, textures and buffers cleared or
// refused, number and vector arrays read element by element, empty arrays refused, array results
// as new tables.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace BindingTest {
namespace {

// One row of the value table. The lambda at the end of the instantiation turns the name into the
// test's suffix, so two rows can't share one.
struct ShaderCase {
    const char* name;
    // Evaluated as a single Lua expression. Rows with several steps are functions called in place,
    // and a parenthesised `pcall` yields only its success flag, so those rows check that a call
    // fails and not with which message.
    const char* expression;
    // Text in which several answers may stand side by side: "true3002000" is supported, a maximum
    // LOD of 300 and render queue 2000, and "0.52" is 0.5 read by name followed by 2 read by id.
    const char* expected;
};

// The shader registry is static and so shared by the tests of the process, which is why it is
// reset on both sides of each row.
class ShaderBinding : public BindingFixture, public ::testing::WithParamInterface<ShaderCase> {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        VornicEngine::Shader::ResetRegistry();
        // Has to come before the `Find` on the next line, which gives the material its shader. The
        // rows that look up "Unlit" need it as well, and "Nope" stays unregistered for the row
        // that expects nil.
        VornicEngine::Shader::Add("Unlit");
        // Beyond being a material it serves as the wrong type: as self of a shader function, as a
        // buffer, and as an element of a matrix list.
        mat = MakeRef<VornicEngine::Material>(VornicEngine::Shader::Find("Unlit"));
        SetGlobal("mat", mat.Get());
        // The size 8 is what the texture rows read back as the width. In "false8" it proves that
        // the refused assignment left the cubemap in its slot.
        cube = MakeRef<VornicEngine::Cubemap>("sky", 8);
        SetGlobal("cube", cube.Get());
        // `txt` turns a colour into text so that all four channels are compared at once. `err`
        // drops the success flag of `pcall`, leaving the message of a failed call.
        Run("S = Shader function txt(c) return c:ToString() end "
            "function err(f, ...) return select(2, pcall(f, ...)) end");
    }
    void TearDown() override {
        // The registry is emptied while `mat` and `cube` are still held. As members they are
        // released only when the fixture itself is destroyed, after this function.
        VornicEngine::Shader::ResetRegistry();
        BindingFixture::TearDown();
    }
    Ref<VornicEngine::Material> mat;
    Ref<VornicEngine::Cubemap> cube;
};

// Each row gets a fresh fixture, and rows that read a global value back set it themselves first.
// The exception is '_Never', which must stay unset in all rows because its read is expected to
// fail.
TEST_P(ShaderBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// Number arrays convert element by element: 1 and '2' become 1 and 2, while 'x' and true become 0,
// hence "1,2,0,0". A missing w reads as 0, so {1, 2, 3} comes back as "1230". Changing a colour
// that was read back leaves the global red, since the script holds a copy. The matrix row only
// checks that a matrix comes back after nil was set, not its elements. In the filling form "00"
// means no pushed result and a table still empty, although '_A' holds one number. An empty array,
// a missing one and a bad element each raise an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShaderBinding,
    ::testing::Values(
        ShaderCase{"UnknownNameIsNil", "S.Find('Nope')", "nil"},
        ShaderCase{"KnownShaderAnswers",
                   "(function() local s = S.Find('Unlit') s:set_maximumLOD(300) "
                   "return tostring(s:get_isSupported()) .. s:get_maximumLOD() .. s:get_renderQueue() end)()",
                   "true3002000"},
        ShaderCase{"InstanceOnNil", "err(S.get_isSupported, nil):sub(1, 12)", "nullobj call"},
        ShaderCase{"InstanceOnAMaterial", "err(S.get_renderQueue, mat):sub(1, 12)", "nullobj call"},
        ShaderCase{"GlobalLodWithoutAShader",
                   "(function() S.set_globalMaximumLOD(200) return S.get_globalMaximumLOD() end)()", "200"},
        ShaderCase{"Keywords",
                   "(function() S.EnableKeyword('FOG') local on = S.IsKeywordEnabled('FOG') S.DisableKeyword('FOG') "
                   "return tostring(on) .. tostring(S.IsKeywordEnabled('FOG')) end)()",
                   "truefalse"},
        ShaderCase{
            "NameAndIdReachOneSlot",
            "(function() local id = S.PropertyToID('_Fade') S.SetGlobalFloat_2(id, 0.5) "
            "local a = S.GetGlobalFloat('_Fade') S.SetGlobalFloat('_Fade', 2) return a .. S.GetGlobalFloat_2(id) "
            "end)()",
            "0.52"},
        ShaderCase{"IntegerNonNumberIsZero", "(function() S.SetGlobalInt('_N', 'x') return S.GetGlobalInt('_N') end)()",
                   "0"},
        ShaderCase{"VectorWithoutW",
                   "(function() S.SetGlobalVector('_V', {x = 1, y = 2, z = 3}) local v = S.GetGlobalVector('_V') "
                   "return v.x .. v.y .. v.z .. v.w end)()",
                   "1230"},
        ShaderCase{"ColourNilIsZero",
                   "(function() S.SetGlobalColor('_C', nil) return txt(S.GetGlobalColor('_C')) end)()",
                   "RGBA(0.000, 0.000, 0.000, 0.000)"},
        ShaderCase{"ColourCopyLeavesTheGlobal",
                   "(function() S.SetGlobalColor('_C', Color.get_red()) local c = S.GetGlobalColor('_C') c:set_r(0) "
                   "return txt(S.GetGlobalColor('_C')) end)()",
                   "RGBA(1.000, 0.000, 0.000, 1.000)"},
        ShaderCase{"MatrixNilIsZero",
                   "(function() S.SetGlobalMatrix('_M', nil) local m = S.GetGlobalMatrix_2(S.PropertyToID('_M')) "
                   "return m ~= nil end)()",
                   "true"},
        ShaderCase{"TextureSetAndCleared",
                   "(function() S.SetGlobalTexture('_T', cube) local w = S.GetGlobalTexture('_T'):get_width() "
                   "S.SetGlobalTexture_2(S.PropertyToID('_T'), nil) return w .. tostring(S.GetGlobalTexture('_T')) "
                   "end)()",
                   "8nil"},
        ShaderCase{"TextureOfAShaderKeepsTheTexture",
                   "(function() S.SetGlobalTexture('_T', cube) local ok = pcall(S.SetGlobalTexture, '_T', "
                   "S.Find('Unlit')) return tostring(ok) .. S.GetGlobalTexture('_T'):get_width() end)()",
                   "false8"},
        ShaderCase{"BufferOfAMaterialIsTheErrorPair", "(pcall(S.SetGlobalBuffer, '_B', mat))", "false"},
        ShaderCase{"BufferClearedWithNil", "(pcall(S.SetGlobalBuffer_2, 3, nil))", "true"},
        ShaderCase{
            "NumberArrayElements",
            "(function() S.SetGlobalFloatArray('_A', {1, '2', 'x', true}) local t = S.GetGlobalFloatArray_3('_A') "
            "return table.concat(t, ',') end)()",
            "1,2,0,0"},
        ShaderCase{"FixedAndIdFormsShareTheSlot",
                   "(function() S.SetGlobalFloatArray_4(S.PropertyToID('_A'), {5, 6}) "
                   "return table.concat(S.GetGlobalFloatArray_3('_A'), ',') end)()",
                   "5,6"},
        ShaderCase{"VectorArrayWithoutW",
                   "(function() S.SetGlobalVectorArray_3('_VA', {{x = 1, y = 2, z = 3}}) "
                   "local v = S.GetGlobalVectorArray_4(S.PropertyToID('_VA'))[1] return v.z .. v.w end)()",
                   "30"},
        ShaderCase{"EmptyArrayIsRefused", "(pcall(S.SetGlobalFloatArray, '_E', {}))", "false"},
        ShaderCase{"NilArrayIsRefused", "(pcall(S.SetGlobalVectorArray_2, 1))", "false"},
        ShaderCase{"ArrayNeverSetIsTheErrorPair", "(pcall(S.GetGlobalMatrixArray_3, '_Never'))", "false"},
        ShaderCase{"ArrayResultsAreNewTables",
                   "(function() S.SetGlobalFloatArray('_A', {1}) return rawequal(S.GetGlobalFloatArray_3('_A'), "
                   "S.GetGlobalFloatArray_3('_A')) end)()",
                   "false"},
        ShaderCase{"FillReaderPushesNothing",
                   "(function() S.SetGlobalFloatArray('_A', {1}) local t = {} "
                   "return select('#', S.GetGlobalFloatArray('_A', t)) .. #t end)()",
                   "00"},
        ShaderCase{"FillReaderRefusesABadElement", "(pcall(S.GetGlobalMatrixArray, '_A', {mat}))", "false"},
        ShaderCase{"Warmup", "(pcall(S.WarmupAllShaders))", "true"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace BindingTest
