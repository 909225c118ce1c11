/*
 * Declares the quality enums and a class of static functions over one shared Settings object. The
 * plain getters and setters go through current(), so a change shows at once to every reader and
 * lasts until the level is next set or Reset runs; anti-aliasing alone can outlive a level change.
 * The setters neither check their value nor move the level, so the level tells which preset was
 * last loaded, not what the settings now hold.
 */
#pragma once
// VornicEngine::QualitySettings: the graphics quality level the game runs at (0, the fastest, to
// 5), set by the game's settings or a test, and the single settings of the level in use. Effects
// read the level to size their buffers; the other settings are data here (nothing is rendered with
// them). Changing the level loads that level's preset; anti-aliasing, the one expensive change, is
// loaded only when the caller allows expensive changes. The colour space it renders in is fixed:
// gamma. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace VornicEngine {

// The two colour-space getters return Gamma whatever the settings hold.
enum class ColorSpace : int32_t { Uninitialized = -1, Gamma = 0, Linear = 1 };
// The values double as preset indexes and as positions in names(), so all three must keep the same
// order.
enum class QualityLevel : int32_t { Fastest = 0, Fast = 1, Simple = 2, Good = 3, Beautiful = 4, Fantastic = 5 };
enum class ShadowQuality : int32_t { Disable = 0, HardOnly = 1, All = 2 };
enum class ShadowProjection : int32_t { CloseFit = 0, StableFit = 1 };
// No preset picks VeryHigh; it takes effect only through SetshadowResolution or current().
enum class ShadowResolution : int32_t { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class AnisotropicFiltering : int32_t { Disable = 0, Enable = 1, ForceEnable = 2 };
// The values are bone counts, not consecutive codes, so 3 names no member.
enum class BlendWeights : int32_t { OneBone = 1, TwoBones = 2, FourBones = 4 };

class QualitySettings {
public:
    // Sizes the preset arrays and sets the clamp's upper end. A new level also needs an entry in
    // each array, in names() and in QualityLevel.
    static constexpr int32_t kLevels = 6;
    // Used for the state's first value and by Reset; it must lie below kLevels, since it reaches
    // the preset without a clamp.
    static constexpr int32_t kDefaultLevel = 3;

    // The settings of one level.
    struct Settings {
        // This default is replaced by every preset, as are those of the other fields a preset
        // assigns; it shows only in a Settings built on its own.
        int32_t pixelLightCount = 2;
        ShadowQuality shadows = ShadowQuality::HardOnly;
        // Not part of any preset, so a level change puts this default back even if a script had
        // set another value.
        ShadowProjection shadowProjection = ShadowProjection::StableFit;
        int32_t shadowCascades = 1;
        float shadowDistance = 40.0f;
        ShadowResolution shadowResolution = ShadowResolution::Medium;
        float shadowNearPlaneOffset = 3.0f;
        float shadowCascade2Split = 1.0f / 3.0f;
        // Close to 1/15, 3/15 and 7/15, so the gaps between them and up to 1 double each time: 1,
        // 2, 4 and 8 fifteenths.
        Vector3 shadowCascade4Split{0.0667f, 0.2f, 0.4667f};
        int32_t masterTextureLimit = 0;
        AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
        float lodBias = 1.0f;
        int32_t maximumLODLevel = 0;
        int32_t particleRaycastBudget = 256;
        bool softParticles = false;
        bool softVegetation = false;
        bool realtimeReflectionProbes = false;
        bool billboardsFaceCameraPosition = false;
        int32_t maxQueuedFrames = 2;
        int32_t vSyncCount = 1;
        // The settings in use start at 2 instead, from the preset of the default level.
        int32_t antiAliasing = 0;
        BlendWeights blendWeights = BlendWeights::TwoBones;
        int32_t asyncUploadTimeSlice = 2;
        int32_t asyncUploadBufferSize = 4;
    };

    static std::vector<std::string> names();
    static int32_t GetQualityLevel();
    // Clamped to 0..5; loads the level's preset (anti-aliasing only with expensive changes).
    static void SetQualityLevel(int32_t level, bool applyExpensiveChanges);
    // Allows expensive changes, unlike the short forms of IncreaseLevel and DecreaseLevel. Setting
    // level 4 here loads anti-aliasing 4, while stepping up from 3 to 4 with IncreaseLevel() keeps
    // the value in use.
    static void SetQualityLevel(int32_t level) { SetQualityLevel(level, true); }
    static void IncreaseLevel(bool applyExpensiveChanges);
    static void IncreaseLevel() { IncreaseLevel(false); }
    static void DecreaseLevel(bool applyExpensiveChanges);
    static void DecreaseLevel() { DecreaseLevel(false); }
    // The cast always lands on a named member, because the stored level is clamped to 0..5.
    static QualityLevel currentLevel() { return static_cast<QualityLevel>(GetQualityLevel()); }
    // A value cast from outside the enum is clamped like any other level: 9 becomes Fantastic.
    static void SetcurrentLevel(QualityLevel level) { SetQualityLevel(static_cast<int32_t>(level), true); }

