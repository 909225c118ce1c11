/*
 * Keeps the current quality level and its settings in one static object, and fills the settings
 * from a table of presets. Every level change passes through the two-argument SetQualityLevel,
 * which clamps the level and replaces the settings as a whole.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <array>

namespace VornicEngine {
namespace {

// The preset of each level, from the fastest to the finest.
QualitySettings::Settings Preset(int32_t level) {
    // Fields not assigned below keep their defaults from Settings, at every level. The level
    // indexes the arrays unchecked, so it must be 0..5; level 3 gives 2 lights, distance 40 and 2
    // for anti-aliasing.
    QualitySettings::Settings s;
    constexpr std::array<int32_t, QualitySettings::kLevels> kLights{0, 0, 1, 2, 3, 4};
    constexpr std::array<float, QualitySettings::kLevels> kShadowDistance{15, 20, 20, 40, 70, 150};
    constexpr std::array<int32_t, QualitySettings::kLevels> kAntiAliasing{0, 0, 0, 2, 4, 8};
    const auto i = static_cast<size_t>(level);
    s.pixelLightCount = kLights[i];
    s.shadowDistance = kShadowDistance[i];
    s.antiAliasing = kAntiAliasing[i];
    s.shadows = level < 2 ? ShadowQuality::Disable : level < 4 ? ShadowQuality::HardOnly : ShadowQuality::All;
    s.shadowResolution = level < 2   ? ShadowResolution::Low
                         : level < 4 ? ShadowResolution::Medium
                                     : ShadowResolution::High;
    s.shadowCascades = level < 4 ? 1 : level == 4 ? 2 : 4;
    s.vSyncCount = level < 2 ? 0 : 1;
    s.softParticles = level >= 4;
    s.softVegetation = level >= 4;
    s.realtimeReflectionProbes = level >= 3;
    s.billboardsFaceCameraPosition = level >= 3;
    s.blendWeights = level < 2 ? BlendWeights::OneBone : level < 4 ? BlendWeights::TwoBones : BlendWeights::FourBones;
    return s;
}

struct QualityState {
    int32_t level = QualitySettings::kDefaultLevel;
    QualitySettings::Settings settings = Preset(QualitySettings::kDefaultLevel);
};

QualityState& Quality() {
    // Built on first use, so it is ready even for a call made during static initialization.
    static QualityState state;
    return state;
}

}  // namespace

std::vector<std::string> QualitySettings::names() {
    return {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
}

int32_t QualitySettings::GetQualityLevel() { return Quality().level; }

void QualitySettings::SetQualityLevel(int32_t level, bool applyExpensiveChanges) {
    auto& s = Quality();
    s.level = std::clamp(level, 0, kLevels - 1);
    // Saved before the preset overwrites it. Going from default level 3 to 4 without expensive
    // changes raises shadowDistance from 40 to 70 but leaves anti-aliasing at 2 rather than 4.
    const int32_t antiAliasing = s.settings.antiAliasing;
    s.settings = Preset(s.level);
    if (!applyExpensiveChanges) s.settings.antiAliasing = antiAliasing;
}

void QualitySettings::IncreaseLevel(bool applyExpensiveChanges) {
    // At the top level the clamp keeps 5, yet the preset is still reloaded and single changes are
    // lost.
    SetQualityLevel(GetQualityLevel() + 1, applyExpensiveChanges);
}

void QualitySettings::DecreaseLevel(bool applyExpensiveChanges) {
    SetQualityLevel(GetQualityLevel() - 1, applyExpensiveChanges);
}

QualitySettings::Settings& QualitySettings::current() { return Quality().settings; }

void QualitySettings::Reset() { Quality() = QualityState{}; }

}  // namespace VornicEngine
