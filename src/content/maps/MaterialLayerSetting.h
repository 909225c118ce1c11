#pragma once
// MaterialLayer::MaterialLayerSetting: a level's material-layer map, a grid of one-unit cells centred
// on the world origin with a material index (grass, stone, water, ...) and a ground height per cell,
// and the lookups by world position (x, z) that footstep sounds and effects use. Cell (x, z) is stored
// at x + z * mapWidth. TryDeserialize reads the map file of the pack files (see MaterialLayerSetting.cpp
// for the layout).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "system/IO/Stream.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace MaterialLayer {

class MaterialLayerSetting : public System::Object {
    SYSTEM_TYPE(MaterialLayerSetting, System::Object, "MaterialLayer.MaterialLayerSetting")
public:
    // A map of mapWidth x mapHeight cells, all material 0 at height 0, with the eight default layer
    // names. A width or length below 1 is stored as 1, with an error logged.
    MaterialLayerSetting(int32_t mapWidth, int32_t mapHeight);

    // The map in the pack-file `filePath`, or null after the reader's error line (none for a file that
    // is not a material-layer map). A path that cannot be opened throws System::IO::IOException.
    static Ref<MaterialLayerSetting> TryDeserialize(const std::string& filePath);
    // The same over an open stream (read to its end; the caller closes it) and over a file's bytes.
    static Ref<MaterialLayerSetting> TryDeserialize(System::IO::Stream& stream);
    static Ref<MaterialLayerSetting> TryDeserialize(std::span<const uint8_t> data);

    // The cell under (x, z); positions outside the map fall on the border cells.
    int32_t GetCellIndex(const VornicEngine::Vector2& positionXZ) const;
    // The distinct cells a rectangle touches, x outer and z inner, in first-touch order.
    std::vector<int32_t> GetCellIndex(const VornicEngine::Vector2& center, const VornicEngine::Vector2& size) const;
    // The material under (x, z), 0 with an error logged where the map stores no cell; sets CurrentHeight.
    uint8_t GetMaterialIndex(const VornicEngine::Vector2& positionXZ);
    // The cell position by the cell rule: ((i mod W) - halfWidth + 0.5, (i div W) - halfLength + 0.5).
    VornicEngine::Vector2 GetCellPosition(int32_t cellIndex) const;

    int32_t MapWidth() const { return mapWidth; }
    int32_t MapLength() const { return mapLength; }
    const std::vector<std::string>& LayerNames() const { return layerNames; }
    const std::vector<uint8_t>& CellMaterialIndexs() const { return cellMaterialIndexs; }
    const std::vector<float>& CellHeight() const { return cellHeights; }
    bool Initialized() const { return initialized; }
    float CurrentHeight() const { return m_currentHeight; }
    void SetCurrentHeight(float value) { m_currentHeight = value; }

    int32_t mapWidth = 1;
    float halfWidth = 0.0f;
    int32_t mapLength = 1;
    float halfLength = 0.0f;
    std::vector<std::string> layerNames;
    std::vector<uint8_t> cellMaterialIndexs;
    std::vector<float> cellHeights;
    bool initialized = false;

private:
    struct NoCells {};
    // The size limits and names of the public constructor, without allocating the cells (the reader
    // fills them from the file).
    MaterialLayerSetting(int32_t width, int32_t length, NoCells);

    float m_currentHeight = 0.0f;
};

}  // namespace MaterialLayer
