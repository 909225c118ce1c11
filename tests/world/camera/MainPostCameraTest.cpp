// The post-render pass over the engine's recorded renders: two extra renders of the second camera
// after the world camera's, with the world camera's settings, and none while its mask is 0.

#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shader.h"
#include "engine/core/Transform.h"
#include "world/camera/MainPostCamera.h"

using VornicEngine::Camera;
using VornicEngine::CameraClearFlags;
using VornicEngine::Vector3;

namespace {

// Checks what MainPostCamera adds to a render by reading the engine's static render log. The pass
// sits on the world camera's object and drives a second, disabled camera, so a single Render of
// the world camera should log its own entry followed by two of the second camera. The log and the
// shader registry outlive a test, so SetUp clears the first and TearDown resets the second.
class MainPostCameraTest : public EngineFixture {
protected:
    void SetUp() override {
        Camera::ClearRenderLog();
        auto world = MakeRef<VornicEngine::GameObject>("world camera");
        world->transform()->Setposition(Vector3(1, 2, 3));
        m_world = world->AddComponent<Camera>();
        // The field of view and position are not set on the post camera, so finding them there
        // shows that the pass copied them.
        m_world->SetcullingMask(0x0f);
        m_world->SetfieldOfView(42);
        m_world->SetuseOcclusionCulling(true);
        auto post = MakeRef<VornicEngine::GameObject>("post camera");
        m_post = post->AddComponent<Camera>();
        // Disabled, so that it renders only when the pass asks for it.
        m_post->Setenabled(false);
        m_pass = world->AddComponent<MainPostCamera>();
        m_pass->postCam = Ref<Camera>(m_post);
        m_pass->postShader = Ref<VornicEngine::Shader>(VornicEngine::Shader::Add("Hidden/Outline"));
        // The three masks share no bits, so the mask in a log entry tells which render it was.
        m_pass->CullMask = 0x100;
        m_pass->PostCullMask = 0x200;
        m_objects = {world, post};
    }
    void TearDown() override { VornicEngine::Shader::ResetRegistry(); }

    std::vector<Ref<VornicEngine::GameObject>> m_objects;
    Camera* m_world = nullptr;
    Camera* m_post = nullptr;
    MainPostCamera* m_pass = nullptr;
};

TEST_F(MainPostCameraTest, TwoRendersOfTheSecondCameraAfterTheWorldCamera) {
    m_world->Render();
    const auto& log = Camera::renderLog();
    // Fatal, because the lines below index entries 0 to 2.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].camera.Get(), m_world);
    EXPECT_EQ(log[1].camera.Get(), m_post);
    EXPECT_EQ(log[1].cullingMask, 0x100);
    EXPECT_EQ(log[1].replacementShader.Get(), m_pass->postShader.Get());
    EXPECT_EQ(log[1].replacementTag, "");
    // Clearing nothing keeps the image the world camera has just drawn.
    EXPECT_EQ(log[1].clearFlags, CameraClearFlags::Nothing);
    EXPECT_FALSE(log[1].useOcclusionCulling);
    EXPECT_EQ(log[1].position, Vector3(1, 2, 3)) << "placed like the world camera";
    EXPECT_EQ(log[2].cullingMask, 0x200);
    // The shader and the disabled occlusion culling of the first extra render must not carry over
    // into the second.
    EXPECT_EQ(log[2].replacementShader.Get(), nullptr);
    EXPECT_TRUE(log[2].useOcclusionCulling);
    EXPECT_FLOAT_EQ(m_post->fieldOfView(), 42.0f);
    EXPECT_FALSE(m_post->enabled()) << "disabled again";
}

TEST_F(MainPostCameraTest, NothingWhileTheWorldCameraMasksEverything) {
    m_world->SetcullingMask(0);
    m_world->Render();
    // The one entry is the world camera's own render, which is logged even with a mask of 0.
    EXPECT_EQ(Camera::renderLog().size(), 1u);
}

}  // namespace
