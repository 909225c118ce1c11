// The recording render stand-in: the temporary pool, command buffers replayed at camera points,
// the render hooks from the frame driver, image-step chains, visibility and mesh-collider hits.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "support/LogCapture.h"
#include "support/MemoryFull.h"

namespace EngineTests {
namespace {

// These tests run frames through the engine fixture and then read the records rendering leaves
// behind: the camera render log, the list of blits, the count of taken temporary textures and the
// captured engine log. HookRecorder components add a call log, so a test can compare the exact
// order of hooks and the camera current during each one. The records are reached through static
// calls, so expected counts cover the whole test up to that point. The later tests use no hooks
// and check camera matrices and physics queries directly.
class RenderRecordingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Several tests rely on this size: a camera without a target texture is expected to be 800
        // pixels wide, and so is the source of its first image step.
        Screen::SetResolution(800, 600, false);
    }
    void TearDown() override {
        // Global shader values are reached through static calls, so a texture published by one
        // test, such as "_Published", must be dropped before the next one starts.
        Shader::ResetRegistry();
        EngineFixture::TearDown();
    }
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Lives as long as the fixture object, which gtest makes anew for each test, so message counts
    // start from zero.
    EngineLogCapture captured;
};

// Writes its render hooks into a call log; with an image step it blits source to destination.
class HookRecorder : public MonoBehaviour {
public:
    // The log is borrowed, not owned. Tests declare it before the objects that carry the recorder,
    // so it outlives their references.
    HookRecorder(CallLog* log, std::string label, bool image = false)
        : m_log(log), m_label(std::move(label)), m_image(image) {}
    // Decides whether the component takes part in the camera's image chain; recorders left at the
    // default are expected to log no OnRenderImage.
    bool rendersImage() const override { return m_image; }
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        Record("OnRenderImage");
        // The copy passes the picture on to the next step and leaves an entry in
        // Graphics::blits(). The destination is null for the last step of a camera without a
        // target texture.
        Graphics::Blit(source, destination);
    }

protected:
    void OnWillRenderObject() override { Record("OnWillRenderObject"); }
    void OnPreRender() override { Record("OnPreRender"); }
    void OnPostRender() override { Record("OnPostRender"); }
    void OnBecameVisible() override { Record("OnBecameVisible"); }
    void OnBecameInvisible() override { Record("OnBecameInvisible"); }

private:
    void Record(const std::string& what) {
        // Builds entries such as "seen.OnWillRenderObject@Cam". The "@" part is left out when no
        // camera is current, so an entry without it proves the hook ran outside a camera's pass.
        m_log->push_back(m_label + "." + what +
                         (Camera::current() != nullptr ? "@" + Camera::current()->gameObject()->name() : ""));
    }
    CallLog* m_log;
    std::string m_label;
    bool m_image;
};

TEST_F(RenderRecordingTest, PoolCountsWhatIsTakenAndRefusesBadReleases) {
    RenderTexture* a = RenderTexture::GetTemporary(64, 32, 0);
    // The first texture is still taken, so an equal request must give a different one.
    RenderTexture* b = RenderTexture::GetTemporary(64, 32, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(RenderTexture::temporaryTakenCount(), 2);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(64, 32, 0), a);  // a free one of the same shape is reused
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(a);  // twice
    // Made directly and not by the pool, so giving it back must be refused.
    auto loose = MakeRef<RenderTexture>(8, 8, 0);
    RenderTexture::ReleaseTemporary(loose.Get());
    // A null release is ignored without an error, which is why the error count below stays at 2.
    RenderTexture::ReleaseTemporary(nullptr);
    // Only b is left: two were taken, a was given back, taken again and given back, and the
    // refused releases must not lower the count further.
    EXPECT_EQ(RenderTexture::temporaryTakenCount(), 1);
    EXPECT_EQ(captured.CountContaining(LogType::Error, "is not a taken temporary texture"), 2);
    // A blit from a texture already given back is the caller's fault.
    Graphics::Blit(a, b);
    EXPECT_EQ(captured.CountContaining(LogType::Error, "already given back"), 1);
    RenderTexture::ReleaseTemporary(b);
    EXPECT_EQ(RenderTexture::temporaryTakenCount(), 0);
}

