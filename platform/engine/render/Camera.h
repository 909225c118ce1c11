#pragma once
// VornicEngine::Camera: a view of the scene as data: projection (orthographic or perspective),
// clip planes, viewport rectangle, culling mask and depth, with the exact point conversions between
// world, viewport and screen space. It renders nothing: there is no image. The camera looks along
// its transform's forward (+z) axis; viewport points are (0..1, 0..1, distance along forward).
//
// `allCameras` lists the enabled cameras on active objects, in the order they were made.
//
// Rendering is recorded, not drawn (Render, RenderAll: see CameraRender.cpp). A camera render sets
// `current`, calls the render hooks of the behaviours involved (OnWillRenderObject on the objects
// whose renderers it sees, OnPreRender, OnPostRender and the image steps of its own object's
// behaviours), replays the command buffers attached at its points of the frame, and adds a record
// to `renderLog` (mask, target, placement, matrices, culling inversion, what it saw). A camera sees
// the enabled renderers on active objects whose layer is in its culling mask: there is no frustum
// culling. The Player renders every enabled camera after the late update, lowest depth first.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Ray.h"
#include "engine/math/Color.h"
#include "engine/render/CommandBuffer.h"
#include "engine/math/Matrix4x4.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace VornicEngine {

class Cubemap;

