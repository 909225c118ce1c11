// The clear-water command buffer: per-camera buffers, registration counting and the global switch.
#include <gtest/gtest.h>

#include "RenderScene.h"
#include "content/render/CommandBuffer_ClearWater.h"

namespace RenderTests {
namespace {

using Kind = CommandBuffer::Kind;
using Water = CommandBuffer_ClearWater;

// Two cameras share one scene with the water. The registrations, the camera list and the dirty
// flag are static members of the component, so a call on Water is not tied to one camera.
class ClearWaterTest : public RenderScene {
protected:
    ClearWaterTest() {
        Shader::Add(Water::underWaterShaderName);
        main = MakeCamera("Main Camera");
        second = MakeCamera("Second", 1);
        water = MakeRenderer("Water", MakeMaterial("Custom/Water"));
        auto* component = water->AddComponent<Water>();
        component->m_BlurShader = Ref<Shader>(Shader::Add("Hidden/Blur"));
    }
    static std::vector<Ref<CommandBuffer>> Buffers(Camera* camera) { return camera->GetCommandBuffers(Water::kEvent); }

    Camera* main = nullptr;
    Camera* second = nullptr;
    Ref<GameObject> water;
};

TEST_F(ClearWaterTest, EveryCameraThatDrawsTheWaterGetsTheNamedBuffer) {
    auto wader = MakeRenderer("Wader", MakeMaterial("Character/Body"));
    Water::RendererEnter(wader->GetComponent<Renderer>());
    Frames(2);
    for (Camera* camera : {main, second}) {
        ASSERT_EQ(Buffers(camera).size(), 1u);
        const CommandBuffer& b = *Buffers(camera)[0];
        EXPECT_EQ(b.name(), "Grab screen and blur");
        std::vector<Kind> kinds;
        for (const auto& c : b.commands()) kinds.push_back(c.kind);
        // The order matters: the wader is drawn to the camera's image before the blit, and the
        // texture is published last, after the copy exists.
        EXPECT_EQ(kinds, (std::vector<Kind>{Kind::GetTemporaryRT, Kind::SetRenderTarget, Kind::DrawRenderer, Kind::Blit,
                                            Kind::SetGlobalTexture}));
        EXPECT_EQ(b.commands()[0].width, 1920);
        EXPECT_EQ(b.commands()[0].depthBuffer, 0);
        EXPECT_EQ(b.commands()[1].destination, RenderTargetIdentifier(BuiltinRenderTextureType::CurrentActive));
        EXPECT_EQ(b.commands()[1].depth, RenderTargetIdentifier(BuiltinRenderTextureType::CameraTarget));
        EXPECT_EQ(b.commands()[2].material->shaderName(), Water::underWaterShaderName);
        EXPECT_EQ(b.commands()[2].pass, -1);
        EXPECT_EQ(b.commands()[4].nameID, Shader::PropertyToID("_GrabBlurTexture"));
    }
    EXPECT_EQ(Water::m_Cameras.size(), 2u);
    EXPECT_TRUE(Shader::GetGlobalTexture("_GrabBlurTexture") != nullptr);
    // The copy is a temporary of the camera's frame: nothing stays taken.
    EXPECT_EQ(Taken(), 0);
}

// The queue change belongs to the material, so the count must follow the renderers sharing it:
// with two entered, the first exit leaves one user and 2900 stays, the second leaves none and -1
// hands the queue back to the shader.
TEST_F(ClearWaterTest, SharedMaterialQueueStaysUntilEveryRendererHasLeft) {
    auto material = MakeMaterial("Character/Body");
    auto a = MakeRenderer("a", material);
    auto b = MakeRenderer("b", material);
    Water::RendererEnter(a->GetComponent<Renderer>());
    // Were this counted again, the single exit of a below would leave one count behind and the
    // queue would stay at 2900 after b has left.
    Water::RendererEnter(a->GetComponent<Renderer>());  // entering twice registers once
    Water::RendererEnter(b->GetComponent<Renderer>());
    EXPECT_EQ(Water::rendererToMats->size(), 2u);
    EXPECT_EQ(material->renderQueue(), 2900);
    Water::RendererExit(a->GetComponent<Renderer>());
    EXPECT_EQ(material->renderQueue(), 2900);
    Water::RendererExit(b->GetComponent<Renderer>());
    EXPECT_EQ(material->renderQueue(), -1);
    EXPECT_TRUE(Water::materialReferencedCounter->empty());
}

TEST_F(ClearWaterTest, RegistrationChangesRebuildTheBuffers) {
    Frames(1);
    // The reference keeps the old buffer alive, so a new one cannot reuse its address and the
    // pointer comparisons below are reliable. With no renderer registered yet, the buffer exists
    // all the same.
    const Ref<CommandBuffer> before = Buffers(main)[0];
    Frames(1);
    EXPECT_EQ(Buffers(main)[0].Get(), before.Get());  // nothing changed: kept

    // Before anything was ever registered, an exit is ignored.
    auto stranger = MakeRenderer("stranger", MakeMaterial("Character/Body"));
    Water::RendererExit(stranger->GetComponent<Renderer>());
    EXPECT_FALSE(Water::isDirty);
    auto wader = MakeRenderer("wader", MakeMaterial("Character/Body"));
    Water::RendererEnter(wader->GetComponent<Renderer>());
    Frames(1);
    ASSERT_EQ(Buffers(main).size(), 1u);
    EXPECT_NE(Buffers(main)[0].Get(), before.Get());
    // Once something was, an exit of a renderer that never entered still marks the buffers.
    Water::RendererExit(stranger->GetComponent<Renderer>());
    EXPECT_TRUE(Water::isDirty);
    const Ref<CommandBuffer> rebuilt = Buffers(main)[0];
    Frames(1);
    ASSERT_EQ(Buffers(main).size(), 1u);
    EXPECT_NE(Buffers(main)[0].Get(), rebuilt.Get());

    // A registered renderer that is destroyed is pruned at the next build.
    Object::DestroyImmediate(wader.Get());
    Water::isDirty = true;
    Frames(1);
    EXPECT_TRUE(Water::rendererToMats->empty());
}

TEST_F(ClearWaterTest, SwitchingOffRemovesOnlyTheseBuffersAndSwitchingOnShowsThemAgain) {
    auto wader = MakeRenderer("wader", MakeMaterial("Character/Body"));
    Water::RendererEnter(wader->GetComponent<Renderer>());
    Ref<CommandBuffer> foreign = MakeRef<CommandBuffer>();
    foreign->Setname("another effect");
    // The foreign buffer goes on first and holds index 0, which is why the water's own is looked
    // up at index 1 further down.
    main->AddCommandBuffer(Water::kEvent, foreign.Get());
    Frames(1);
    ASSERT_EQ(Buffers(main).size(), 2u);

    Water::SetfunctionEnabled(false);
    ASSERT_EQ(Buffers(main).size(), 1u);
    EXPECT_EQ(Buffers(main)[0].Get(), foreign.Get());
    EXPECT_TRUE(Buffers(second).empty());
    EXPECT_EQ(Water::rendererToMats->size(), 1u);  // the registrations are kept
    // The removal above took effect without a frame; this one shows that rendering does not put
    // the buffers back while the switch is off.
    Frames(1);
    EXPECT_EQ(Buffers(main).size(), 1u);

    Water::SetfunctionEnabled(true);
    Frames(1);
    ASSERT_EQ(Buffers(main).size(), 2u);
    EXPECT_EQ(Buffers(main)[1]->name(), "Grab screen and blur");
    EXPECT_EQ(Buffers(second).size(), 1u);
}

TEST_F(ClearWaterTest, DisablingTheWaterTakesItsBuffersOff) {
    // This frame gives disabling something to remove: the buffers on the cameras, the entries in
    // m_Cameras and the material.
    Frames(1);
    water->GetComponent<Water>()->Setenabled(false);
    EXPECT_TRUE(Buffers(main).empty());
    EXPECT_TRUE(Water::m_Cameras.empty());
    EXPECT_FALSE(water->GetComponent<Water>()->m_Material);
}

}  // namespace
}  // namespace RenderTests
