#pragma once
// VornicEngine::Camera: a view of the scene as data: projection (orthographic or perspective),
// clip planes, viewport rectangle, culling mask and depth, with the exact point conversions between
// world, viewport and screen space. It renders nothing: there is no image. The camera looks along
// its transform's forward (+z) axis; viewport points are (0..1, 0..1, distance along forward).
//
// `allCameras` lists the enabled cameras on active objects, in the order they were made.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ray.h"
#include "engine/Rect.h"
#include "engine/Vector3.h"

namespace VornicEngine {

enum class TransparencySortMode : int32_t { Default = 0, Perspective = 1, Orthographic = 2, CustomAxis = 3 };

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
    // The viewport in pixels of the current screen size.
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    // Width over height of the pixel viewport (1 for an empty one).
    float aspect() const;
    int32_t cullingMask() const { return m_cullingMask; }
    void SetcullingMask(int32_t mask) { m_cullingMask = mask; }
    float depth() const { return m_depth; }
    void Setdepth(float depth) { m_depth = depth; }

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
};

}  // namespace VornicEngine