    // The settings in use (changed one by one by the scripts; a level change replaces them).
    static Settings& current();

    static int32_t pixelLightCount() { return current().pixelLightCount; }
    // Stored as given, and overwritten by the next level change, even one that sets the same level
    // again.
    static void SetpixelLightCount(int32_t v) { current().pixelLightCount = v; }
    static ShadowQuality shadows() { return current().shadows; }
    static void Setshadows(ShadowQuality v) { current().shadows = v; }
    static ShadowProjection shadowProjection() { return current().shadowProjection; }
    static void SetshadowProjection(ShadowProjection v) { current().shadowProjection = v; }
    static int32_t shadowCascades() { return current().shadowCascades; }
    static void SetshadowCascades(int32_t v) { current().shadowCascades = v; }
    static float shadowDistance() { return current().shadowDistance; }
    static void SetshadowDistance(float v) { current().shadowDistance = v; }
    static ShadowResolution shadowResolution() { return current().shadowResolution; }
    static void SetshadowResolution(ShadowResolution v) { current().shadowResolution = v; }
    static float shadowNearPlaneOffset() { return current().shadowNearPlaneOffset; }
    static void SetshadowNearPlaneOffset(float v) { current().shadowNearPlaneOffset = v; }
    static float shadowCascade2Split() { return current().shadowCascade2Split; }
    static void SetshadowCascade2Split(float v) { current().shadowCascade2Split = v; }
    // Returns a copy, so editing a component of the result changes nothing; use the setter or
    // current() instead.
    static Vector3 shadowCascade4Split() { return current().shadowCascade4Split; }
    static void SetshadowCascade4Split(const Vector3& v) { current().shadowCascade4Split = v; }
    static int32_t masterTextureLimit() { return current().masterTextureLimit; }
    static void SetmasterTextureLimit(int32_t v) { current().masterTextureLimit = v; }
    static AnisotropicFiltering anisotropicFiltering() { return current().anisotropicFiltering; }
    static void SetanisotropicFiltering(AnisotropicFiltering v) { current().anisotropicFiltering = v; }
    static float lodBias() { return current().lodBias; }
    static void SetlodBias(float v) { current().lodBias = v; }
    static int32_t maximumLODLevel() { return current().maximumLODLevel; }
    static void SetmaximumLODLevel(int32_t v) { current().maximumLODLevel = v; }
    static int32_t particleRaycastBudget() { return current().particleRaycastBudget; }
    static void SetparticleRaycastBudget(int32_t v) { current().particleRaycastBudget = v; }
    static bool softParticles() { return current().softParticles; }
    static void SetsoftParticles(bool v) { current().softParticles = v; }
    static bool softVegetation() { return current().softVegetation; }
    static void SetsoftVegetation(bool v) { current().softVegetation = v; }
    static bool realtimeReflectionProbes() { return current().realtimeReflectionProbes; }
    static void SetrealtimeReflectionProbes(bool v) { current().realtimeReflectionProbes = v; }
    static bool billboardsFaceCameraPosition() { return current().billboardsFaceCameraPosition; }
    static void SetbillboardsFaceCameraPosition(bool v) { current().billboardsFaceCameraPosition = v; }
    static int32_t maxQueuedFrames() { return current().maxQueuedFrames; }
    static void SetmaxQueuedFrames(int32_t v) { current().maxQueuedFrames = v; }
    static int32_t vSyncCount() { return current().vSyncCount; }
    static void SetvSyncCount(int32_t v) { current().vSyncCount = v; }
    static int32_t antiAliasing() { return current().antiAliasing; }
    // A value set here survives level changes made without expensive changes, but not Reset or the
    // one-argument SetQualityLevel.
    static void SetantiAliasing(int32_t v) { current().antiAliasing = v; }
    // Has no setter and no field behind it, so neither a level change nor Reset affects it.
    static ColorSpace desiredColorSpace() { return ColorSpace::Gamma; }
    static ColorSpace activeColorSpace() { return ColorSpace::Gamma; }
    static BlendWeights blendWeights() { return current().blendWeights; }
    static void SetblendWeights(BlendWeights v) { current().blendWeights = v; }
    static int32_t asyncUploadTimeSlice() { return current().asyncUploadTimeSlice; }
    static void SetasyncUploadTimeSlice(int32_t v) { current().asyncUploadTimeSlice = v; }
    static int32_t asyncUploadBufferSize() { return current().asyncUploadBufferSize; }
    static void SetasyncUploadBufferSize(int32_t v) { current().asyncUploadBufferSize = v; }

    // Back to the default level and its preset.
    static void Reset();
};

}  // namespace VornicEngine
