#pragma once
// VornicEngine::RenderSettings: the scene's render settings, as state: fog, ambient lighting (its
// source, colours, intensity and probe), reflections (intensity, bounces, the default source and
// its resolution, a custom cube map), halo and flare strengths, the sky-box material and the sun.
// Nothing is rendered from them here. Main thread only.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/math/SphericalHarmonicsL2.h"
#include "system/Ref.h"

namespace VornicEngine {

enum class DefaultReflectionMode : int32_t { Skybox = 0, Custom = 1 };
enum class FogMode : int32_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode : int32_t { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

class RenderSettings {
public:
    static bool fog();
    static void Setfog(bool on);
    // ExponentialSquared until set.
    static FogMode fogMode();
    static void SetfogMode(FogMode mode);
    static Color fogColor();
    static void SetfogColor(const Color& color);
    static float fogDensity();
    static void SetfogDensity(float density);
    static float fogStartDistance();
    static void SetfogStartDistance(float distance);
    static float fogEndDistance();
    static void SetfogEndDistance(float distance);

    // Skybox until set.
    static AmbientMode ambientMode();
    static void SetambientMode(AmbientMode mode);
    static Color ambientSkyColor();
    static void SetambientSkyColor(const Color& color);
    static Color ambientEquatorColor();
    static void SetambientEquatorColor(const Color& color);
    static Color ambientGroundColor();
    static void SetambientGroundColor(const Color& color);
    // The flat ambient colour: the sky colour under another name, as in the engine.
    static Color ambientLight();
    static void SetambientLight(const Color& color);
    static float ambientIntensity();
    static void SetambientIntensity(float intensity);
    // A copy: changing it changes the settings only when it is set back.
    static Rendering::SphericalHarmonicsL2 ambientProbe();
    static void SetambientProbe(const Rendering::SphericalHarmonicsL2& probe);

    static float reflectionIntensity();
    static void SetreflectionIntensity(float intensity);
    static int32_t reflectionBounces();
    static void SetreflectionBounces(int32_t bounces);
    static float haloStrength();
    static void SethaloStrength(float strength);
    static float flareStrength();
    static void SetflareStrength(float strength);
    static float flareFadeSpeed();
    static void SetflareFadeSpeed(float speed);

    // Null until set; a destroyed one reads as null.
    static Ref<Material> skybox();
    static void Setskybox(Ref<Material> material);
    static Ref<Light> sun();
    static void Setsun(Ref<Light> light);

    // Skybox until set.
    static DefaultReflectionMode defaultReflectionMode();
    static void SetdefaultReflectionMode(DefaultReflectionMode mode);
    // 128 until set.
    static int32_t defaultReflectionResolution();
    static void SetdefaultReflectionResolution(int32_t resolution);
    // The cube map used under Custom; null until set.
    static Ref<Cubemap> customReflection();
    static void SetcustomReflection(Ref<Cubemap> cubemap);
};

}  // namespace VornicEngine
