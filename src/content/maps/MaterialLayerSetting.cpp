// The material-layer map file, little-endian, strings as MapFileReader reads them:
//   1. "MaterialLayerFileHead";
//   2. header strings up to and including "FileHeadEnd": "MapWidth=<W>", "MapHeight=<L>" (the value is
//      the text between the first and the second '='), "MaterialLayers=<name>,<name>,..." (every such
//      string adds its non-empty names, at most 256 in all); others are ignored;
//   3. W * L material bytes, x fastest; 4. W * L 32-bit float heights in the same order.
// With W * L below 1 neither block is read; a negative W or L is refused. W * L is computed in 64
// bits and checked against the bytes left in the file before anything is allocated.
#include "content/maps/MaterialLayerSetting.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "content/maps/MapFileReader.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"
#include "system/Format.h"

namespace MaterialLayer {
namespace {

using VornicEngine::Debug;

const char* const kDefaultLayers[] = {"Grass", "Stone", "Sand", "Water", "Iron", "Wood", "Snow", "Mud"};

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The decimal integer between the first and the second '=' (blanks around it allowed).
bool ParseHeaderInt(const std::string& text, int32_t& value) {
    const size_t first = text.find('=');
    const size_t second = text.find('=', first + 1);
    std::string digits = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!digits.empty() && blank(digits.back())) digits.pop_back();
    size_t at = 0;
    while (at < digits.size() && blank(digits[at])) ++at;
    digits.erase(0, at);
    if (digits.empty()) return false;
    for (size_t i = 0; i < digits.size(); ++i) {
        const char c = digits[i];
        if (!(std::isdigit(static_cast<unsigned char>(c)) || (i == 0 && (c == '-' || c == '+')))) return false;
    }
    if (digits.size() == 1 && !std::isdigit(static_cast<unsigned char>(digits[0]))) return false;
    errno = 0;
    const long long parsed = std::strtoll(digits.c_str(), nullptr, 10);
    if (errno == ERANGE || parsed < std::numeric_limits<int32_t>::min() || parsed > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

// A material index is one byte: a map names at most this many layers.
constexpr size_t kMaxLayerNames = 256;

// Adds the names of one header string in one pass: every "MaterialLayers=" in it is left out (as if
// erased left to right), the rest is split at commas, and empty names are skipped. False once the
// names pass the bound; the walk stops there.
bool AppendLayerNames(const std::string& text, std::vector<std::string>& names) {
    static const std::string kKey = "MaterialLayers=";
    std::string name;
    const auto flush = [&] {
        if (!name.empty()) names.push_back(std::move(name));
        name.clear();
        return names.size() <= kMaxLayerNames;
    };
    for (size_t at = 0; at < text.size();) {
        if (text.compare(at, kKey.size(), kKey) == 0) {
            at += kKey.size();
        } else if (text[at] == ',') {
            if (!flush()) return false;
            ++at;
        } else {
            name += text[at++];
        }
    }
    return flush();
}

// A float position part as an integer cell coordinate, kept far inside the int range.
int64_t ToCell(double value) {
    constexpr double kLimit = 1.0e9;
    if (!(value == value)) return 0;
    return static_cast<int64_t>(std::clamp(value, -kLimit, kLimit));
}

// The engine's print of a 2-vector: "(x, y)" with one decimal.
std::string PrintVector(const VornicEngine::Vector2& v) {
    return "(" + System::Format::Value(v.x, "F1") + ", " + System::Format::Value(v.y, "F1") + ")";
}

}  // namespace

MaterialLayerSetting::MaterialLayerSetting(int32_t width, int32_t length, NoCells) {
    if (width < 1) {
        Debug::LogError("地图宽度最少为1！");
        width = 1;
    }
    if (length < 1) {
        Debug::LogError("地图长度最少为1！");
        length = 1;
    }
    mapWidth = width;
    mapLength = length;
    halfWidth = static_cast<float>(width) * 0.5f;
    halfLength = static_cast<float>(length) * 0.5f;
    layerNames.assign(std::begin(kDefaultLayers), std::end(kDefaultLayers));
    initialized = true;
}

MaterialLayerSetting::MaterialLayerSetting(int32_t mapWidth_, int32_t mapHeight_)
    : MaterialLayerSetting(mapWidth_, mapHeight_, NoCells{}) {
    const auto cells = static_cast<size_t>(static_cast<int64_t>(mapWidth) * mapLength);
    cellMaterialIndexs.assign(cells, 0);
    cellHeights.assign(cells, 0.0f);
}

Ref<MaterialLayerSetting> MaterialLayerSetting::TryDeserialize(System::IO::Stream& stream) {
    // The whole file, read once: the map file is small, and the blocks are then checked against the
    // bytes that really are there.
    std::vector<uint8_t> bytes;
    uint8_t chunk[64 * 1024];
    for (int32_t got; (got = stream.Read(std::span<uint8_t>(chunk, sizeof(chunk)))) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    return TryDeserialize(std::span<const uint8_t>(bytes));
}

Ref<MaterialLayerSetting> MaterialLayerSetting::TryDeserialize(std::span<const uint8_t> data) {
    MapFileReader reader(data);
    try {
        if (reader.ReadString() != "MaterialLayerFileHead") return {};
    } catch (const std::exception&) {
        Debug::LogError("无法读取材质分布图文件头！");
        return {};
    }

    int32_t width = 0;
    int32_t length = 0;
    std::vector<std::string> names;
    for (;;) {
        std::string header;
        try {
            header = reader.ReadString();
        } catch (const std::exception&) {
            Debug::LogError("无法读取材质分布图文件头数据！");
            return {};
        }
        if (header == "FileHeadEnd") break;
        if (StartsWith(header, "MapWidth=")) {
            if (!ParseHeaderInt(header, width)) {
                Debug::LogError("无法解析材质分布图文件头MapWidth属性！");
                return {};
            }
        } else if (StartsWith(header, "MapHeight=")) {
            if (!ParseHeaderInt(header, length)) {
                Debug::LogError("无法解析材质分布图文件头MapHeight属性！");
                return {};
            }
        } else if (StartsWith(header, "MaterialLayers=")) {
            if (!AppendLayerNames(header, names)) {
                Debug::LogError("the material-layer map names more than " + std::to_string(kMaxLayerNames) + " layers");
                return {};
            }
        }
    }
    // Two negative sides would multiply to a positive number of cells.
    if (width < 0 || length < 0) {
        Debug::LogError("the material-layer map claims the size " + std::to_string(width) + " x " +
                        std::to_string(length) + ", below zero");
        return {};
    }

    const int64_t cells = static_cast<int64_t>(width) * length;
    std::vector<uint8_t> materials;
    std::vector<float> heights;
    if (cells >= 1) {
        const auto count = static_cast<uint64_t>(cells);
        try {
            materials = reader.ReadBytes(count);
        } catch (const System::IO::EndOfStreamException&) {
            Debug::LogError("材质分布图文件不完整，读取材质ID号失败！");
            return {};
        } catch (const std::exception&) {
            Debug::LogError("无法读取材质分布图文件！");
            return {};
        }
        try {
            heights = reader.ReadSingles(count);
        } catch (const System::IO::EndOfStreamException&) {
            Debug::LogError("材质分布图文件不完整，读取高度数据失败！");
            return {};
        } catch (const std::exception&) {
            Debug::LogError("无法读取材质分布图文件！");
            return {};
        }
    }

    auto map = Ref<MaterialLayerSetting>(new MaterialLayerSetting(width, length, NoCells{}));
    map->layerNames = std::move(names);
    map->cellMaterialIndexs = std::move(materials);
    map->cellHeights = std::move(heights);
    map->halfWidth = static_cast<float>(width) * 0.5f;
    map->halfLength = static_cast<float>(length) * 0.5f;
    return map;
}

int32_t MaterialLayerSetting::GetCellIndex(const VornicEngine::Vector2& p) const {
    const int64_t x = std::clamp<int64_t>(ToCell(std::ceil(static_cast<double>(p.x) + halfWidth)), 0, mapWidth - 1);
    const int64_t z = std::clamp<int64_t>(ToCell(std::ceil(static_cast<double>(p.y) + halfLength)), 0, mapLength - 1);
    return static_cast<int32_t>(
        std::clamp<int64_t>(x + z * mapWidth, 0, static_cast<int64_t>(cellMaterialIndexs.size())));
}

std::vector<int32_t> MaterialLayerSetting::GetCellIndex(const VornicEngine::Vector2& center,
                                                        const VornicEngine::Vector2& size) const {
    const double hx = static_cast<double>(size.x) / 2;
    const double hz = static_cast<double>(size.y) / 2;
    const int64_t x0 = ToCell(std::floor(center.x - hx));
    const int64_t x1 = std::clamp<int64_t>(ToCell(std::ceil(center.x + hx)), x0, mapWidth);
    const int64_t z0 = ToCell(std::floor(center.y - hz));
    const int64_t z1 = std::clamp<int64_t>(ToCell(std::ceil(center.y + hz)), z0, mapLength);
    // Every coordinate at or below `low` falls on the first column (row), which the first of them
    // already listed: the walk starts at the last of them, with the same cells in the same order.
    const auto start = [](int64_t from, int64_t to, float half) {
        const int64_t low = ToCell(std::floor(-static_cast<double>(half))) - 1;
        return to > from ? std::max(from, std::min(to - 1, low)) : from;
    };
    const int64_t xs = start(x0, x1, halfWidth);
    const int64_t zs = start(z0, z1, halfLength);
    // A cell is its column plus its row times the width, each clamped onto the map as the one-point
    // look-up clamps it. Both are monotone in the walk, so the distinct columns and the distinct rows
    // come out in first-touch order by dropping repeats of the one before; with every column below
    // the width, each (column, row) pair names its own cell. Only the last clamp, onto the stored
    // cells, can fold pairs together, all onto the one value past the end.
    const auto distinct = [](int64_t from, int64_t to, float half, int64_t last) {
        std::vector<int64_t> out;
        for (int64_t i = from; i < to; ++i) {
            const int64_t v =
                std::clamp<int64_t>(ToCell(std::ceil(static_cast<double>(static_cast<float>(i)) + half)), 0, last);
            if (out.empty() || out.back() != v) out.push_back(v);
        }
        return out;
    };
    const std::vector<int64_t> columns = distinct(xs, x1, halfWidth, mapWidth - 1);
    const std::vector<int64_t> rows = distinct(zs, z1, halfLength, mapLength - 1);
    const auto stored = static_cast<int64_t>(cellMaterialIndexs.size());
    std::vector<int32_t> cells;
    cells.reserve(columns.size() * rows.size());
    bool pastEndListed = false;
    for (const int64_t column : columns) {
        for (const int64_t row : rows) {
            const int64_t cell = std::clamp<int64_t>(column + row * mapWidth, 0, stored);
            if (cell == stored) {
                if (pastEndListed) continue;
                pastEndListed = true;
            }
            cells.push_back(static_cast<int32_t>(cell));
        }
    }
    return cells;
}

uint8_t MaterialLayerSetting::GetMaterialIndex(const VornicEngine::Vector2& positionXZ) {
    const int32_t i = GetCellIndex(positionXZ);
    if (static_cast<size_t>(i) < cellHeights.size()) m_currentHeight = cellHeights[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) < cellMaterialIndexs.size()) return cellMaterialIndexs[static_cast<size_t>(i)];
    Debug::LogError("Out of range: GetMaterialIndex-->" + PrintVector(positionXZ));
    return 0;
}

VornicEngine::Vector2 MaterialLayerSetting::GetCellPosition(int32_t cellIndex) const {
    return VornicEngine::Vector2(static_cast<float>(cellIndex % mapWidth) - halfWidth + 0.5f,
                                 static_cast<float>(cellIndex / mapWidth) - halfLength + 0.5f);
}

}  // namespace MaterialLayer