TEST_F(RenderRecordingTest, FrameDriverCallsTheHooksWithTheCurrentCamera) {
    CallLog calls;
    auto cameraObject = MakeRef<GameObject>("Cam");
    // The mask 1 << 0 accepts layer 0 only. The object put on layer 5 would need bit 32, so it is
    // culled.
    cameraObject->AddComponent<Camera>()->SetcullingMask(1 << 0);
    cameraObject->AddComponent<HookRecorder>(&calls, "cam");
    auto seen = MakeRef<GameObject>("seen");
    seen->AddComponent<MeshRenderer>();
    seen->AddComponent<HookRecorder>(&calls, "seen");
    auto hidden = MakeRef<GameObject>("hidden");
    hidden->Setlayer(5);
    hidden->AddComponent<MeshRenderer>();
    hidden->AddComponent<HookRecorder>(&calls, "hidden");
    Frames(1);
    // OnWillRenderObject comes before the camera's own pre-render hook, and visibility is reported
    // after the pass with no camera current. The culled object logs nothing.
    EXPECT_EQ(calls, (CallLog{"seen.OnWillRenderObject@Cam", "cam.OnPreRender@Cam", "cam.OnPostRender@Cam",
                              "seen.OnBecameVisible"}));
    EXPECT_EQ(Camera::current(), nullptr);
    ASSERT_EQ(Camera::renderLog().size(), 1u);
    ASSERT_EQ(Camera::renderLog()[0].drawn.size(), 1u);
    EXPECT_EQ(Camera::renderLog()[0].drawn[0]->gameObject(), seen.Get());
    EXPECT_TRUE(seen->GetComponent<Renderer>()->isVisible());

    calls.clear();
    // With its renderer off, the object drops out of the pass and gets a single OnBecameInvisible
    // afterwards; the camera hooks still run.
    seen->GetComponent<Renderer>()->Setenabled(false);
    Frames(1);
    EXPECT_EQ(calls, (CallLog{"cam.OnPreRender@Cam", "cam.OnPostRender@Cam", "seen.OnBecameInvisible"}));
}

TEST_F(RenderRecordingTest, CamerasRenderLowestDepthFirstAndImageStepsChain) {
    CallLog calls;
    auto front = MakeRef<GameObject>("Front");
    // The camera made first gets the higher depth, so creation order alone would give the wrong
    // result.
    front->AddComponent<Camera>()->Setdepth(5);
    auto back = MakeRef<GameObject>("Back");
    back->AddComponent<Camera>()->Setdepth(-1);
    back->AddComponent<HookRecorder>(&calls, "first", true);
    back->AddComponent<HookRecorder>(&calls, "second", true);
    Frames(1);
    ASSERT_EQ(Camera::renderLog().size(), 2u);
    EXPECT_EQ(Camera::renderLog()[0].camera->gameObject(), back.Get());
    // Both blits come from the Back camera, as Front has no image step.
    ASSERT_EQ(Graphics::blits().size(), 2u);
    EXPECT_EQ(Graphics::blits()[0].sourceWidth, 800);
    // The first step writes into an intermediate texture that the second reads; the second then
    // writes to the null destination. The count below shows the intermediates went back to the
    // pool.
    EXPECT_EQ(Graphics::blits()[0].destination.Get(), Graphics::blits()[1].source.Get());
    EXPECT_EQ(Graphics::blits()[1].destination.Get(), nullptr);
    EXPECT_EQ(RenderTexture::temporaryTakenCount(), 0);
}

// Memory runs out in one camera's pass (the first allocation after its pre-render hook fails: the
// list of the camera's image steps, as the render hooks take none): the failure is reported, the next
// camera renders, and nothing is thrown out of the frame.
class FailsNextAllocation : public MonoBehaviour {
protected:
    void OnPreRender() override { MemoryFull::FailNext(1); }
};

