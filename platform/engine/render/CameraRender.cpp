// The recorded rendering of Camera: matrices, command buffers, the render of one camera and the
// frame's render of all of them (called by the Player after the late update).
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/RunGuarded.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace VornicEngine {
namespace {

Camera* s_current = nullptr;

// The log keeps the latest renders only (a few seconds of frames), so a long run does not grow it
// without end; its records hold what the cameras saw, so a longer log held that much more memory.
constexpr size_t kLogLimit = 256;

std::vector<Camera::RenderRecord>& Log() {
    static std::vector<Camera::RenderRecord> log;
    return log;
}

void Append(Camera::RenderRecord record) {
    std::vector<Camera::RenderRecord>& log = Log();
    if (log.size() >= kLogLimit) log.erase(log.begin(), log.begin() + kLogLimit / 2);
    log.push_back(std::move(record));
}

// Calls `hook` on every active and enabled behaviour of `go`. The list is taken first: a hook may
// add or remove components. An object without such a behaviour costs a look at its components, and
// the list of a few components is held on the stack: a frame's hooks take no memory.
template <typename Hook>
void CallHooks(GameObject* go, Hook hook) {
    if (go == nullptr) return;
    const std::span<const Ref<Component>> live = go->components();
    const auto called = [](const Ref<Component>& c) {
        auto* behaviour = dynamic_cast<MonoBehaviour*>(c.Get());
        return behaviour != nullptr && IsAlive(c) && behaviour->isActiveAndEnabled();
    };
    if (std::none_of(live.begin(), live.end(), called)) return;
    constexpr size_t kHeldInPlace = 8;
    std::array<Ref<Component>, kHeldInPlace> inPlace;
    std::vector<Ref<Component>> spilled;
    std::span<const Ref<Component>> components;
    if (live.size() <= kHeldInPlace) {
        std::copy(live.begin(), live.end(), inPlace.begin());
        components = std::span<const Ref<Component>>(inPlace.data(), live.size());
    } else {
        spilled.assign(live.begin(), live.end());
        components = spilled;
    }
    for (const Ref<Component>& c : components) {
        auto* behaviour = dynamic_cast<MonoBehaviour*>(c.Get());
        if (behaviour == nullptr || !IsAlive(c) || !behaviour->isActiveAndEnabled()) continue;
        RunGuarded([&] { hook(*behaviour); });
    }
}

}  // namespace

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (m_worldToCamera) return *m_worldToCamera;
    const Transform* t = transform();
    const Matrix4x4 placement =
        t != nullptr ? Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()) : Matrix4x4::identity();
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * placement.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (m_projection) return *m_projection;
    Matrix4x4 p;
    const float depth = m_far - m_near;
    if (m_orthographic) {
        p(0, 0) = 1.0f / (m_orthographicSize * aspect());
        p(1, 1) = 1.0f / m_orthographicSize;
        p(2, 2) = -2.0f / depth;
        p(2, 3) = -(m_far + m_near) / depth;
        p(3, 3) = 1.0f;
        return p;
    }
    const float f = 1.0f / std::tan(m_fieldOfView * 0.5f * Mathf::Deg2Rad);
    p(0, 0) = f / aspect();
    p(1, 1) = f;
    p(2, 2) = -(m_far + m_near) / depth;
    p(2, 3) = -2.0f * m_far * m_near / depth;
    p(3, 2) = -1.0f;
    return p;
}

