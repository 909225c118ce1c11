// The HDR bloom buffer, colour correction and radial blur against the recording render stand-in.
#include <gtest/gtest.h>

#include "RenderScene.h"
#include "content/render/BloomCmptReg.h"
#include "content/render/CBEncodeHDR.h"
#include "content/render/ColorCorrection.h"
#include "content/render/RadialBlur.h"

namespace RenderTests {
namespace {

using Kind = CommandBuffer::Kind;

// One camera carries the CBEncodeHDR that owns the buffer; characters made by Glowing() register
// with it through BloomCmptReg. The buffer is rebuilt in the frame after a change, so the tests
// change something, run a frame and then read the commands.
class HdrBufferTest : public RenderScene {
protected:
    HdrBufferTest() {
        Shader::Add(BloomCmptReg::kBloomShader);
        camera = MakeCamera("Main Camera");
        hdr = camera->gameObject()->AddComponent<CBEncodeHDR>();
    }
    // A glowing character whose second material is the "Simple" one.
    Ref<GameObject> Glowing(const std::string& name) {
        auto go = MakeRenderer(name, MakeMaterial("Character/Body"));
        auto simple = MakeMaterial("Character/PBR Simple");
        simple->SetFloat("_Gloss", 0.5f);
        auto* renderer = go->GetComponent<Renderer>();
        // The second slot is submesh 1, the index the redraw must use. Both materials are in place
        // before BloomCmptReg is added, since adding it is what registers the character.
        renderer->SetsharedMaterials({renderer->sharedMaterials()[0], simple});
        go->AddComponent<BloomCmptReg>();
        return go;
    }
    std::vector<Ref<CommandBuffer>> Buffers() const {
        return camera->GetCommandBuffers(CameraEvent::BeforeImageEffectsOpaque);
    }

    Camera* camera = nullptr;
    CBEncodeHDR* hdr = nullptr;
};

TEST_F(HdrBufferTest, CopyIsHalfSizeOnTheTwoLowestQualityLevels) {
    const struct {
        int32_t level;
        int32_t width, height;
    } cases[] = {{0, 960, 540}, {1, 960, 540}, {2, 1920, 1080}, {5, 1920, 1080}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        QualitySettings::SetQualityLevel(c.level);
        // The flag forces a rebuild at the new quality level. After each of the four rebuilds one
        // buffer is expected, so the old one must be taken off the camera.
        hdr->bDirty = true;
        Frames(1);
        ASSERT_EQ(Buffers().size(), 1u);
        const CommandBuffer& buffer = *Buffers()[0];
        EXPECT_EQ(buffer.name(), "EncodeHDR");
        const auto& first = buffer.commands().front();
        EXPECT_EQ(first.kind, Kind::GetTemporaryRT);
        EXPECT_EQ(first.nameID, Shader::PropertyToID("_ScreenCopyTexture"));
        EXPECT_EQ(first.width, c.width);
        EXPECT_EQ(first.height, c.height);
        EXPECT_EQ(first.depthBuffer, 24);
        EXPECT_EQ(first.filter, FilterMode::Bilinear);
        EXPECT_EQ(Taken(), 0);
    }
}

TEST_F(HdrBufferTest, BufferRedrawsEveryGlowingRendererAndPublishesTheCopy) {
    auto first = Glowing("hero");
    Frames(1);
    // This character registers after a buffer has already been built with the first one alone; the
    // registration by itself must bring about a new build, as the test does not set bDirty here.
    auto second = Glowing("pet");
    Frames(1);
    ASSERT_EQ(Buffers().size(), 1u);
    std::vector<Kind> kinds;
    std::vector<std::string> drawn;
    for (const auto& c : Buffers()[0]->commands()) {
        kinds.push_back(c.kind);
        if (c.kind == Kind::DrawRenderer) {
            drawn.push_back(c.renderer->gameObject()->name());
            EXPECT_EQ(c.subMeshIndex, 1);
            EXPECT_EQ(c.pass, 0);
            EXPECT_EQ(c.material->shaderName(), BloomCmptReg::kBloomShader);
            EXPECT_FLOAT_EQ(c.material->GetFloat("_Gloss"), 0.5f);
        }
    }
    // The target is cleared before the draws, the draws follow the order of registration, and the
    // global texture is set before the temporary is released.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::GetTemporaryRT, Kind::Blit, Kind::SetRenderTarget,
                                        Kind::ClearRenderTarget, Kind::DrawRenderer, Kind::DrawRenderer,
                                        Kind::SetGlobalTexture, Kind::ReleaseTemporaryRT}));
    EXPECT_EQ(drawn, (std::vector<std::string>{"hero", "pet"}));
    EXPECT_TRUE(Shader::GetGlobalTexture("_HDRTexture") != nullptr);
    // One execution though two frames have run: the second frame used a newly built buffer.
    EXPECT_EQ(Buffers()[0]->executionCount(), 1);
    EXPECT_EQ(Taken(), 0);

    // A character that goes stops being redrawn from the next frame on.
    second->GetComponent<BloomCmptReg>()->Setenabled(false);
    Frames(1);
    ASSERT_EQ(Buffers().size(), 1u);
    int draws = 0;
    for (const auto& c : Buffers()[0]->commands()) draws += c.kind == Kind::DrawRenderer ? 1 : 0;
    EXPECT_EQ(draws, 1);

    // A registered renderer destroyed since is skipped when the buffer is built again.
    auto third = Glowing("mount");
    // Only the renderer goes, while its BloomCmptReg remains, so the manager still meets the
    // entry; hero is the one draw left, since pet was disabled above.
    Object::DestroyImmediate(third->GetComponent<Renderer>());
    hdr->bDirty = true;
    Frames(1);
    draws = 0;
    for (const auto& c : Buffers()[0]->commands()) draws += c.kind == Kind::DrawRenderer ? 1 : 0;
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(Taken(), 0);
}

