#pragma once
// LightmapToCharacterConfig: a scene's colour table sampled from its lightmap, row-major, with the
// world rectangle it covers (map size and centre offset), read by LightmapToCharacter.

#include <vector>

#include "engine/math/Color.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

class LightmapToCharacterConfig : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(LightmapToCharacterConfig, VornicEngine::MonoBehaviour, "LightmapToCharacterConfig")
    COMPONENT_COPY(LightmapToCharacterConfig)
public:
    std::vector<VornicEngine::Color> lightmapColors;
    // x, y: the map size; z, w: the centre offset.
    VornicEngine::Vector4 mapSizeOffset{256.0f, 256.0f, 0.0f, 0.0f};
    VornicEngine::Vector2 textureSize;
};
