#pragma once
// VornicEngine::Terrain: a terrain as data. Only its lightmap settings are kept: the index of its
// lightmap in LightmapSettings (-1: none, the engine's default) and the scale-offset of its
// lightmap coordinates (x, y scale; z, w offset; (1, 1, 0, 0) by default), and the height map's
// pixel error (the detail setting: 5 by default; nothing is drawn from it here). Every terrain alive
// is listed, and `activeTerrains` gives those that are enabled on an active object.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Vector4.h"

namespace VornicEngine {

class Terrain : public Behaviour {
    SYSTEM_TYPE(Terrain, Behaviour, "VornicEngine.Terrain")
    COMPONENT_COPY(Terrain)
public:
    Terrain();
    Terrain(const Terrain& other);
    ~Terrain() override;

    // The terrains enabled on an active object, oldest first.
    static std::vector<Terrain*> activeTerrains();

    float heightmapPixelError() const { return m_heightmapPixelError; }
    void SetheightmapPixelError(float value) { m_heightmapPixelError = value; }

    int32_t lightmapIndex() const { return m_lightmapIndex; }
    void SetlightmapIndex(int32_t index) { m_lightmapIndex = index; }
    const Vector4& lightmapScaleOffset() const { return m_lightmapScaleOffset; }
    void SetlightmapScaleOffset(const Vector4& scaleOffset) { m_lightmapScaleOffset = scaleOffset; }

private:
    int32_t m_lightmapIndex = -1;
    Vector4 m_lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    float m_heightmapPixelError = 5.0f;
};

}  // namespace VornicEngine
