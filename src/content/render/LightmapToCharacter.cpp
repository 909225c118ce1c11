/*
 * Holds one program-wide set of static tables and looks up a character's tint in them.
 * SetLightmapConfig or SetBlendConfig copies the authored tables in. FindColorInLightmap then
 * turns a world position into a 0..1 place in the map rectangle, reads both tables at that place,
 * fades each colour towards white and mixes the two by the blend value.
 */
#include "content/render/LightmapToCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

using namespace VornicEngine;

// halfMapSize is derived here, 256 giving 128, and the lookup uses only the half size, so writing
// mapSize alone would not move the rectangle.
void LightmapToCharacter::SetMapSize(const Vector4& size) {
    mapSize = {size.x, size.y};
    halfMapSize = {size.x / 2.0f, size.y / 2.0f};
}

// Loads the source side only: with a valid config, the target table and the blend value stay as
// they were. Null empties both tables, so lookups start from the default colour.
void LightmapToCharacter::SetLightmapConfig(const LightmapToCharacterConfig* config) {
    if (config == nullptr) {
        Debug::LogError("Error: LightmapToCharacter.SetLightmap: parameter config is null");
        blendSourceColors.clear();
        blendTargetColors.clear();
        SetMapSize(Vector4::zero());
        sceneCenterOffset = Vector2::zero();
        return;
    }
    blendSourceTextureSize = config->textureSize;
    blendSourceColors = config->lightmapColors;
    SetMapSize({config->mapSizeOffset.x, config->mapSizeOffset.y, 0.0f, 0.0f});
    sceneCenterOffset = {config->mapSizeOffset.z, config->mapSizeOffset.w};
}

// The rectangle comes from the source config alone and both tables are read at the same u and v,
// so the target table has to cover the same area. A null source leaves the previous rectangle in
// force.
void LightmapToCharacter::SetBlendConfig(const LightmapToCharacterConfig* sourceConfig,
                                         const LightmapToCharacterConfig* targetConfig) {
    if (sourceConfig != nullptr) {
        blendSourceTextureSize = sourceConfig->textureSize;
        blendSourceColors = sourceConfig->lightmapColors;
        SetMapSize({sourceConfig->mapSizeOffset.x, sourceConfig->mapSizeOffset.y, 0.0f, 0.0f});
        sceneCenterOffset = {sourceConfig->mapSizeOffset.z, sourceConfig->mapSizeOffset.w};
    } else {
        Debug::LogWarning("LightmapToCharacter.SetTexture: parameter blendSourceTexture is null");
        blendSourceTextureSize = Vector2::zero();
        blendSourceColors.clear();
    }
    if (targetConfig != nullptr) {
        blendTargetTextureSize = targetConfig->textureSize;
        blendTargetColors = targetConfig->lightmapColors;
    } else {
        Debug::LogWarning("LightmapToCharacter.SetTexture: parameter blendTargetTexture is null");
        blendTargetTextureSize = Vector2::zero();
        blendTargetColors.clear();
    }
}

void LightmapToCharacter::Clear() {
    blendSourceColors.clear();
    blendTargetColors.clear();
}

float LightmapToCharacter::Percent01(float min, float max, float value) {
    // Written as a negated comparison so that a NaN bound also returns 0. For example, -128 to 128
    // with value 64 gives 192 / 256 = 0.75.
    if (!(max > min)) return 0.0f;
    return (std::clamp(value, min, max) - min) / (max - min);
}

Color LightmapToCharacter::GetColorFromArray(float u, float v, int32_t width, int32_t height,
                                             const std::vector<Color>& colors) {
    if (colors.empty() || width < 1 || height < 1) return defaultColor;
    // Saturating: a place that is no number (u or v NaN) or a side near the integers' end never
    // reaches an undefined conversion.
    const int32_t x = std::clamp(Mathf::FloorToInt(static_cast<float>(width) * u), 0, width - 1);
    // A v of exactly 1 floors to height, one past the last row; with height 4 the clamp brings 4
    // back to 3.
    const int32_t y = std::clamp(Mathf::FloorToInt(static_cast<float>(height) * v), 0, height - 1);
    // Row-major: x 2, y 1 and width 4 give index 6. Widening before the multiplication keeps large
    // sides from overflowing 32 bits.
    const size_t index = static_cast<size_t>(x) + static_cast<size_t>(width) * static_cast<size_t>(y);
    // A table shorter than its stated size reads the default colour past its end.
    return index < colors.size() ? colors[index] : defaultColor;
}

Color LightmapToCharacter::FindColorInLightmap(const Vector2& positionXZ, float height01) {
    const Vector2 d{positionXZ.x - sceneCenterOffset.x, positionXZ.y - sceneCenterOffset.y};
    const float u = Percent01(-halfMapSize.x, halfMapSize.x, d.x);
    const float v = Percent01(-halfMapSize.y, halfMapSize.y, d.y);
    // The tint's strength falls with height: with effective 0.7, height 0 gives 0.7, height 0.5
    // gives 0.35, and height 1 gives 0, which is plain white.
    const float k = effective * (1.0f - Mathf::Clamp01(height01));
    // The tables' sizes come from their configs: truncated, saturating at the integers' ends.
    const auto side = [](float v) { return Mathf::ToIntSaturated(std::trunc(v)); };
    const Color source =
        GetColorFromArray(u, v, side(blendSourceTextureSize.x), side(blendSourceTextureSize.y), blendSourceColors);
    const Color target =
        GetColorFromArray(u, v, side(blendTargetTextureSize.x), side(blendTargetTextureSize.y), blendTargetColors);
    const Color a = Color::Lerp(Color::white(), source, k);
    const Color b = Color::Lerp(Color::white(), target, k);
    return Color::Lerp(a, b, blend);
}

// These values repeat the initialisers in the class, so a changed default has to be changed in
// both places.
void LightmapToCharacter::Reset() {
    halfMapSize = {128.0f, 128.0f};
    mapSize = {256.0f, 256.0f};
    sceneCenterOffset = Vector2::zero();
    effective = 0.7f;
    defaultColor = Color::white();
    blendSourceColors.clear();
    blendSourceTextureSize = Vector2::zero();
    blendTargetColors.clear();
    blendTargetTextureSize = Vector2::zero();
    blend = 0.0f;
}
