/*
 * Holds a camera's view settings and converts points between world space, the viewport (0..1
 * across the view) and screen pixels. The world conversions take the view's extent at a depth from
 * one half-height helper and the aspect ratio, while the pixel conversions go through the pixel
 * rectangle. Each camera enters a shared list when constructed and leaves it when destroyed, and
 * the lookups of live cameras filter that list in creation order.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Screen.h"
#include "engine/core/Transform.h"

SYSTEM_TYPE_CREATABLE(VornicEngine::Camera);

namespace VornicEngine {
namespace {

// Never destroyed: a camera that outlives the other statics (held by the scripts' object map until
// exit) still takes itself out of the list.
std::vector<Camera*>& Made() {
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

}  // namespace

Camera::Camera() { Made().push_back(this); }
// The members are copied by hand, so a new field must be added to this list or copies will get its
// default. The copy also has to list itself, since the list holds addresses.
Camera::Camera(const Camera& other)
    : Behaviour(other),
      m_orthographic(other.m_orthographic),
      m_orthographicSize(other.m_orthographicSize),
      m_fieldOfView(other.m_fieldOfView),
      m_near(other.m_near),
      m_far(other.m_far),
      m_rect(other.m_rect),
      m_cullingMask(other.m_cullingMask),
      m_depth(other.m_depth),
      m_targetDisplay(other.m_targetDisplay),
      m_eventMask(other.m_eventMask),
      m_transparencySortMode(other.m_transparencySortMode),
      m_targetTexture(other.m_targetTexture),
      m_clearFlags(other.m_clearFlags),
      m_backgroundColor(other.m_backgroundColor),
      m_depthTextureMode(other.m_depthTextureMode),
      m_renderingPath(other.m_renderingPath),
      m_worldToCamera(other.m_worldToCamera),
      m_projection(other.m_projection),
      m_useOcclusionCulling(other.m_useOcclusionCulling),
      m_more(other.m_more) {
    Made().push_back(this);
}
Camera::~Camera() { std::erase(Made(), this); }

// The stored rectangle is in fractions of the target texture, or of the screen without one: {0.5,
// 0, 0.5, 1} on 1920 x 1080 gives {960, 0, 960, 1080}.
Rect Camera::pixelRect() const {
    const RenderTexture* target = targetTexture();
    const float w = static_cast<float>(target != nullptr ? target->width() : Screen::width());
    const float h = static_cast<float>(target != nullptr ? target->height() : Screen::height());
    return {m_rect.x * w, m_rect.y * h, m_rect.width * w, m_rect.height * h};
}

// A ratio set explicitly wins over the rectangle's own; a rectangle of no height gives 1 rather
// than a division by zero.
float Camera::aspect() const {
    if (m_more.aspect) return *m_more.aspect;
    const Rect r = pixelRect();
    return r.height != 0.0f ? r.width / r.height : 1.0f;
}

void Camera::SetpixelRect(const Rect& pixels) {
    const RenderTexture* target = targetTexture();
    const float w = static_cast<float>(target != nullptr ? target->width() : Screen::width());
    const float h = static_cast<float>(target != nullptr ? target->height() : Screen::height());
    // Pixels cannot be turned into fractions of an empty target, so the old rectangle stays.
    if (w <= 0.0f || h <= 0.0f) return;
    m_rect = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

RenderingPath Camera::actualRenderingPath() const {
    return m_renderingPath == RenderingPath::UsePlayerSettings ? RenderingPath::Forward : m_renderingPath;
}

Matrix4x4 Camera::CalculateObliqueMatrix(const Vector4& clipPlane) const {
    Matrix4x4 p = projectionMatrix();
    // The clip-space corner on the side the plane faces, taken back to camera space. Scaling the
    // plane by 2 / dot keeps the far plane passing through this corner once the third row is
    // replaced and the near plane lies on `clipPlane`.
    const Vector4 q = p.inverse() * Vector4(Mathf::Sign(clipPlane.x), Mathf::Sign(clipPlane.y), 1.0f, 1.0f);
    const float dot = clipPlane.x * q.x + clipPlane.y * q.y + clipPlane.z * q.z + clipPlane.w * q.w;
    const float k = 2.0f / dot;
    p.m20 = clipPlane.x * k - p.m30;
    p.m21 = clipPlane.y * k - p.m31;
    p.m22 = clipPlane.z * k - p.m32;
    p.m23 = clipPlane.w * k - p.m33;
    return p;
}

bool Camera::RenderToCubemap(Cubemap* /*cubemap*/, int32_t /*faceMask*/) { return false; }

// An orthographic view is equally tall at every depth. In perspective the field of view is the
// full vertical angle in degrees, so 60 at distance 10 gives 10 * tan(30°), about 5.77.
float Camera::HalfHeightAt(float distance) const {
    if (m_orthographic) return m_orthographicSize;
    return distance * std::tan(m_fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* t = transform();
    // Only position and rotation are undone; the transform's scale plays no part. The resulting z
    // is the depth along the camera's forward axis, not the straight distance.
    const Vector3 local = t != nullptr ? Quaternion::Inverse(t->rotation()) * (world - t->position()) : world;
    const float halfH = HalfHeightAt(local.z);
    const float halfW = halfH * aspect();
    // With orthographic size 5, a local y of 2.5 gives (0.5 + 1) * 0.5 = 0.75. Where the view has
    // no extent, as at depth 0 in perspective, the centre is returned.
    const float vx = halfW != 0.0f ? (local.x / halfW + 1.0f) * 0.5f : 0.5f;
    const float vy = halfH != 0.0f ? (local.y / halfH + 1.0f) * 0.5f : 0.5f;
    return {vx, vy, local.z};
}

// Undoes WorldToViewportPoint, so `viewport.z` must carry the depth. In perspective a depth of 0
// collapses every point onto the camera's position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float halfH = HalfHeightAt(viewport.z);
    const float halfW = halfH * aspect();
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * halfW, (viewport.y * 2.0f - 1.0f) * halfH, viewport.z};
    const Transform* t = transform();
    return t != nullptr ? t->position() + t->rotation() * local : local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    return {r.width != 0.0f ? (screen.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

// Two depths under the same pixel give the direction, which serves perspective and orthographic
// views alike. The ray starts on the near plane, not at the camera.
Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, m_near});
    const Vector3 beyond = ScreenToWorldPoint({screen.x, screen.y, m_near + 1.0f});
    return Ray(nearPoint, beyond - nearPoint);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> live;
    for (Camera* c : Made()) {
        if (c->isActiveAndEnabled()) live.push_back(c);
    }
    return live;
}

// With several tagged cameras the one created first wins, and disabled ones are passed over.
Camera* Camera::main() {
    for (Camera* c : allCameras()) {
        if (c->gameObject() != nullptr && c->gameObject()->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

}  // namespace VornicEngine
