// The reflection probe: the self test against other components, destroyed probes and nil; the
// statics without a probe; colours, vectors and bounds as copies; textures cleared with nil and
// refused of another class; rendering on demand with its id.
#include <gtest/gtest.h>

#include <string>

#include "../BindingFixture.h"
#include "engine/render/Cubemap.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderTexture.h"

namespace BindingTest {
namespace {

// One row of the table. Answer evaluates the expression in the VM and compares the outcome with
// the expected text, so a new case needs a new row and no C++ of its own.
struct ProbeCase {
    // Becomes the last part of the test's name through the lambda that closes the instantiation.
    // GoogleTest needs it non-empty, unique within the table and made of letters and digits.
    const char* name;
    // A single Lua expression. A case that needs statements wraps them in a function called on the
    // spot, and parentheses around pcall keep its first result and drop the error message.
    const char* expression;
    // Text even where the script returns a number or a boolean: EnumerationCodes adds 2 + 2 + 1
    // and expects "5".
    const char* expected;
};

// Takes WithParamInterface rather than TestWithParam because BindingFixture already brings in the
// GoogleTest base class. GoogleTest builds a new fixture for each row, so a script may change the
// probe without touching the next case.
class ReflectionProbeBinding : public BindingFixture, public ::testing::WithParamInterface<ProbeCase> {
protected:
    // The global names set here are the ones the expressions use, so renaming one means changing
    // the table too.
    void SetUp() override {
        BindingFixture::SetUp();
        go = MakeRef<VornicEngine::GameObject>("probe");
        SetGlobal("probe", go->AddComponent<VornicEngine::ReflectionProbe>());
        // Sits on the same living object as the probe, so OnALight can fail only on the
        // component's class.
        SetGlobal("light", go->AddComponent<VornicEngine::Light>());
        dead = MakeRef<VornicEngine::GameObject>("dead");
        auto* gone = dead->AddComponent<VornicEngine::ReflectionProbe>();
        // Published while the probe still lives and destroyed just after, so the script holds a
        // reference that went dead in its hands. The game object itself stays.
        SetGlobal("deadProbe", gone);
        VornicEngine::Object::DestroyImmediate(gone);
        // Stands for the wrong class: the texture setter and RenderProbe must both refuse it.
        mat = MakeRef<VornicEngine::Material>(VornicEngine::Shader::Find("Standard"));
        SetGlobal("mat", mat.Get());
        // Cases read the width 32 back to tell that this texture is set, as in "32nil" and
        // "false32".
        cube = MakeRef<VornicEngine::Cubemap>("sky", 32);
        SetGlobal("cube", cube.Get());
        target = MakeRef<VornicEngine::RenderTexture>(64, 64, 16);
        SetGlobal("target", target.Get());
        // RP lets a case call a function with a self of its choice. err gives the second result of
        // pcall, which is the message when the call fails; its first 12 characters are exactly
        // "nullobj call".
        Run("RP = ReflectionProbe function txt(c) return c:ToString() end "
            "function err(f, ...) return select(2, pcall(f, ...)) end");
    }
    // Members rather than locals of SetUp, so the references last through the test body.
    Ref<VornicEngine::GameObject> go, dead;
    Ref<VornicEngine::Material> mat;
    Ref<VornicEngine::Cubemap> cube;
    Ref<VornicEngine::RenderTexture> target;
};

TEST_P(ReflectionProbeBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// RenderIds depends on a new probe: its three renders return 1, 2 and 3, then id 2 is finished and
// 9, which was not handed out, is not. NumbersNarrow expects "false" because 0.1 kept as a float
// no longer equals the double 0.1. SizeWithoutZ reads "120", which is 1, 2 and a zero for the
// missing z.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReflectionProbeBinding,
    ::testing::Values(
        ProbeCase{"OnALight", "err(RP.get_hdr, light):sub(1, 12)", "nullobj call"},
        ProbeCase{"OnADestroyedProbe", "err(RP.set_intensity, deadProbe, 2):sub(1, 12)", "nullobj call"},
        ProbeCase{"OnNil", "err(RP.get_size, nil):sub(1, 12)", "nullobj call"},
        ProbeCase{"NoArgumentAtAll", "(pcall(RP.get_size))", "false"},
        ProbeCase{"StaticsWithoutAProbe",
                  "RP.get_minBakedCubemapResolution() .. ' ' .. RP.get_maxBakedCubemapResolution()", "16 2048"},
        ProbeCase{"BlendNeedsNoProbe", "RP.BlendCubemap(cube, cube, 0.5, target)", "false"},
        ProbeCase{"BlendWithMethodSyntaxIsTheErrorPair", "(pcall(probe.BlendCubemap, probe, cube, 0.5, target))",
                  "false"},
        ProbeCase{"BackgroundNilIsZero",
                  "(function() probe:set_backgroundColor(nil) return txt(probe:get_backgroundColor()) end)()",
                  "RGBA(0.000, 0.000, 0.000, 0.000)"},
        ProbeCase{"BackgroundMissingIsZero",
                  "(function() probe:set_backgroundColor(Color.get_red()) probe:set_backgroundColor() "
                  "return txt(probe:get_backgroundColor()) end)()",
                  "RGBA(0.000, 0.000, 0.000, 0.000)"},
        ProbeCase{"BackgroundNumberKeepsTheColour",
                  "(function() probe:set_backgroundColor(Color.get_red()) local ok = pcall(probe.set_backgroundColor, "
                  "probe, 3) return tostring(ok) .. txt(probe:get_backgroundColor()) end)()",
                  "falseRGBA(1.000, 0.000, 0.000, 1.000)"},
        ProbeCase{"BackgroundReadsAreCopies",
                  "(function() local a, b = probe:get_backgroundColor(), probe:get_backgroundColor() "
                  "return rawequal(a, b) end)()",
                  "false"},
        ProbeCase{"SizeWithoutZ",
                  "(function() probe:set_size({x = 1, y = 2}) local s = probe:get_size() "
                  "return s.x .. s.y .. s.z end)()",
                  "120"},
        ProbeCase{"BoundsAreCopies",
                  "(function() local a, b = probe:get_bounds(), probe:get_bounds() return rawequal(a, b) end)()",
                  "false"},
        ProbeCase{"BakedTextureClearedWithNil",
                  "(function() probe:set_bakedTexture(cube) local w = probe:get_bakedTexture():get_width() "
                  "probe:set_bakedTexture(nil) return w .. tostring(probe:get_bakedTexture()) end)()",
                  "32nil"},
        ProbeCase{"CustomTextureOfAMaterial",
                  "(function() probe:set_customBakedTexture(cube) local ok = pcall(probe.set_customBakedTexture, "
                  "probe, mat) return tostring(ok) .. probe:get_customBakedTexture():get_width() end)()",
                  "false32"},
        ProbeCase{"TextureInUseFollowsTheMode",
                  "(function() probe:set_customBakedTexture(cube) probe:set_bakedTexture(nil) probe:set_mode(2) "
                  "local custom = probe:get_texture() ~= nil probe:set_mode(0) "
                  "return tostring(custom) .. tostring(probe:get_texture()) end)()",
                  "truenil"},
        ProbeCase{"RenderIds",
                  "(function() local a = probe:RenderProbe(nil) local b = probe:RenderProbe_2() "
                  "local c = probe:RenderProbe(target) return a .. b .. c .. tostring(probe:IsFinishedRendering(b)) "
                  ".. tostring(probe:IsFinishedRendering(9)) end)()",
                  "123truefalse"},
        ProbeCase{"RenderIntoAMaterialIsTheErrorPair", "(pcall(probe.RenderProbe, probe, mat))", "false"},
        ProbeCase{"EnumerationCodes",
                  "(function() probe:set_clearFlags(2) probe:set_refreshMode(2) probe:set_timeSlicingMode(1) "
                  "return probe:get_clearFlags() + probe:get_refreshMode() + probe:get_timeSlicingMode() end)()",
                  "5"},
        ProbeCase{"NumbersNarrow", "(function() probe:set_intensity(0.1) return probe:get_intensity() == 0.1 end)()",
                  "false"},
        ProbeCase{"BehaviourBaseAnswers", "(function() probe:set_enabled(false) return probe:get_enabled() end)()",
                  "false"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace BindingTest