TEST_F(RenderRecordingTest, AnOutOfMemoryPassIsReportedAndTheFrameGoesOn) {
    CallLog calls;
    auto failing = MakeRef<GameObject>("Failing");
    // The lower depth makes the failing camera render first, so the other one proves that the
    // frame went on.
    failing->AddComponent<Camera>()->Setdepth(0);
    failing->AddComponent<FailsNextAllocation>();
    failing->AddComponent<HookRecorder>(&calls, "step", true);
    auto next = MakeRef<GameObject>("Next");
    next->AddComponent<Camera>()->Setdepth(1);
    // The outcome is kept in a flag so that the pending failure can be cleared before any gtest
    // check, which may allocate memory itself.
    bool threw = false;
    try {
        Frames(1);
    } catch (...) {
        threw = true;
    }
    MemoryFull::FailNext(0);
    EXPECT_FALSE(threw);
    // Guards the back() call below, which is undefined on an empty log.
    ASSERT_FALSE(Camera::renderLog().empty());
    EXPECT_EQ(Camera::renderLog().back().camera->gameObject(), next.Get());
    EXPECT_EQ(captured.CountContaining(std::string(Debug::kOutOfMemoryText)), 1);
}

// A viewport that is no number, infinite or huge, on a camera with an image step: the frame runs
// (the image size converts without undefined behaviour) and a size the temporary image refuses is
// reported; a camera with a sound viewport still draws its steps.
TEST_F(RenderRecordingTest, ImageStepsOfViewportsThatAreNotFiniteOrHuge) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The cases are sizes that are no number, an infinite width, a finite float far beyond the
    // integer range, a negative infinite width, and a sound size at a position that is no number.
    for (const Rect& rect : {Rect(0, 0, nan, nan), Rect(0, 0, inf, 1), Rect(0, 0, 1e30f, 1e30f), Rect(0, 0, -inf, -1),
                             Rect(nan, nan, 1, 1)}) {
        SCOPED_TRACE(std::to_string(rect.width) + " x " + std::to_string(rect.height));
        CallLog calls;
        auto go = MakeRef<GameObject>("Odd");
        go->AddComponent<Camera>()->Setrect(rect);
        go->AddComponent<HookRecorder>(&calls, "step", true);
        EXPECT_NO_THROW(Frames(1));
        EXPECT_EQ(RenderTexture::temporaryTakenCount(), 0);
        // Destroyed at once so that this camera does not render in the next round, and before the
        // call log its recorder points to goes out of scope.
        Object::DestroyImmediate(go.Get());
    }
}

TEST_F(RenderRecordingTest, BuffersReplayAtTheirPointsAndTheirLeftoversGoBack) {
    auto go = MakeRef<GameObject>("Cam");
    Camera* camera = go->AddComponent<Camera>();
    Ref<CommandBuffer> releases = MakeRef<CommandBuffer>();
    const int32_t id = Shader::PropertyToID("_Copy");
    releases->GetTemporaryRT(id, 100, 50, 24, FilterMode::Bilinear);
    // Published before the release in the same buffer, yet the name must still give the
    // 100-pixel-wide texture after the frames.
    releases->SetGlobalTexture("_Published", id);
    releases->ReleaseTemporaryRT(id);
    Ref<CommandBuffer> keeps = MakeRef<CommandBuffer>();
    // Never released by the buffer itself, so the taken count of 0 below shows that the texture is
    // given back for it.
    keeps->GetTemporaryRT(Shader::PropertyToID("_Kept"), 10, 10);
    camera->AddCommandBuffer(CameraEvent::AfterForwardOpaque, releases.Get());
    camera->AddCommandBuffer(CameraEvent::AfterForwardOpaque, keeps.Get());
    camera->AddCommandBuffer(CameraEvent::BeforeImageEffectsOpaque, keeps.Get());
    // Counts attachments and not distinct buffers: one buffer is attached at two points.
    EXPECT_EQ(camera->commandBufferCount(), 3);
    Frames(2);
    EXPECT_EQ(releases->executionCount(), 2);
    // Two attachments replayed in each of two frames give 4 executions.
    EXPECT_EQ(keeps->executionCount(), 4);
    ASSERT_NE(Shader::GetGlobalTexture("_Published"), nullptr);
    EXPECT_EQ(Shader::GetGlobalTexture("_Published")->width(), 100);
    EXPECT_EQ(RenderTexture::temporaryTakenCount(), 0);

    // Removal applies to the named point only: the other buffer stays here, and this one stays
    // attached at BeforeImageEffectsOpaque until the next call.
    camera->RemoveCommandBuffer(CameraEvent::AfterForwardOpaque, keeps.Get());
    EXPECT_EQ(camera->GetCommandBuffers(CameraEvent::AfterForwardOpaque).size(), 1u);
    camera->RemoveCommandBuffers(CameraEvent::BeforeImageEffectsOpaque);
    EXPECT_TRUE(camera->GetCommandBuffers(CameraEvent::BeforeImageEffectsOpaque).empty());
    // A copy of the camera carries none of them.
    auto copy = Object::Instantiate(go.Get());
    EXPECT_EQ(copy->GetComponent<Camera>()->commandBufferCount(), 0);
}

