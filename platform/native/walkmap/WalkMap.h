#pragma once
// The walk map: two grids of cells over the world's x/z plane, the movable map (where walking is
// allowed) and the real-reachable map (where the host can actually get), and a line walk over
// either of them that reports where the walk stops.
//
// File layout (all numbers little-endian):
//
//     offset size  field
//     0      4     magic "VWMP"
//     4      4     uint32 version, 1
//     8      4     uint32 width: cells along x (1 .. 16384)
//     12     4     uint32 height: cells along z (1 .. 16384)
//     16     4     float32 cell size in world units (finite, > 0)
//     20     4     float32 world x of the low edge of column 0 (finite)
//     24     4     float32 world z of the low edge of row 0 (finite)
//     28     w*h   one byte per cell, row by row (z), column by column (x) inside a row:
//                  bit 0 set = movable, bit 1 set = real-reachable; other bits must be 0
//
// The file is exactly 28 + width * height bytes. A point outside the grid, or with a coordinate
// that is not finite, lies in no cell and is blocked on both maps.

#include <cstdint>
#include <string>
#include <vector>

namespace Velmora {

class WalkMap {
public:
    static constexpr uint8_t kMovable = 0x01;
    static constexpr uint8_t kReachable = 0x02;
    static constexpr uint32_t kMaxSide = 16384;
    static constexpr size_t kHeaderSize = 28;

    // The stop point of a line walk and whether the whole line could be walked.
    struct LineResult {
        bool available = false;
        float stopX = 0.0f;
        float stopZ = 0.0f;
    };

    // A map of width x height cells, all blocked. Throws std::invalid_argument on bad dimensions.
    WalkMap(uint32_t width, uint32_t height, float cellSize, float originX, float originZ);

    // Reads the file layout above; throws std::runtime_error saying what is wrong with the bytes.
    static WalkMap Parse(const uint8_t* data, size_t size);
    static WalkMap Load(const std::string& path);
    std::vector<uint8_t> Serialize() const;
    void Save(const std::string& path) const;

    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }
    float CellSize() const { return m_cellSize; }
    float OriginX() const { return m_originX; }
    float OriginZ() const { return m_originZ; }
    // The world extent of the grid.
    float ExtentX() const { return static_cast<float>(m_width) * m_cellSize; }
    float ExtentZ() const { return static_cast<float>(m_height) * m_cellSize; }

    // Cell flags by column and row; out of range reads 0 and writes throw std::out_of_range.
    uint8_t CellFlags(int64_t column, int64_t row) const;
    void SetCellFlags(uint32_t column, uint32_t row, uint8_t flags);

    // True when the cell holding the world point allows the given flag (kMovable or kReachable).
    bool Allows(uint8_t flag, float x, float z) const;
    // Walks the straight line from (sx, sz) to (ex, ez) cell by cell on the map of `flag`. The whole
    // line passable: available, stop point = end. Otherwise the stop point is the last point of the
    // line before the first blocked cell (the start itself when the start cell is blocked).
    LineResult WalkLine(uint8_t flag, float sx, float sz, float ex, float ez) const;

private:
    uint32_t m_width;
    uint32_t m_height;
    float m_cellSize;
    float m_originX;
    float m_originZ;
    std::vector<uint8_t> m_cells;
};

}  // namespace Velmora
