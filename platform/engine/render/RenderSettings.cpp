#include "engine/render/RenderSettings.h"

#include <utility>

namespace VornicEngine {
namespace {

struct State {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientSky{0.212f, 0.227f, 0.259f, 1.0f};
    Color ambientEquator{0.114f, 0.125f, 0.133f, 1.0f};
    Color ambientGround{0.047f, 0.043f, 0.035f, 1.0f};
    float ambientIntensity = 1.0f;
    Rendering::SphericalHarmonicsL2 ambientProbe;
    float reflectionIntensity = 1.0f;
    int32_t reflectionBounces = 1;
    float haloStrength = 0.5f;
    float flareStrength = 1.0f;
    float flareFadeSpeed = 3.0f;
    Ref<Material> skybox;
    Ref<Light> sun;
    DefaultReflectionMode mode = DefaultReflectionMode::Skybox;
    int32_t reflectionResolution = 128;
    Ref<Cubemap> custom;
};

State& Current() {
    static State s_state;
    return s_state;
}

template <typename T>
Ref<T> AliveOrNull(const Ref<T>& obj) {
    return IsAlive(obj.Get()) ? obj : nullptr;
}

}  // namespace

bool RenderSettings::fog() { return Current().fog; }
void RenderSettings::Setfog(bool on) { Current().fog = on; }
FogMode RenderSettings::fogMode() { return Current().fogMode; }
void RenderSettings::SetfogMode(FogMode mode) { Current().fogMode = mode; }
Color RenderSettings::fogColor() { return Current().fogColor; }
void RenderSettings::SetfogColor(const Color& color) { Current().fogColor = color; }
float RenderSettings::fogDensity() { return Current().fogDensity; }
void RenderSettings::SetfogDensity(float density) { Current().fogDensity = density; }
float RenderSettings::fogStartDistance() { return Current().fogStart; }
void RenderSettings::SetfogStartDistance(float distance) { Current().fogStart = distance; }
float RenderSettings::fogEndDistance() { return Current().fogEnd; }
void RenderSettings::SetfogEndDistance(float distance) { Current().fogEnd = distance; }

AmbientMode RenderSettings::ambientMode() { return Current().ambientMode; }
void RenderSettings::SetambientMode(AmbientMode mode) { Current().ambientMode = mode; }
Color RenderSettings::ambientSkyColor() { return Current().ambientSky; }
void RenderSettings::SetambientSkyColor(const Color& color) { Current().ambientSky = color; }
Color RenderSettings::ambientEquatorColor() { return Current().ambientEquator; }
void RenderSettings::SetambientEquatorColor(const Color& color) { Current().ambientEquator = color; }
Color RenderSettings::ambientGroundColor() { return Current().ambientGround; }
void RenderSettings::SetambientGroundColor(const Color& color) { Current().ambientGround = color; }
Color RenderSettings::ambientLight() { return Current().ambientSky; }
void RenderSettings::SetambientLight(const Color& color) { Current().ambientSky = color; }
float RenderSettings::ambientIntensity() { return Current().ambientIntensity; }
void RenderSettings::SetambientIntensity(float intensity) { Current().ambientIntensity = intensity; }
Rendering::SphericalHarmonicsL2 RenderSettings::ambientProbe() { return Current().ambientProbe; }
void RenderSettings::SetambientProbe(const Rendering::SphericalHarmonicsL2& probe) { Current().ambientProbe = probe; }

float RenderSettings::reflectionIntensity() { return Current().reflectionIntensity; }
void RenderSettings::SetreflectionIntensity(float intensity) { Current().reflectionIntensity = intensity; }
int32_t RenderSettings::reflectionBounces() { return Current().reflectionBounces; }
void RenderSettings::SetreflectionBounces(int32_t bounces) { Current().reflectionBounces = bounces; }
float RenderSettings::haloStrength() { return Current().haloStrength; }
void RenderSettings::SethaloStrength(float strength) { Current().haloStrength = strength; }
float RenderSettings::flareStrength() { return Current().flareStrength; }
void RenderSettings::SetflareStrength(float strength) { Current().flareStrength = strength; }
float RenderSettings::flareFadeSpeed() { return Current().flareFadeSpeed; }
void RenderSettings::SetflareFadeSpeed(float speed) { Current().flareFadeSpeed = speed; }

Ref<Material> RenderSettings::skybox() { return AliveOrNull(Current().skybox); }
void RenderSettings::Setskybox(Ref<Material> material) { Current().skybox = std::move(material); }
Ref<Light> RenderSettings::sun() { return AliveOrNull(Current().sun); }
void RenderSettings::Setsun(Ref<Light> light) { Current().sun = std::move(light); }

DefaultReflectionMode RenderSettings::defaultReflectionMode() { return Current().mode; }
void RenderSettings::SetdefaultReflectionMode(DefaultReflectionMode mode) { Current().mode = mode; }
int32_t RenderSettings::defaultReflectionResolution() { return Current().reflectionResolution; }
void RenderSettings::SetdefaultReflectionResolution(int32_t resolution) { Current().reflectionResolution = resolution; }
Ref<Cubemap> RenderSettings::customReflection() { return Current().custom; }
void RenderSettings::SetcustomReflection(Ref<Cubemap> cubemap) { Current().custom = std::move(cubemap); }

}  // namespace VornicEngine