enum class TransparencySortMode : int32_t { Default = 0, Perspective = 1, Orthographic = 2, CustomAxis = 3 };
enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class DepthTextureMode : int32_t { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
enum class RenderingPath : int32_t {
    UsePlayerSettings = -1,
    VertexLit = 0,
    Forward = 1,
    DeferredLighting = 2,
    DeferredShading = 3,
};

class Camera : public Behaviour {
    SYSTEM_TYPE(Camera, Behaviour, "VornicEngine.Camera")
    COMPONENT_COPY(Camera)
public:
    Camera();
    // A copy has the original's settings and is a camera of its own in allCameras.
    Camera(const Camera& other);
    ~Camera() override;

    bool orthographic() const { return m_orthographic; }
    void Setorthographic(bool orthographic) { m_orthographic = orthographic; }
    // Half the view's height in world units.
    float orthographicSize() const { return m_orthographicSize; }
    void SetorthographicSize(float size) { m_orthographicSize = size; }
    // Vertical field of view in degrees.
    float fieldOfView() const { return m_fieldOfView; }
    void SetfieldOfView(float degrees) { m_fieldOfView = degrees; }
    float nearClipPlane() const { return m_near; }
    void SetnearClipPlane(float distance) { m_near = distance; }
    float farClipPlane() const { return m_far; }
    void SetfarClipPlane(float distance) { m_far = distance; }
    // The viewport as fractions of the screen.
    const Rect& rect() const { return m_rect; }
    void Setrect(const Rect& rect) { m_rect = rect; }
    // The viewport in pixels of the target texture, or of the current screen size without one.
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    // Width over height of the pixel viewport (1 for an empty one).
    float aspect() const;
    // A set aspect ratio replaces the one the viewport gives until ResetAspect.
    void Setaspect(float aspect) { m_more.aspect = aspect; }
    void ResetAspect() { m_more.aspect.reset(); }
    // Sets the normalised viewport from pixels of the current target (a zero-sized target leaves it).
    void SetpixelRect(const Rect& pixels);
    // The path drawn with: the requested one, the engine's forward path for "use player settings".
    RenderingPath actualRenderingPath() const;
    // Settings kept as data for the scripts: high dynamic range, per-layer cull distances (as given)
    // and their spherical form, the stereo convergence and separation. Stereo is never in use here.
    bool hdr() const { return m_more.hdr; }
    void Sethdr(bool on) { m_more.hdr = on; }
    const std::vector<float>& layerCullDistances() const { return m_more.layerCullDistances; }
    void SetlayerCullDistances(const std::vector<float>& distances) { m_more.layerCullDistances = distances; }
    bool layerCullSpherical() const { return m_more.layerCullSpherical; }
    void SetlayerCullSpherical(bool on) { m_more.layerCullSpherical = on; }
    float stereoConvergence() const { return m_more.stereoConvergence; }
    void SetstereoConvergence(float distance) { m_more.stereoConvergence = distance; }
    float stereoSeparation() const { return m_more.stereoSeparation; }
    void SetstereoSeparation(float separation) { m_more.stereoSeparation = separation; }
    bool stereoEnabled() const { return false; }
    // The stand-in does not track motion between frames: a camera's velocity reads zero.
    Vector3 velocity() const { return {}; }
    int32_t cullingMask() const { return m_cullingMask; }
    void SetcullingMask(int32_t mask) { m_cullingMask = mask; }
    float depth() const { return m_depth; }
    void Setdepth(float depth) { m_depth = depth; }

    // The texture the camera renders into (null: the screen).
    RenderTexture* targetTexture() const { return IsAlive(m_targetTexture) ? m_targetTexture.Get() : nullptr; }
    void SettargetTexture(RenderTexture* texture) { m_targetTexture = Ref<RenderTexture>(texture); }
    CameraClearFlags clearFlags() const { return m_clearFlags; }
    void SetclearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    const Color& backgroundColor() const { return m_backgroundColor; }
    void SetbackgroundColor(const Color& color) { m_backgroundColor = color; }
    DepthTextureMode depthTextureMode() const { return m_depthTextureMode; }
    void SetdepthTextureMode(DepthTextureMode mode) { m_depthTextureMode = mode; }
    RenderingPath renderingPath() const { return m_renderingPath; }
    void SetrenderingPath(RenderingPath path) { m_renderingPath = path; }

    // World to camera space (camera space looks down -z, as the engine's is): the transform's
    // inverse placement mirrored in z, unless a matrix was set.
    Matrix4x4 worldToCameraMatrix() const;
    void SetworldToCameraMatrix(const Matrix4x4& matrix) { m_worldToCamera = matrix; }
    void ResetWorldToCameraMatrix() { m_worldToCamera.reset(); }
    // Camera space to clip space (depth -1..1): the perspective or orthographic projection of the
    // settings, unless a matrix was set.
    Matrix4x4 projectionMatrix() const;
    void SetprojectionMatrix(const Matrix4x4& matrix) { m_projection = matrix; }
    void ResetProjectionMatrix() { m_projection.reset(); }
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    // The projection with its near plane replaced by `clipPlane` (camera space).
    Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;

    // Command buffers attached at a point of the frame, replayed in the order they were added.
    void AddCommandBuffer(CameraEvent evt, CommandBuffer* buffer);
    // Removes every attachment of `buffer` at that point.
    void RemoveCommandBuffer(CameraEvent evt, CommandBuffer* buffer);
    void RemoveCommandBuffers(CameraEvent evt);
    void RemoveAllCommandBuffers();
    std::vector<Ref<CommandBuffer>> GetCommandBuffers(CameraEvent evt) const;
    int32_t commandBufferCount() const;

    struct RenderRecord {
        Ref<Camera> camera;
        int32_t frame = 0;
        int32_t cullingMask = 0;
        bool invertCulling = false;
        Ref<RenderTexture> target;  // null: the screen
        CameraClearFlags clearFlags = CameraClearFlags::Skybox;
        Color backgroundColor;
        Vector3 position;
        Vector3 eulerAngles;
        Matrix4x4 worldToCameraMatrix;
        Matrix4x4 projectionMatrix;
        // The renderers the camera saw, in the order it saw them.
        std::vector<Ref<Renderer>> drawn;
        // RenderWithShader's replacement (null for a normal render) and its tag.
        Ref<Shader> replacementShader;
        std::string replacementTag;
        bool useOcclusionCulling = true;
    };

    // Renders this camera now (whether or not it is enabled, as the engine's Render does).
    void Render();
    // Renders once with every object drawn by `shader` in place of its own (recorded as such).
    void RenderWithShader(Shader* shader, const std::string& replacementTag);
    void ResetReplacementShader();
    // Headless, the stand-in draws no cube-map faces: it refuses (false) and records nothing.
    bool RenderToCubemap(Cubemap* cubemap, int32_t faceMask);
    bool useOcclusionCulling() const { return m_useOcclusionCulling; }
    void SetuseOcclusionCulling(bool on) { m_useOcclusionCulling = on; }
    // Takes every setting of `other` (projection, viewport, masks, target, clearing, paths and set
    // matrices) and its transform's placement; command buffers stay with their owners.
    void CopyFrom(const Camera& other);
    // The camera rendering at the moment, null outside a render.
    static Camera* current();
    // Renders every enabled camera on an active object, lowest depth first (equal depths in
    // creation order), then tells renderers that became visible or invisible.
    static void RenderAll();
    // The latest renders (128 to 256 of them), oldest first.
    static const std::vector<RenderRecord>& renderLog();
    // Renders of this camera in the log.
    int32_t renderCount() const;
    static void ClearRenderLog();

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const {
        return ViewportToScreenPoint(WorldToViewportPoint(world));
    }
    Vector3 ScreenToWorldPoint(const Vector3& screen) const {
        return ViewportToWorldPoint(ScreenToViewportPoint(screen));
    }
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // The ray from the near plane through a screen point (z ignored), along the view.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const { return ScreenPointToRay(ViewportToScreenPoint(viewport)); }

    // Input-side settings, kept as data: the display the camera renders to (0 is the first), the
    // layers the engine itself would send mouse messages for (the UI sets 0), and how transparent
    // objects are sorted.
    int32_t targetDisplay() const { return m_targetDisplay; }
    void SettargetDisplay(int32_t display) { m_targetDisplay = display; }
    int32_t eventMask() const { return m_eventMask; }
    void SeteventMask(int32_t mask) { m_eventMask = mask; }
    TransparencySortMode transparencySortMode() const { return m_transparencySortMode; }
    void SettransparencySortMode(TransparencySortMode mode) { m_transparencySortMode = mode; }

    // The enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();
    static int32_t allCamerasCount() { return static_cast<int32_t>(allCameras().size()); }
    // The first of allCameras tagged "MainCamera", or null.
    static Camera* main();

private:
    // Half extents of the view at distance 1 (perspective) or at any distance (orthographic).
    float HalfHeightAt(float distance) const;
    // The settings that only the scripts read, copied as one.
    struct MoreSettings {
        std::optional<float> aspect;
        bool hdr = false;
        std::vector<float> layerCullDistances = std::vector<float>(32, 0.0f);
        bool layerCullSpherical = false;
        float stereoConvergence = 10.0f;
        float stereoSeparation = 0.022f;
    };

    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    Rect m_rect{0.0f, 0.0f, 1.0f, 1.0f};
    int32_t m_cullingMask = -1;
    float m_depth = 0.0f;
    int32_t m_targetDisplay = 0;
    int32_t m_eventMask = -1;
    TransparencySortMode m_transparencySortMode = TransparencySortMode::Default;
    Ref<RenderTexture> m_targetTexture;
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    DepthTextureMode m_depthTextureMode = DepthTextureMode::None;
    RenderingPath m_renderingPath = RenderingPath::UsePlayerSettings;
    std::optional<Matrix4x4> m_worldToCamera;
    std::optional<Matrix4x4> m_projection;
    bool m_useOcclusionCulling = true;
    MoreSettings m_more;
    // The replacement shader of the render under way (RenderWithShader), or null.
    NotCopied<Ref<Shader>> m_replacementShader;
    NotCopied<std::string> m_replacementTag;
    // A copy carries no command buffers: they belong to whoever attached them.
    NotCopied<std::array<std::vector<Ref<CommandBuffer>>, kCameraEventCount>> m_buffers;
};

}  // namespace VornicEngine
