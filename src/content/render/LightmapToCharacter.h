#pragma once
// LightmapToCharacter: the scene's colour tables that tint characters by the ground they stand on.
// The source table (and a target table for transitions such as day to night, mixed by `blend`)
// covers a rectangle of the world; FindColorInLightmap answers the tint for a world position and a
// height factor (1: white, whatever the tables hold). LightmapToCharacterConfig is the scene's
// authored table.

#include <vector>

#include "content/render/LightmapToCharacterConfig.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

class LightmapToCharacter {
public:
    // (mapSize.x, mapSize.y, 0, 0); writing takes x and y and keeps halfMapSize in step.
    static VornicEngine::Vector4 MapSize() { return {mapSize.x, mapSize.y, 0.0f, 0.0f}; }
    static void SetMapSize(const VornicEngine::Vector4& size);
    static const VornicEngine::Vector2& SceneCenterOffset() { return sceneCenterOffset; }
    static void SetSceneCenterOffset(const VornicEngine::Vector2& offset) { sceneCenterOffset = offset; }
    static float Effective() { return effective; }
    static void SetEffective(float value) { effective = value; }
    static const VornicEngine::Color& DefaultColor() { return defaultColor; }
    static void SetDefaultColor(const VornicEngine::Color& color) { defaultColor = color; }
    static const std::vector<VornicEngine::Color>& BlendSourceColors() { return blendSourceColors; }
    static void SetBlendSourceColors(std::vector<VornicEngine::Color> colors) { blendSourceColors = std::move(colors); }
    static const std::vector<VornicEngine::Color>& BlendTargetColors() { return blendTargetColors; }
    static void SetBlendTargetColors(std::vector<VornicEngine::Color> colors) { blendTargetColors = std::move(colors); }
    static float Blend() { return blend; }
    static void SetBlend(float value) { blend = value; }

    static void SetLightmapConfig(const LightmapToCharacterConfig* config);
    static void SetBlendConfig(const LightmapToCharacterConfig* sourceConfig,
                               const LightmapToCharacterConfig* targetConfig);
    // Both tables become empty.
    static void Clear();
    static VornicEngine::Color FindColorInLightmap(const VornicEngine::Vector2& positionXZ, float height01);
    // Where value lies between min and max, clamped to 0..1 (0 for an empty range).
    static float Percent01(float min, float max, float value);
    static VornicEngine::Color GetColorFromArray(float u, float v, int32_t width, int32_t height,
                                                 const std::vector<VornicEngine::Color>& colors);
    // Back to the initial state (tests).
    static void Reset();

    static inline VornicEngine::Vector2 halfMapSize{128.0f, 128.0f};
    static inline VornicEngine::Vector2 mapSize{256.0f, 256.0f};
    static inline VornicEngine::Vector2 sceneCenterOffset;
    static inline float effective = 0.7f;
    static inline VornicEngine::Color defaultColor = VornicEngine::Color::white();
    static inline std::vector<VornicEngine::Color> blendSourceColors;
    static inline VornicEngine::Vector2 blendSourceTextureSize;
    static inline std::vector<VornicEngine::Color> blendTargetColors;
    static inline VornicEngine::Vector2 blendTargetTextureSize;
    static inline float blend = 0.0f;
};
