// The cinematic bloom: its settings blend, the sun fade, the shader parameters and the pass chain.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderScene.h"
#include "content/render/PimbrelBloom.h"

namespace RenderTests {
namespace {

using VornicStandardAssets::CinematicEffects::PimbrelBloom;
using Settings = PimbrelBloom::Settings;

// One blit of the chain: its pass and the destination's size (0 for the screen).
struct Step {
    int32_t pass;
    int32_t width, height;
    bool operator==(const Step&) const = default;
};

class CinematicBloomTest : public RenderScene {
protected:
    CinematicBloomTest() {
        // The shader has to be registered before the component is added: the last test here shows
        // that an effect added while it is missing comes up disabled.
        Shader::Add(PimbrelBloom::kDefaultShaderPath);
        camera = MakeCamera("Main Camera");
        bloom = camera->gameObject()->AddComponent<PimbrelBloom>();
        auto sun = MakeRef<GameObject>("sun");
        light = sun->AddComponent<Light>();
        light->Settype(LightType::Directional);
        // The sun straight ahead: the light shines back toward the camera.
        sun->transform()->Setforward({0, 0, -1});
        bloom->sunLight = Ref<Light>(light);
    }
    // Reduces the recorded blits to comparable steps. The log grows across frames until
    // Graphics::ClearLog(), so after several frames this returns their chains in a row.
    static std::vector<Step> Steps() {
        std::vector<Step> steps;
        for (const auto& b : Graphics::blits()) steps.push_back({b.pass, b.destinationWidth, b.destinationHeight});
        return steps;
    }