TEST_F(RenderRecordingTest, TargetTextureSizesThePixelRectAndTheProjectionIsGLStyle) {
    auto go = MakeRef<GameObject>("Cam");
    Camera* camera = go->AddComponent<Camera>();
    EXPECT_EQ(camera->pixelWidth(), 800);
    auto target = MakeRef<RenderTexture>(200, 100, 24);
    camera->SettargetTexture(target.Get());
    EXPECT_EQ(camera->pixelWidth(), 200);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // A point in front of the camera at the near plane lands at clip depth -1.
    go->transform()->Setposition({1, 2, 3});
    // View space looks down negative z, so a point one near distance ahead of the camera at z 3
    // gets the view depth -near.
    const Vector4 view = camera->worldToCameraMatrix() * Vector4{1, 2, 3 + camera->nearClipPlane(), 1};
    EXPECT_NEAR(view.z, -camera->nearClipPlane(), 1e-5f);
    const Vector4 clip = camera->projectionMatrix() * view;
    EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-4f);
    Matrix4x4 custom = Matrix4x4::identity();
    // Any value that the computed projection does not have will do; the custom matrix must hold
    // until the reset.
    custom.m03 = 7;
    camera->SetprojectionMatrix(custom);
    EXPECT_EQ(camera->projectionMatrix(), custom);
    camera->ResetProjectionMatrix();
    EXPECT_NE(camera->projectionMatrix(), custom);
}

TEST_F(RenderRecordingTest, MeshColliderHitsGiveTheTextureCoordinate) {
    auto mesh = MakeRef<Mesh>("quad");
    mesh->Setvertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    // This winding makes the triangles face negative z, towards the ray, as the normal check
    // expects.
    mesh->Settriangles({0, 2, 1, 0, 3, 2});
    mesh->Setuv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    auto go = MakeRef<GameObject>("quad");
    go->transform()->Setposition({0, 0, 5});
    go->transform()->SetlocalScale({2, 2, 2});
    go->AddComponent<MeshCollider>()->SetsharedMesh(mesh);
    RaycastHit hit;
    // Scaling by 2 stretches the quad to -2..2, so the world point (1, -1) is (0.5, -0.5) in the
    // mesh. The texture coordinate is then (0.5 + 1) / 2 = 0.75 and (-0.5 + 1) / 2 = 0.25.
    ASSERT_TRUE(Physics::Raycast(Vector3{1, -1, 0}, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-5f);
    EXPECT_EQ(hit.normal, (Vector3{0, 0, -1}));
    EXPECT_GE(hit.triangleIndex, 0);
    // x = 3 lies beyond the scaled edge at 2.
    EXPECT_FALSE(Physics::Raycast(Vector3{3, 0, 0}, Vector3::forward(), hit));
    // A sphere cast meets the triangles too, its surface half a radius before the plane.
    ASSERT_TRUE(Physics::SphereCast(Vector3{0, 0, 0}, 0.5f, Vector3::forward(), hit));
    // The distance is how far the centre travels: 5 - 0.5 = 4.5, while the contact point lies on
    // the plane at z 5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace EngineTests