TEST_F(HdrBufferTest, DisablingRemovesTheBuffersAndReenablingRebuildsThem) {
    Camera* other = MakeCamera("Other");
    other->gameObject()->AddComponent<CBEncodeHDR>();
    Frames(1);
    EXPECT_EQ(Buffers().size(), 1u);
    // Each component owns the buffer on its own camera: disabling this one takes effect at once
    // and leaves the other camera's buffer in place.
    hdr->Setenabled(false);
    EXPECT_TRUE(Buffers().empty());
    EXPECT_EQ(other->GetCommandBuffers(CameraEvent::BeforeImageEffectsOpaque).size(), 1u);
    hdr->Setenabled(true);
    Frames(1);
    EXPECT_EQ(Buffers().size(), 1u);
    // Destroying the owner takes its buffer off the camera too.
    Object::Destroy(hdr);
    Frames(1);
    EXPECT_TRUE(Buffers().empty());
}

TEST_F(HdrBufferTest, RegistrationBeforeAnyManagerWaitsForARefresh) {
    // With the fixture's manager gone, Glowing() finds nobody to register with. A manager added
    // later does not search the scene for the character; RefreshMaterial() registers the renderer
    // and marks the buffer for a rebuild.
    Object::DestroyImmediate(hdr);
    auto go = Glowing("early");
    auto* manager = camera->gameObject()->AddComponent<CBEncodeHDR>();
    Frames(1);
    EXPECT_TRUE(manager->renderers().empty());
    go->GetComponent<BloomCmptReg>()->RefreshMaterial();
    EXPECT_EQ(manager->renderers().size(), 1u);
    EXPECT_TRUE(manager->bDirty);
}

class ImageEffectTest : public RenderScene {
protected:
    ImageEffectTest() { camera = MakeCamera("Main Camera"); }
    Camera* camera = nullptr;
};

TEST_F(ImageEffectTest, RadialBlurRunsTwoPassesOverAHalfSizeTexture) {
    Shader::Add(RadialBlur::kShaderName);
    // Odd sizes show the rounding: half of 1279 x 719 is 639.5 x 359.5, and 639 x 359 is expected,
    // so the fraction is dropped.
    Screen::SetResolution(1279, 719, false);
    auto* blur = camera->gameObject()->AddComponent<RadialBlur>();
    Frames(1);
    ASSERT_EQ(Graphics::blits().size(), 2u);
    const auto& intoHalf = Graphics::blits()[0];
    EXPECT_EQ(intoHalf.pass, 0);
    EXPECT_EQ(intoHalf.sourceWidth, 1279);
    EXPECT_EQ(intoHalf.destinationWidth, 639);
    EXPECT_EQ(intoHalf.destinationHeight, 359);
    EXPECT_EQ(intoHalf.destination->name(), "AM-CombinedTemp1");
    EXPECT_EQ(intoHalf.destination->filterMode(), FilterMode::Point);
    EXPECT_EQ(intoHalf.destination->depth(), 0);
    const auto& composite = Graphics::blits()[1];
    EXPECT_EQ(composite.pass, 1);
    EXPECT_EQ(composite.destination.Get(), nullptr);
    EXPECT_EQ(composite.textures.at("_BlurTex").Get(), intoHalf.destination.Get());
    EXPECT_EQ(composite.material.Get(), blur->m_blurMaterial.Get());
    EXPECT_EQ(Taken(), 0);
    EXPECT_TRUE(Logged(LogType::Error).empty());
}