    Camera* camera = nullptr;
    PimbrelBloom* bloom = nullptr;
    Light* light = nullptr;
};

TEST_F(CinematicBloomTest, BloomChainRunsFivePassesAtHalfAndQuarterSize) {
    Frames(1);
    // Half of 1920 x 1080 is 960 x 540 and a quarter is 480 x 270. Pass 4 runs twice, and its
    // second run makes the step down to the quarter size.
    EXPECT_EQ(Steps(), (std::vector<Step>{
                           {0, 960, 540}, {3, 960, 540}, {4, 960, 540}, {4, 480, 270}, {5, 480, 270}, {7, 0, 0}}));
    const auto& blits = Graphics::blits();
    // Each step reads the one before as "_BaseTex"; the composite reads the source.
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(blits[i].textures.at("_BaseTex").Get(), blits[i - 1].destination.Get());
    EXPECT_EQ(blits[5].textures.at("_BaseTex").Get(), blits[0].source.Get());
    EXPECT_EQ(blits[0].destination->format(), RenderTextureFormat::ARGB32);
    EXPECT_EQ(Taken(), 0);
    EXPECT_TRUE(Logged(LogType::Error).empty());

    Material* m = bloom->material();
    // The sun straight ahead with sun rate 1: sun mode fully on.
    EXPECT_FLOAT_EQ(bloom->outDirRate, 1.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Threshold"), 0.9f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Intensity"), 4.0f);
    // s is four pixels of the 540-pixel-high target as a fraction of its height, about 0.0074.
    // Dividing by the ratio gives 4 / 960, so a horizontal offset also spans four pixels.
    const float s = 4.0f / 540.0f;
    const float ratio = 960.0f / 540.0f;
    EXPECT_EQ(m->GetVector("_ScaleM1_3"), (Vector4{0, 0, s * -1.0f / ratio, 0}));
    // The xy pair is a scale minus one: 0.985 to the power -3 is about 1.0464, so 0.0464 is
    // expected. The zero pair of index 3 above fits a power of 0.
    const float g0 = std::pow(0.985f, -3.0f);
    EXPECT_EQ(m->GetVector("_ScaleM1_0"), (Vector4{g0 - 1, g0 - 1, s * -0.7071f / ratio, s * -0.7071f}));
    const float g2 = 0.93f * 0.93f;
    EXPECT_EQ(m->GetVector("_ScaleM2_2"), (Vector4{g2 - 1, g2 - 1, 2 * s * 0.7071f / ratio, 2 * s * -0.7071f}));
    // k is 0.36001, so the curve is about (0.54, 0.72, 0.694, 0). The small added term keeps 0.25
    // / k finite even when the product before it is zero.
    const float k = 0.9f * 0.4f + 0.00001f;
    EXPECT_EQ(m->GetVector("_Curve"), (Vector4{0.9f - k, 2 * k, 0.25f / k, 0}));
    EXPECT_FLOAT_EQ(m->GetFloat("_RangeSmooth"), 0.2f);
    EXPECT_NEAR(m->GetVector("_Center_Size").x, 0.5f, 1e-5f);
}

// At x = 0.5, the midpoint between sun mode and normal bloom, the intensity is zero, so changing
// over there causes no jump. Below it the sun mode fades out, above it the normal bloom fades in.
TEST_F(CinematicBloomTest, SunPastTheEdgeFadesIntoNormalBloom) {
    camera->SetfieldOfView(60);
    Screen::SetResolution(1000, 1000, false);
    // 12.5 degrees past the horizontal edge (30 degrees at aspect 1): fade-out 0.5, x = 0.5.
    light->transform()->Setforward(Quaternion::Euler({0, 42.5f, 0}) * Vector3{0, 0, -1});
    Frames(1);
    EXPECT_NEAR(bloom->horAngle, 42.5f, 1e-3f);
    EXPECT_NEAR(bloom->outPrecent, 0.5f, 1e-4f);
    EXPECT_NEAR(bloom->outIntensity, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(bloom->outDirRate, 0.0f);

    // Each half of the x range is rescaled to 0..1 first: 0.25 / 0.5 and (0.75 - 0.5) / 0.5 are
    // both 0.5, the value handed to SmoothStep. In the sun half the fade takes the square root of
    // it, so it drops sooner than dirRate.
    const struct {
        float x;
        float dirRate;
        float fade;
    } table[] = {{0.25f, PimbrelBloom::SmoothStep(1, 0, 0.5f), PimbrelBloom::SmoothStep(1, 0, std::sqrt(0.5f))},
                 {0.75f, 0.0f, PimbrelBloom::SmoothStep(0, 1, 0.5f)}};
    for (const auto& row : table) {
        // x = 1 - (1 - fade-out) * sunRate with the sun in view (fade-out 0): x = 1 - sunRate.
        light->transform()->Setforward({0, 0, -1});
        bloom->currentSettings.sunRate = 1.0f - row.x;
        Frames(1);
        EXPECT_NEAR(bloom->outDirRate, row.dirRate, 1e-5f);
        // The intensity runs from 2 for normal bloom to 4 for full sun mode by dirRate and is then
        // multiplied by the fade. In the second row dirRate is 0, leaving 2 * fade.
        EXPECT_NEAR(bloom->outIntensity, row.fade * (2.0f + (4.0f - 2.0f) * row.dirRate), 1e-5f);
    }
}

TEST_F(CinematicBloomTest, MissingSunLogsAndKeepsTheLastValues) {
    Frames(1);
    bloom->sunLight.Reset();
    Frames(2);
    // One message for each frame without the light; the 18 blits below are three frames of six.
    EXPECT_EQ(Logged(LogType::Log).size(), 2u);
    EXPECT_EQ(Logged(LogType::Log).back(), "light == null");
    EXPECT_FLOAT_EQ(bloom->outDirRate, 1.0f);
    EXPECT_EQ(Graphics::blits().size(), 18u);  // the bloom still draws
}

TEST_F(CinematicBloomTest, CompositeAndGradingPassesFollowTheLookUpBlend) {
    auto lutA = MakeRef<Texture2D>("lutA", 256, 16, std::vector<uint8_t>(256 * 16 * 4));
    auto lutB = MakeRef<Texture2D>("lutB", 256, 16, std::vector<uint8_t>(256 * 16 * 4));
    bloom->currentSettings.lutTexture = lutA;
    bloom->lutTexture2 = lutB;
    // A blend of 0 or 1 grades with one texture, through pass 8 with bloom and 10 without; values
    // between bind both and use 9 or 11. 0.999 already counts as 1, so lutB stands alone. With
    // bloom and grading both off pass 12 still draws, because the settings are written directly
    // and Blend() does not get to disable the component.
    const struct {
        bool bloomOn, grading;
        float lutBlend;
        int32_t pass;
        const char* lut;
    } cases[] = {
        {true, false, 0.0f, 7, nullptr}, {true, true, 0.5f, 9, "lutA"},     {true, true, 0.0f, 8, "lutA"},
        {true, true, 1.0f, 8, "lutB"},   {false, false, 0.0f, 12, nullptr}, {false, true, 0.999f, 10, "lutB"},
        {false, true, 0.3f, 11, "lutA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pass);
        bloom->currentSettings.enableBloom = c.bloomOn;
        bloom->currentSettings.enableColorCC = c.grading;
        bloom->lutBlend = c.lutBlend;
        Graphics::ClearLog();
        Frames(1);
        const auto& last = Graphics::blits().back();
        EXPECT_EQ(last.pass, c.pass);
        EXPECT_EQ(last.destination.Get(), nullptr);
        if (c.lut != nullptr) {
            EXPECT_EQ(last.textures.at("_UserLutTex")->name(), c.lut);
        }
        if (c.pass == 9 || c.pass == 11) {
            EXPECT_EQ(last.textures.at("_UserLutTex2")->name(), "lutB");
            EXPECT_FLOAT_EQ(last.floats.at("_LutBlend"), c.lutBlend);
        }
        if (c.grading) {
            EXPECT_EQ(bloom->material()->GetVector("_UserLutParams"), (Vector4{1 / 256.0f, 1 / 16.0f, 15, 1}));
        }
        EXPECT_EQ(Taken(), 0);
    }
}

TEST_F(CinematicBloomTest, DebugStopLeavesTheDestinationUndrawnAndReleasesEverything) {
    bloom->debugPass = true;
    // The stop index counts from zero and includes the step it names: 4 lets blits 0 to 4 run and
    // leaves out the composite, while 5 lets all six run.
    bloom->stopIndex = 4;
    Frames(1);
    EXPECT_EQ(Graphics::blits().size(), 5u);
    EXPECT_EQ(Taken(), 0);
    bloom->stopIndex = 5;
    Graphics::ClearLog();
    Frames(1);
    EXPECT_EQ(Graphics::blits().size(), 6u);
}

TEST_F(CinematicBloomTest, BlendMovesTheCurrentSetBetweenAAndB) {
    Settings& a = bloom->settingsA;
    Settings& b = bloom->settingsB;
    b.enableBloom = false;
    b.sunIntensity = 8;
    b.blurStepA = 0.9f;
    b.edgeFadeWidth = 5;
    // The first argument is the blend amount for the numbers; the second picks the set that
    // supplies the bloom switch, false for A and true for B.
    bloom->Blend(0, false);
    EXPECT_EQ(bloom->currentSettings.sunIntensity, a.sunIntensity);
    EXPECT_EQ(bloom->currentSettings.edgeFadeWidth, a.edgeFadeWidth);
    EXPECT_TRUE(bloom->currentSettings.enableBloom);
    bloom->Blend(1, true);
    EXPECT_EQ(bloom->currentSettings.sunIntensity, 8.0f);
    EXPECT_EQ(bloom->currentSettings.blurStepA, 0.9f);
    EXPECT_FALSE(bloom->currentSettings.enableBloom);
    // Colour grading off in both sets and bloom off in the chosen one: the effect switches off.
    EXPECT_FALSE(bloom->enabled());
    bloom->Blend(2, false);  // t clamped for the floats
    EXPECT_EQ(bloom->currentSettings.sunIntensity, 8.0f);
    EXPECT_TRUE(bloom->enabled());

    // A look-up texture only in B: B's texture with amount t.
    auto lut = MakeRef<Texture2D>("lut", 256, 16, std::vector<uint8_t>(256 * 16 * 4));
    b.enableColorCC = true;
    b.lutTexture = lut;
    // A has no texture, so the amount fades in from zero: 0.25 of B's 1 is 0.25. Grading is on
    // although A, the set chosen by the flag, has it off.
    bloom->Blend(0.25f, false);
    EXPECT_TRUE(bloom->currentSettings.enableColorCC);
    EXPECT_EQ(bloom->currentSettings.lutTexture.Get(), lut.Get());
    EXPECT_FLOAT_EQ(bloom->currentSettings.lutAmount, 0.25f);
    // Both: lutBlend = t unclamped, amount lerped.
    a.lutTexture = MakeRef<Texture2D>("lutA", 256, 16, std::vector<uint8_t>(256 * 16 * 4));
    a.lutAmount = 0.5f;
    bloom->Blend(1.5f, false);
    EXPECT_FLOAT_EQ(bloom->lutBlend, 1.5f);
    EXPECT_FLOAT_EQ(bloom->currentSettings.lutAmount, 0.5f + 0.5f * 1.5f);
    EXPECT_EQ(bloom->currentSettings.lutTexture.Get(), a.lutTexture.Get());
}

TEST_F(CinematicBloomTest, UnsupportedShaderSwitchesTheEffectOffWithTheReason) {
    Shader::Find(PimbrelBloom::kDefaultShaderPath)->SetisSupported(false);
    // The fixture's own bloom was created while the shader was supported, so a new component is
    // needed; the check already runs while it is added, without a frame.
    auto* other = MakeCamera("Other")->gameObject()->AddComponent<PimbrelBloom>();
    EXPECT_FALSE(other->enabled());
    ASSERT_FALSE(Logged(LogType::Warning).empty());
    EXPECT_EQ(Logged(LogType::Warning).back().rfind("Image effects aren't supported on this device (", 0), 0u);
    Shader::Remove(PimbrelBloom::kDefaultShaderPath);
    auto* third = MakeCamera("Third")->gameObject()->AddComponent<PimbrelBloom>();
    EXPECT_FALSE(third->enabled());
    EXPECT_EQ(Logged(LogType::Warning).back().rfind("Missing shader for image effect ", 0), 0u);
}

}  // namespace
}  // namespace RenderTests
