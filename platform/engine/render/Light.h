#pragma once
// VornicEngine::Light: a light on its object, as data: kind, colour, intensities, shadow settings,
// range, spot angle, cookie, flare, render mode, baking index and culling mask, switched on and off
// through the behaviour's enabled flag, and the command buffers attached at its light events.
// Nothing is lit on this machine; the transform gives the direction (a directional light shines
// along its forward axis). Every light stays listed (GetLights) while it exists.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Flare.h"
#include "engine/render/Texture.h"
#include "system/Ref.h"

namespace VornicEngine {

enum class LightType : int32_t { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows : int32_t { None = 0, Hard = 1, Soft = 2 };
enum class LightShadowResolution : int32_t { FromQualitySettings = -1, Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class LightRenderMode : int32_t { Auto = 0, ForcePixel = 1, ForceVertex = 2 };
enum class LightEvent : int32_t {
    BeforeShadowMap = 0,
    AfterShadowMap = 1,
    BeforeScreenspaceMask = 2,
    AfterScreenspaceMask = 3,
    BeforeShadowMapPass = 4,
    AfterShadowMapPass = 5,
};

class Light : public Behaviour {
    SYSTEM_TYPE(Light, Behaviour, "VornicEngine.Light")
    COMPONENT_COPY(Light)
public:
    Light();
    // A copy has the original's settings and command buffers and is listed as a light of its own.
    Light(const Light& other);
    ~Light() override;

    LightType type() const { return m_s.type; }
    void Settype(LightType type) { m_s.type = type; }
    const Color& color() const { return m_s.color; }
    void Setcolor(const Color& color) { m_s.color = color; }
    float intensity() const { return m_s.intensity; }
    void Setintensity(float intensity) { m_s.intensity = intensity; }
    float bounceIntensity() const { return m_s.bounceIntensity; }
    void SetbounceIntensity(float intensity) { m_s.bounceIntensity = intensity; }
    LightShadows shadows() const { return m_s.shadows; }
    void Setshadows(LightShadows shadows) { m_s.shadows = shadows; }
    float shadowStrength() const { return m_s.shadowStrength; }
    void SetshadowStrength(float strength) { m_s.shadowStrength = strength; }
    LightShadowResolution shadowResolution() const { return m_s.shadowResolution; }
    void SetshadowResolution(LightShadowResolution resolution) { m_s.shadowResolution = resolution; }
    int32_t shadowCustomResolution() const { return m_s.shadowCustomResolution; }
    void SetshadowCustomResolution(int32_t resolution) { m_s.shadowCustomResolution = resolution; }
    float shadowBias() const { return m_s.shadowBias; }
    void SetshadowBias(float bias) { m_s.shadowBias = bias; }
    float shadowNormalBias() const { return m_s.shadowNormalBias; }
    void SetshadowNormalBias(float bias) { m_s.shadowNormalBias = bias; }
    float shadowNearPlane() const { return m_s.shadowNearPlane; }
    void SetshadowNearPlane(float distance) { m_s.shadowNearPlane = distance; }
    float shadowSoftness() const { return m_s.shadowSoftness; }
    void SetshadowSoftness(float softness) { m_s.shadowSoftness = softness; }
    float shadowSoftnessFade() const { return m_s.shadowSoftnessFade; }
    void SetshadowSoftnessFade(float fade) { m_s.shadowSoftnessFade = fade; }
    float range() const { return m_s.range; }
    void Setrange(float range) { m_s.range = range; }
    float spotAngle() const { return m_s.spotAngle; }
    void SetspotAngle(float degrees) { m_s.spotAngle = degrees; }
    float cookieSize() const { return m_s.cookieSize; }
    void SetcookieSize(float size) { m_s.cookieSize = size; }
    // Null when none or destroyed.
    Texture* cookie() const { return IsAlive(m_s.cookie) ? m_s.cookie.Get() : nullptr; }
    void Setcookie(Ref<Texture> cookie) { m_s.cookie = std::move(cookie); }
    Flare* flare() const { return IsAlive(m_s.flare) ? m_s.flare.Get() : nullptr; }
    void Setflare(Ref<Flare> flare) { m_s.flare = std::move(flare); }
    LightRenderMode renderMode() const { return m_s.renderMode; }
    void SetrenderMode(LightRenderMode mode) { m_s.renderMode = mode; }
    int32_t bakedIndex() const { return m_s.bakedIndex; }
    void SetbakedIndex(int32_t index) { m_s.bakedIndex = index; }
    // The baked flag of the light's baking output (nothing is baked here: false).
    bool isBaked() const { return false; }
    int32_t cullingMask() const { return m_s.cullingMask; }
    void SetcullingMask(int32_t mask) { m_s.cullingMask = mask; }

    // One value for the whole engine: 4 until set.
    static int32_t pixelLightCount();
    static void SetpixelLightCount(int32_t count);

    int32_t commandBufferCount() const;
    // Throws ArgumentNullException for a null buffer.
    void AddCommandBuffer(LightEvent event, CommandBuffer* buffer);
    // The first attachment of the buffer at the event; a null one is refused as in Add.
    void RemoveCommandBuffer(LightEvent event, CommandBuffer* buffer);
    void RemoveCommandBuffers(LightEvent event);
    void RemoveAllCommandBuffers();
    std::vector<Ref<CommandBuffer>> GetCommandBuffers(LightEvent event) const;

    // The lights of the kind whose objects are on the layer, in the order they were made.
    static std::vector<Light*> GetLights(LightType type, int32_t layer);

private:
    struct Settings {
        LightType type = LightType::Point;
        Color color = Color::white();
        float intensity = 1.0f;
        float bounceIntensity = 1.0f;
        LightShadows shadows = LightShadows::None;
        float shadowStrength = 1.0f;
        LightShadowResolution shadowResolution = LightShadowResolution::FromQualitySettings;
        int32_t shadowCustomResolution = -1;
        float shadowBias = 0.05f;
        float shadowNormalBias = 0.4f;
        float shadowNearPlane = 0.2f;
        float shadowSoftness = 4.0f;
        float shadowSoftnessFade = 1.0f;
        float range = 10.0f;
        float spotAngle = 30.0f;
        float cookieSize = 10.0f;
        Ref<Texture> cookie;
        Ref<Flare> flare;
        LightRenderMode renderMode = LightRenderMode::Auto;
        int32_t bakedIndex = 0;
        int32_t cullingMask = -1;
    };
    Settings m_s;
    std::map<LightEvent, std::vector<Ref<CommandBuffer>>> m_buffers;
};

}  // namespace VornicEngine