TEST_F(ImageEffectTest, RadialBlurWithoutASupportedShaderStaysOff) {
    Shader::Add(RadialBlur::kShaderName)->SetisSupported(false);
    auto* blur = camera->gameObject()->AddComponent<RadialBlur>();
    EXPECT_FALSE(blur->enabled());
    EXPECT_TRUE(blur->bCreated);
    // Enabling runs the support check again, so the component switches itself off once more.
    // bCreated is set even when the check fails and so does not mean the effect is usable.
    blur->Setenabled(true);
    EXPECT_FALSE(blur->enabled());
    Frames(1);
    EXPECT_TRUE(Graphics::blits().empty());
}

TEST_F(ImageEffectTest, ColorCorrectionKeepsOnlyAMaterialThatPassesTheCheck) {
    auto* cc = camera->gameObject()->AddComponent<ColorCorrection>();
    auto good = MakeMaterial("Hidden/ColorCorrection");
    auto unsupported = MakeMaterial("Hidden/Unsupported");
    unsupported->shader()->SetisSupported(false);
    auto shaderless = MakeRef<Material>(static_cast<Shader*>(nullptr));
    shaderless->Setname("Bare");

    // The accepted material comes first, so the refusals after it also show that a bad one clears
    // what was set before instead of leaving it in use.
    const struct {
        Material* material;
        bool kept;
        std::string warning;
    } cases[] = {
        {good.Get(), true, ""},
        {unsupported.Get(), false,
         "Hidden/UnsupportedColor Correction shader not supported on this platform. Effect disabled."},
        {shaderless.Get(), false, "Error creating Color Correction Barematerial. Effect disabled."},
        {nullptr, false, "Error creating Color Correction material. Effect disabled."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        const size_t warningsBefore = Logged(LogType::Warning).size();
        cc->SetCCMaterial(c.material);
        EXPECT_EQ(cc->CCMaterial(), c.kept ? c.material : nullptr);
        const auto warnings = Logged(LogType::Warning);
        if (c.warning.empty()) {
            EXPECT_EQ(warnings.size(), warningsBefore);
        } else {
            // Without this a warning left by an earlier case could pass for this one; it also
            // keeps back() off an empty list.
            ASSERT_GT(warnings.size(), warningsBefore);
            EXPECT_EQ(warnings.back(), c.warning);
        }
    }
    // Without a material the image passes through unchanged.
    Frames(1);
    // The refused materials leave the component drawing: it still makes one blit, with no
    // material.
    ASSERT_EQ(Graphics::blits().size(), 1u);
    EXPECT_EQ(Graphics::blits()[0].material.Get(), nullptr);

    cc->SetCCMaterial(good.Get());
    EXPECT_EQ(good->hideFlags(), HideFlags::HideAndDontSave);
    Graphics::ClearLog();
    Frames(1);
    ASSERT_EQ(Graphics::blits().size(), 1u);
    EXPECT_EQ(Graphics::blits()[0].material.Get(), good.Get());
    EXPECT_EQ(Graphics::blits()[0].pass, 0);

    // Disabling forgets the material: the scripts set it again after re-enabling.
    cc->Setenabled(false);
    cc->Setenabled(true);
    EXPECT_EQ(cc->CCMaterial(), nullptr);
    EXPECT_EQ(Taken(), 0);
}

TEST_F(ImageEffectTest, ColorCorrectionWithoutImageEffectsDisablesItself) {
    // This has to be set before the component is added, as the support check runs at that moment
    // and no frame follows.
    SystemInfo::SetsupportsImageEffects(false);
    auto* cc = camera->gameObject()->AddComponent<ColorCorrection>();
    EXPECT_FALSE(cc->enabled());
    EXPECT_EQ(Logged(LogType::Error),
              (std::vector<std::string>{"The Color Correction effect is not supported on this platform."}));
}

TEST_F(ImageEffectTest, TwoEffectsChainThroughOneTemporaryAndLeaveNoneTaken) {
    Shader::Add(RadialBlur::kShaderName);
    camera->gameObject()->AddComponent<ColorCorrection>();
    camera->gameObject()->AddComponent<RadialBlur>();
    Frames(2);
    // Each frame makes three blits, one by the colour correction and two by the blur, so two
    // frames make six. Entries 0 to 2 are the first frame.
    ASSERT_EQ(Graphics::blits().size(), 6u);
    // The colour correction writes what the blur reads; the blur writes the screen.
    EXPECT_EQ(Graphics::blits()[0].destination.Get(), Graphics::blits()[1].source.Get());
    EXPECT_EQ(Graphics::blits()[2].destination.Get(), nullptr);
    EXPECT_EQ(Taken(), 0);
}

}  // namespace
}  // namespace RenderTests