void Camera::AddCommandBuffer(CameraEvent evt, CommandBuffer* buffer) {
    if (buffer == nullptr) return;
    m_buffers.get()[static_cast<size_t>(evt)].push_back(Ref<CommandBuffer>(buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent evt, CommandBuffer* buffer) {
    std::erase_if(m_buffers.get()[static_cast<size_t>(evt)],
                  [buffer](const Ref<CommandBuffer>& b) { return b.Get() == buffer; });
}

void Camera::RemoveCommandBuffers(CameraEvent evt) { m_buffers.get()[static_cast<size_t>(evt)].clear(); }

void Camera::RemoveAllCommandBuffers() {
    for (auto& list : m_buffers.get()) list.clear();
}

std::vector<Ref<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent evt) const {
    return m_buffers.get()[static_cast<size_t>(evt)];
}

int32_t Camera::commandBufferCount() const {
    size_t n = 0;
    for (const auto& list : m_buffers.get()) n += list.size();
    return static_cast<int32_t>(n);
}

Camera* Camera::current() { return s_current; }

void Camera::RenderWithShader(Shader* shader, const std::string& replacementTag) {
    m_replacementShader = Ref<Shader>(shader);
    m_replacementTag = replacementTag;
    struct Restore {
        Camera& camera;
        ~Restore() {
            camera.m_replacementShader = Ref<Shader>();
            camera.m_replacementTag = std::string();
        }
    } restore{*this};
    Render();
}

void Camera::ResetReplacementShader() {
    m_replacementShader = Ref<Shader>();
    m_replacementTag = std::string();
}

void Camera::CopyFrom(const Camera& other) {
    m_orthographic = other.m_orthographic;
    m_orthographicSize = other.m_orthographicSize;
    m_fieldOfView = other.m_fieldOfView;
    m_near = other.m_near;
    m_far = other.m_far;
    m_rect = other.m_rect;
    m_cullingMask = other.m_cullingMask;
    m_depth = other.m_depth;
    m_targetTexture = other.m_targetTexture;
    m_clearFlags = other.m_clearFlags;
    m_backgroundColor = other.m_backgroundColor;
    m_depthTextureMode = other.m_depthTextureMode;
    m_renderingPath = other.m_renderingPath;
    m_worldToCamera = other.m_worldToCamera;
    m_projection = other.m_projection;
    m_useOcclusionCulling = other.m_useOcclusionCulling;
    m_targetDisplay = other.m_targetDisplay;
    m_eventMask = other.m_eventMask;
    m_transparencySortMode = other.m_transparencySortMode;
    m_more = other.m_more;
    Transform* mine = transform();
    const Transform* theirs = other.transform();
    if (mine != nullptr && theirs != nullptr && mine != theirs) {
        mine->Setposition(theirs->position());
        mine->Setrotation(theirs->rotation());
    }
}

void Camera::Render() {
    Camera* const previous = s_current;
    s_current = this;
    struct Restore {
        Camera* previous;
        ~Restore() { s_current = previous; }
    } restore{previous};
    Ref<Camera> self(this);

    std::vector<Ref<Renderer>> seen;
    for (Renderer* r : Renderer::allRenderers()) {
        const GameObject* go = r->gameObject();
        if (!IsAlive(r) || !r->enabled() || go == nullptr || !go->activeInHierarchy()) continue;
        if ((m_cullingMask & (1 << (go->layer() & 31))) == 0) continue;
        seen.emplace_back(r);
    }
    for (const Ref<Renderer>& r : seen) {
        if (!IsAlive(r)) continue;
        r->m_seenThisFrame = true;
        CallHooks(r->gameObject(), [](MonoBehaviour& b) { b.OnWillRenderObject(); });
    }
    CallHooks(gameObject(), [](MonoBehaviour& b) { b.OnPreRender(); });

    std::vector<Ref<CommandBuffer>> replayed;
    for (size_t evt = 0; evt < static_cast<size_t>(kCameraEventCount); ++evt) {
        const std::vector<Ref<CommandBuffer>>& buffers = m_buffers.get()[evt];
        replayed.insert(replayed.end(), buffers.begin(), buffers.end());
    }
    for (const Ref<CommandBuffer>& b : replayed) b->Execute();

    RenderRecord record;
    record.camera = self;
    record.frame = Time::frameCount();
    record.cullingMask = m_cullingMask;
    record.invertCulling = GL::invertCulling();
    record.target = Ref<RenderTexture>(targetTexture());
    record.clearFlags = m_clearFlags;
    record.backgroundColor = m_backgroundColor;
    if (const Transform* t = transform()) {
        record.position = t->position();
        record.eulerAngles = t->eulerAngles();
    }
    record.worldToCameraMatrix = worldToCameraMatrix();
    record.projectionMatrix = projectionMatrix();
    record.drawn = std::move(seen);
    record.replacementShader = m_replacementShader;
    record.replacementTag = m_replacementTag;
    record.useOcclusionCulling = m_useOcclusionCulling;
    Append(std::move(record));
    for (const Ref<CommandBuffer>& b : replayed) b->ReleaseLeftovers();

    CallHooks(gameObject(), [](MonoBehaviour& b) { b.OnPostRender(); });

    // The image steps, in component order: the first reads the camera's image, each writes the
    // next one's source, the last writes the camera's target.
    std::vector<Ref<MonoBehaviour>> effects;
    if (GameObject* go = gameObject()) {
        for (const Ref<Component>& c : go->components()) {
            auto* b = dynamic_cast<MonoBehaviour*>(c.Get());
            if (b != nullptr && b->rendersImage() && b->isActiveAndEnabled()) effects.emplace_back(b);
        }
    }
    if (effects.empty()) return;
    // Truncated with saturation: a viewport a script set to no number or a huge size converts without
    // undefined behaviour, and the temporary image refuses the size.
    const int32_t w = Mathf::ToIntSaturated(std::trunc(pixelWidth()));
    const int32_t h = Mathf::ToIntSaturated(std::trunc(pixelHeight()));
    // A temporary image goes back to the pool however the pass ends: one that fails part-way (memory
    // running out as the next image is taken or named) leaves none taken.
    struct Taken {
        RenderTexture* texture = nullptr;
        ~Taken() {
            if (texture != nullptr) RenderTexture::ReleaseTemporary(texture);
        }
    };
    Taken source{RenderTexture::GetTemporary(w, h, 24)};
    source.texture->Setname("CameraImage");
    for (size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        Taken next;
        if (!last) {
            next.texture = RenderTexture::GetTemporary(w, h, 24);
            next.texture->Setname("CameraImage");
        }
        RenderTexture* destination = last ? targetTexture() : next.texture;
        MonoBehaviour& effect = *effects[i];
        RenderTexture* from = source.texture;
        RunGuarded([&] { effect.OnRenderImage(from, destination); });
        RenderTexture::ReleaseTemporary(source.texture);
        source.texture = next.texture;
        next.texture = nullptr;
    }
}

void Camera::RenderAll() {
    std::vector<Camera*> cameras = allCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    std::vector<Ref<Camera>> held(cameras.begin(), cameras.end());
    // A camera whose pass fails (memory running out in it) is reported and the others still render:
    // nothing is thrown out of the frame.
    for (const Ref<Camera>& c : held) {
        if (IsAlive(c) && c->isActiveAndEnabled()) RunGuarded([&] { c->Render(); });
    }
    // Only the renderers whose seen state changed are held and told; a frame without changes
    // takes no memory here.
    std::vector<Ref<Renderer>> changed;
    for (Renderer* r : Renderer::allRenderers()) {
        const bool seen = r->m_seenThisFrame;
        r->m_seenThisFrame = false;
        if (seen == r->m_visible.get() || !IsAlive(r)) continue;
        r->m_visible = seen;
        changed.emplace_back(r);
    }
    for (const Ref<Renderer>& r : changed) {
        if (!IsAlive(r)) continue;
        if (r->m_visible.get()) {
            CallHooks(r->gameObject(), [](MonoBehaviour& b) { b.OnBecameVisible(); });
        } else {
            CallHooks(r->gameObject(), [](MonoBehaviour& b) { b.OnBecameInvisible(); });
        }
    }
}

const std::vector<Camera::RenderRecord>& Camera::renderLog() { return Log(); }

int32_t Camera::renderCount() const {
    return static_cast<int32_t>(
        std::count_if(Log().begin(), Log().end(), [this](const RenderRecord& r) { return r.camera.Get() == this; }));
}

void Camera::ClearRenderLog() { Log().clear(); }

}  // namespace VornicEngine
