#include "native/walkmap/WalkMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "system/IO/AtomicFile.h"

namespace Velmora {

namespace {

constexpr char kMagic[4] = {'V', 'W', 'M', 'P'};
constexpr uint32_t kVersion = 1;
constexpr uint8_t kKnownFlags = WalkMap::kMovable | WalkMap::kReachable;

uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

float ReadF32(const uint8_t* p) {
    const uint32_t bits = ReadU32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

void WriteU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void WriteF32(std::vector<uint8_t>& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    WriteU32(out, bits);
}

}  // namespace

WalkMap::WalkMap(uint32_t width, uint32_t height, float cellSize, float originX, float originZ)
    : m_width(width), m_height(height), m_cellSize(cellSize), m_originX(originX), m_originZ(originZ) {
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        throw std::invalid_argument("walk map size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is outside 1 .. " + std::to_string(kMaxSide));
    if (!std::isfinite(cellSize) || cellSize <= 0.0f)
        throw std::invalid_argument("walk map cell size must be finite and above 0");
    if (!std::isfinite(originX) || !std::isfinite(originZ))
        throw std::invalid_argument("walk map origin must be finite");
    m_cells.assign(static_cast<size_t>(width) * height, 0);
}

WalkMap WalkMap::Parse(const uint8_t* data, size_t size) {
    if (data == nullptr || size < kHeaderSize) throw std::runtime_error("walk map: shorter than its 28-byte header");
    if (std::memcmp(data, kMagic, sizeof kMagic) != 0)
        throw std::runtime_error("walk map: bad magic (expected \"VWMP\")");
    const uint32_t version = ReadU32(data + 4);
    if (version != kVersion) throw std::runtime_error("walk map: unsupported version " + std::to_string(version));
    const uint32_t width = ReadU32(data + 8);
    const uint32_t height = ReadU32(data + 12);
    // The size claim is checked against the bytes that are there before the grid is made, so a
    // short file claiming a huge grid costs nothing.
    if (width != 0 && height != 0 && width <= kMaxSide && height <= kMaxSide &&
        size - kHeaderSize != static_cast<size_t>(width) * height) {
        throw std::runtime_error("walk map: claims " + std::to_string(width) + " x " + std::to_string(height) +
                                 " cells, but holds " + std::to_string(size - kHeaderSize) + " cell bytes");
    }
    WalkMap map = [&] {
        try {
            return WalkMap(width, height, ReadF32(data + 16), ReadF32(data + 20), ReadF32(data + 24));
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(std::string("walk map: ") + e.what());
        }
    }();
    const size_t cells = map.m_cells.size();
    for (size_t i = 0; i < cells; ++i) {
        const uint8_t flags = data[kHeaderSize + i];
        if ((flags & ~kKnownFlags) != 0)
            throw std::runtime_error("walk map: cell " + std::to_string(i) + " has unknown flag bits");
        map.m_cells[i] = flags;
    }
    return map;
}

WalkMap WalkMap::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("walk map: cannot open \"" + path + "\"");
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("walk map: cannot read \"" + path + "\"");
    return Parse(bytes.data(), bytes.size());
}

std::vector<uint8_t> WalkMap::Serialize() const {
    std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
    out.reserve(kHeaderSize + m_cells.size());
    WriteU32(out, kVersion);
    WriteU32(out, m_width);
    WriteU32(out, m_height);
    WriteF32(out, m_cellSize);
    WriteF32(out, m_originX);
    WriteF32(out, m_originZ);
    out.insert(out.end(), m_cells.begin(), m_cells.end());
    return out;
}

void WalkMap::Save(const std::string& path) const {
    const std::vector<uint8_t> bytes = Serialize();
    // Through the atomic writer: the old map stays whole until the new one is complete, and a link
    // planted at the name is replaced, never written through.
    std::string error;
    if (!System::IO::AtomicFile::TryWrite(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error)) {
        throw std::runtime_error("walk map: cannot write \"" + path + "\": " + error);
    }
}

uint8_t WalkMap::CellFlags(int64_t column, int64_t row) const {
    if (column < 0 || row < 0 || column >= m_width || row >= m_height) return 0;
    return m_cells[static_cast<size_t>(row) * m_width + static_cast<size_t>(column)];
}

void WalkMap::SetCellFlags(uint32_t column, uint32_t row, uint8_t flags) {
    if (column >= m_width || row >= m_height) throw std::out_of_range("walk map cell out of range");
    m_cells[static_cast<size_t>(row) * m_width + column] = flags & kKnownFlags;
}

bool WalkMap::Allows(uint8_t flag, float x, float z) const {
    const double gx = (static_cast<double>(x) - m_originX) / m_cellSize;
    const double gz = (static_cast<double>(z) - m_originZ) / m_cellSize;
    if (!std::isfinite(gx) || !std::isfinite(gz)) return false;
    // Far outside the grid: no cell (also keeps the conversion below in range).
    if (gx < -1.0 || gz < -1.0 || gx >= m_width + 1.0 || gz >= m_height + 1.0) return false;
    return (CellFlags(static_cast<int64_t>(std::floor(gx)), static_cast<int64_t>(std::floor(gz))) & flag) != 0;
}

WalkMap::LineResult WalkMap::WalkLine(uint8_t flag, float sx, float sz, float ex, float ez) const {
    const LineResult blockedAtStart{false, sx, sz};
    if (!Allows(flag, sx, sz) || !std::isfinite(ex) || !std::isfinite(ez)) return blockedAtStart;

    // Grid traversal in cell units: visit every cell the segment passes through, in order.
    const double gx0 = (static_cast<double>(sx) - m_originX) / m_cellSize;
    const double gz0 = (static_cast<double>(sz) - m_originZ) / m_cellSize;
    double gx1 = (static_cast<double>(ex) - m_originX) / m_cellSize;
    double gz1 = (static_cast<double>(ez) - m_originZ) / m_cellSize;
    // Every cell outside the grid is blocked, so a far end (1e30) is first pulled in along the line
    // to the ring of outside cells around the grid: the walk stops at the grid's edge all the same,
    // and every cell index below stays small. `reach` is the part of the whole line that is walked.
    double reach = 1.0;
    const auto clip = [&](double from, double to, double low, double high) {
        if (to > high) reach = std::min(reach, (high - from) / (to - from));
        if (to < low) reach = std::min(reach, (low - from) / (to - from));
    };
    clip(gx0, gx1, -0.5, m_width + 0.5);
    clip(gz0, gz1, -0.5, m_height + 0.5);
    if (reach < 1.0) {
        gx1 = gx0 + (gx1 - gx0) * reach;
        gz1 = gz0 + (gz1 - gz0) * reach;
    }
    const double dx = gx1 - gx0;
    const double dz = gz1 - gz0;
    int64_t cx = static_cast<int64_t>(std::floor(gx0));
    int64_t cz = static_cast<int64_t>(std::floor(gz0));
    const int64_t stepX = dx > 0 ? 1 : -1;
    const int64_t stepZ = dz > 0 ? 1 : -1;
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const double tDeltaX = dx != 0 ? 1.0 / std::fabs(dx) : kNever;
    const double tDeltaZ = dz != 0 ? 1.0 / std::fabs(dz) : kNever;
    double tMaxX = dx != 0 ? (dx > 0 ? (cx + 1) - gx0 : gx0 - cx) * tDeltaX : kNever;
    double tMaxZ = dz != 0 ? (dz > 0 ? (cz + 1) - gz0 : gz0 - cz) * tDeltaZ : kNever;
    const double lengthCells = std::sqrt(dx * dx + dz * dz);
    // The end's own cell: a line that ends exactly on the boundary of a blocked cell ends in it.
    const int64_t endX = static_cast<int64_t>(std::floor(gx1));
    const int64_t endZ = static_cast<int64_t>(std::floor(gz1));
    const auto open = [&](int64_t column, int64_t row) { return (CellFlags(column, row) & flag) != 0; };
    // Stop just inside the last passable cell, a thousandth of a cell before the boundary at t.
    const auto stopAt = [&](double t) {
        const double back = std::max(0.0, t - 0.001 / lengthCells) * reach;
        return LineResult{false, static_cast<float>(sx + (static_cast<double>(ex) - sx) * back),
                          static_cast<float>(sz + (static_cast<double>(ez) - sz) * back)};
    };

    while (cx != endX || cz != endZ) {
        double t = std::min(tMaxX, tMaxZ);
        if (t >= 1.0) {
            // The next boundary lies at or past the end (or rounding walked past it): only the end's
            // own cell is left to test.
            cx = endX;
            cz = endZ;
            if (!open(cx, cz)) return stopAt(1.0);
            break;
        }
        if (tMaxX < tMaxZ) {
            cx += stepX;
            tMaxX += tDeltaX;
        } else if (tMaxZ < tMaxX) {
            cz += stepZ;
            tMaxZ += tDeltaZ;
        } else {
            // Exactly through a corner: the line touches the two side cells in that one point. It
            // passes when either side cell is open (a diagonal wall, both sides blocked, stays
            // closed), then enters the diagonal cell; so the answer is the same in both directions.
            if (!open(cx + stepX, cz) && !open(cx, cz + stepZ)) return stopAt(t);
            cx += stepX;
            cz += stepZ;
            tMaxX += tDeltaX;
            tMaxZ += tDeltaZ;
        }
        if (!open(cx, cz)) return stopAt(t);
    }
    if (reach < 1.0) return stopAt(1.0);  // not reached: the end lies outside the grid
    return {true, ex, ez};
}

}  // namespace Velmora
