#pragma once
// VornicEngine::ReflectionProbe: a reflection probe as data: its box, capture settings, effect,
// refresh settings and the texture its baking produced (a cube map normally; null before baking).
// Nothing is captured or baked here: the textures are the game's assets. Rendering on demand only
// hands out a render id, finished at once; blending cube maps draws nothing and reports failure.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/math/Vector3.h"
#include "system/Ref.h"

namespace VornicEngine {

enum class ReflectionProbeClearFlags : int32_t { Skybox = 1, SolidColor = 2 };
enum class ReflectionProbeMode : int32_t { Baked = 0, Realtime = 1, Custom = 2 };
enum class ReflectionProbeRefreshMode : int32_t { OnAwake = 0, EveryFrame = 1, ViaScripting = 2 };
enum class ReflectionProbeTimeSlicingMode : int32_t { AllFacesAtOnce = 0, IndividualFaces = 1, NoTimeSlicing = 2 };

class ReflectionProbe final : public Behaviour {
    SYSTEM_TYPE(ReflectionProbe, Behaviour, "VornicEngine.ReflectionProbe")
    COMPONENT_COPY(ReflectionProbe)
public:
    bool hdr() const { return m_hdr; }
    void Sethdr(bool on) { m_hdr = on; }
    const Vector3& size() const { return m_size; }
    void Setsize(const Vector3& size) { m_size = size; }
    const Vector3& center() const { return m_center; }
    void Setcenter(const Vector3& center) { m_center = center; }
    float nearClipPlane() const { return m_near; }
    void SetnearClipPlane(float distance) { m_near = distance; }
    float farClipPlane() const { return m_far; }
    void SetfarClipPlane(float distance) { m_far = distance; }
    float shadowDistance() const { return m_shadowDistance; }
    void SetshadowDistance(float distance) { m_shadowDistance = distance; }
    int32_t resolution() const { return m_resolution; }
    void Setresolution(int32_t resolution) { m_resolution = resolution; }
    int32_t cullingMask() const { return m_cullingMask; }
    void SetcullingMask(int32_t mask) { m_cullingMask = mask; }
    ReflectionProbeClearFlags clearFlags() const { return m_clearFlags; }
    void SetclearFlags(ReflectionProbeClearFlags flags) { m_clearFlags = flags; }
    const Color& backgroundColor() const { return m_background; }
    void SetbackgroundColor(const Color& color) { m_background = color; }
    float intensity() const { return m_intensity; }
    void Setintensity(float intensity) { m_intensity = intensity; }
    float blendDistance() const { return m_blendDistance; }
    void SetblendDistance(float distance) { m_blendDistance = distance; }
    bool boxProjection() const { return m_boxProjection; }
    void SetboxProjection(bool on) { m_boxProjection = on; }
    // The box in the world: centred at the object's position plus the centre offset.
    Bounds bounds() const;
    ReflectionProbeMode mode() const { return m_mode; }
    void Setmode(ReflectionProbeMode mode) { m_mode = mode; }
    int32_t importance() const { return m_importance; }
    void Setimportance(int32_t importance) { m_importance = importance; }
    ReflectionProbeRefreshMode refreshMode() const { return m_refreshMode; }
    void SetrefreshMode(ReflectionProbeRefreshMode mode) { m_refreshMode = mode; }
    ReflectionProbeTimeSlicingMode timeSlicingMode() const { return m_timeSlicing; }
    void SettimeSlicingMode(ReflectionProbeTimeSlicingMode mode) { m_timeSlicing = mode; }

    Texture* bakedTexture() const { return IsAlive(m_bakedTexture) ? m_bakedTexture.Get() : nullptr; }
    void SetbakedTexture(Ref<Texture> texture) { m_bakedTexture = std::move(texture); }
    Texture* customBakedTexture() const { return IsAlive(m_customTexture) ? m_customTexture.Get() : nullptr; }
    void SetcustomBakedTexture(Ref<Texture> texture) { m_customTexture = std::move(texture); }
    // The custom texture under Custom, the baked one otherwise.
    Texture* texture() const { return m_mode == ReflectionProbeMode::Custom ? customBakedTexture() : bakedTexture(); }

    static int32_t minBakedCubemapResolution() { return 16; }
    static int32_t maxBakedCubemapResolution() { return 2048; }

    // A new render id (from 1) whatever the target; the rendering is finished at once.
    int32_t RenderProbe(RenderTexture* target);
    int32_t RenderProbe() { return RenderProbe(nullptr); }
    // True for an id this probe handed out.
    bool IsFinishedRendering(int32_t renderId) const { return renderId > 0 && renderId <= m_lastRenderId; }
    // The headless stand-in blends nothing: false.
    static bool BlendCubemap(Texture* src, Texture* dst, float blend, RenderTexture* target);

private:
    bool m_hdr = true;
    Vector3 m_size{10.0f, 10.0f, 10.0f};
    Vector3 m_center;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    float m_shadowDistance = 100.0f;
    int32_t m_resolution = 128;
    int32_t m_cullingMask = -1;
    ReflectionProbeClearFlags m_clearFlags = ReflectionProbeClearFlags::Skybox;
    Color m_background{0.192f, 0.302f, 0.475f, 0.0f};
    float m_intensity = 1.0f;
    float m_blendDistance = 1.0f;
    bool m_boxProjection = false;
    ReflectionProbeMode m_mode = ReflectionProbeMode::Baked;
    int32_t m_importance = 1;
    ReflectionProbeRefreshMode m_refreshMode = ReflectionProbeRefreshMode::OnAwake;
    ReflectionProbeTimeSlicingMode m_timeSlicing = ReflectionProbeTimeSlicingMode::AllFacesAtOnce;
    Ref<Texture> m_bakedTexture;
    Ref<Texture> m_customTexture;
    int32_t m_lastRenderId = 0;
};

}  // namespace VornicEngine
