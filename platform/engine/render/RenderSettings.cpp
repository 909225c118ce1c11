/*
 * Keeps the scene's render settings in one process-wide record that static getters and setters
 * read and write. CurrentRenderState builds the record with its defaults on first use, and a value
 * then stays until a setter replaces it. Getters return copies, so altering a returned colour
 * changes nothing until it is passed back to a setter. Setters store what they are given without
 * range checks. There is no lock around the record.
 */
#include "engine/render/RenderSettings.h"

#include <utility>

namespace VornicEngine {
namespace {

// The initialisers are what the getters report before a setter is first called, so changing one
// also changes scenes that never set that value.
struct RenderState {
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

// A function static is built on the first call, so static initialisers in other source files can
// already use the settings. It returns a reference because the setters write through it; a copy
// would lose their changes.
RenderState& CurrentRenderState() {
    static RenderState s_state;
    return s_state;
}

// Turns a reference to a destroyed object into null on reading, so callers need only a null test.
// The stored Ref is not cleared; the test runs again at the next read.
template <typename T>
Ref<T> AliveOrNull(const Ref<T>& obj) {
    return IsAlive(obj.Get()) ? obj : nullptr;
}

}  // namespace

bool RenderSettings::fog() { return CurrentRenderState().fog; }
void RenderSettings::Setfog(bool on) { CurrentRenderState().fog = on; }
FogMode RenderSettings::fogMode() { return CurrentRenderState().fogMode; }
void RenderSettings::SetfogMode(FogMode mode) { CurrentRenderState().fogMode = mode; }
Color RenderSettings::fogColor() { return CurrentRenderState().fogColor; }
void RenderSettings::SetfogColor(const Color& color) { CurrentRenderState().fogColor = color; }
float RenderSettings::fogDensity() { return CurrentRenderState().fogDensity; }
void RenderSettings::SetfogDensity(float density) { CurrentRenderState().fogDensity = density; }
float RenderSettings::fogStartDistance() { return CurrentRenderState().fogStart; }
// Start and end are stored independently: a start of 400 with the end still at 300 keeps both
// numbers, so the two can be set in either order.
void RenderSettings::SetfogStartDistance(float distance) { CurrentRenderState().fogStart = distance; }
float RenderSettings::fogEndDistance() { return CurrentRenderState().fogEnd; }
void RenderSettings::SetfogEndDistance(float distance) { CurrentRenderState().fogEnd = distance; }

AmbientMode RenderSettings::ambientMode() { return CurrentRenderState().ambientMode; }
void RenderSettings::SetambientMode(AmbientMode mode) { CurrentRenderState().ambientMode = mode; }
Color RenderSettings::ambientSkyColor() { return CurrentRenderState().ambientSky; }
void RenderSettings::SetambientSkyColor(const Color& color) { CurrentRenderState().ambientSky = color; }
Color RenderSettings::ambientEquatorColor() { return CurrentRenderState().ambientEquator; }
void RenderSettings::SetambientEquatorColor(const Color& color) { CurrentRenderState().ambientEquator = color; }
Color RenderSettings::ambientGroundColor() { return CurrentRenderState().ambientGround; }
void RenderSettings::SetambientGroundColor(const Color& color) { CurrentRenderState().ambientGround = color; }
Color RenderSettings::ambientLight() { return CurrentRenderState().ambientSky; }
// Writes the ambientSky field: after SetambientLight(red), ambientSkyColor() returns red too, and
// a later SetambientSkyColor replaces the ambient light. The ambient mode is left as it was.
void RenderSettings::SetambientLight(const Color& color) { CurrentRenderState().ambientSky = color; }
float RenderSettings::ambientIntensity() { return CurrentRenderState().ambientIntensity; }
void RenderSettings::SetambientIntensity(float intensity) { CurrentRenderState().ambientIntensity = intensity; }
Rendering::SphericalHarmonicsL2 RenderSettings::ambientProbe() { return CurrentRenderState().ambientProbe; }
void RenderSettings::SetambientProbe(const Rendering::SphericalHarmonicsL2& probe) {
    CurrentRenderState().ambientProbe = probe;
}

float RenderSettings::reflectionIntensity() { return CurrentRenderState().reflectionIntensity; }
void RenderSettings::SetreflectionIntensity(float intensity) { CurrentRenderState().reflectionIntensity = intensity; }
int32_t RenderSettings::reflectionBounces() { return CurrentRenderState().reflectionBounces; }
void RenderSettings::SetreflectionBounces(int32_t bounces) { CurrentRenderState().reflectionBounces = bounces; }
float RenderSettings::haloStrength() { return CurrentRenderState().haloStrength; }
void RenderSettings::SethaloStrength(float strength) { CurrentRenderState().haloStrength = strength; }
float RenderSettings::flareStrength() { return CurrentRenderState().flareStrength; }
void RenderSettings::SetflareStrength(float strength) { CurrentRenderState().flareStrength = strength; }
float RenderSettings::flareFadeSpeed() { return CurrentRenderState().flareFadeSpeed; }
void RenderSettings::SetflareFadeSpeed(float speed) { CurrentRenderState().flareFadeSpeed = speed; }

Ref<Material> RenderSettings::skybox() { return AliveOrNull(CurrentRenderState().skybox); }
// The parameter is already the setter's own Ref, so moving it hands that reference over instead of
// counting another. Passing null clears the setting.
void RenderSettings::Setskybox(Ref<Material> material) { CurrentRenderState().skybox = std::move(material); }
Ref<Light> RenderSettings::sun() { return AliveOrNull(CurrentRenderState().sun); }
void RenderSettings::Setsun(Ref<Light> light) { CurrentRenderState().sun = std::move(light); }

DefaultReflectionMode RenderSettings::defaultReflectionMode() { return CurrentRenderState().mode; }
// Mode and custom cube map are separate: choosing Custom does not supply a cube map, and storing
// one does not switch the mode.
void RenderSettings::SetdefaultReflectionMode(DefaultReflectionMode mode) { CurrentRenderState().mode = mode; }
int32_t RenderSettings::defaultReflectionResolution() { return CurrentRenderState().reflectionResolution; }
void RenderSettings::SetdefaultReflectionResolution(int32_t resolution) {
    CurrentRenderState().reflectionResolution = resolution;
}
Ref<Cubemap> RenderSettings::customReflection() { return CurrentRenderState().custom; }
void RenderSettings::SetcustomReflection(Ref<Cubemap> cubemap) { CurrentRenderState().custom = std::move(cubemap); }

}  // namespace VornicEngine
