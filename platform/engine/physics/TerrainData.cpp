/*
 * Keeps a square grid of heights as fractions of the terrain's height and turns them into world
 * units only when they are read. The samples sit in one array, row after row along z, whose length
 * always matches the resolution. Decoding builds a whole object from bytes through the same
 * setters that callers use. The resolution has to be set before the heights, because setting it
 * resizes and zeroes the array, and the heights are accepted only in that exact count.
 */
#include "engine/physics/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "system/Exception.h"

namespace VornicEngine {

void TerrainData::SetheightmapResolution(int32_t resolution) {
    if (resolution < 2) throw System::ArgumentException("heightmapResolution must be 2 or more");
    m_resolution = resolution;
    m_heights.assign(static_cast<size_t>(resolution) * static_cast<size_t>(resolution), 0.0f);
}

// Indices outside the grid read the nearest edge sample. GetInterpolatedHeight relies on this when
// it asks for the sample after the last one.
float TerrainData::GetHeight(int32_t x, int32_t z) const {
    x = std::clamp(x, 0, m_resolution - 1);
    z = std::clamp(z, 0, m_resolution - 1);
    return m_heights[static_cast<size_t>(z) * static_cast<size_t>(m_resolution) + static_cast<size_t>(x)] * m_size.y;
}

void TerrainData::SetHeights(const std::vector<float>& heights) {
    // Checked before anything is written, so a call with the wrong count leaves the old heights in
    // place.
    if (heights.size() != m_heights.size())
        throw System::ArgumentException("SetHeights needs " + std::to_string(m_heights.size()) + " values, got " +
                                        std::to_string(heights.size()));
    // std::clamp passes NaN through; a NaN height would make every query over its cell NaN.
    for (size_t i = 0; i < heights.size(); ++i)
        m_heights[i] = std::isnan(heights[i]) ? 0.0f : std::clamp(heights[i], 0.0f, 1.0f);
}

namespace {

// Lowest byte first whatever the host's byte order: 01 02 00 00 reads as 513. The caller must have
// checked that four bytes remain at `at`.
uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

float ReadF32(std::span<const uint8_t> bytes, size_t at) {
    const uint32_t bits = ReadU32(bytes, at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

Ref<TerrainData> TerrainData::Decode(std::string name, std::span<const uint8_t> file) {
    const auto fail = [&](const std::string& what) {
        return System::FormatException("terrain data " + name + ": " + what);
    };
    // Four mark bytes, the resolution at 4, then three floats at 8, 12 and 16.
    constexpr size_t kHead = 20;
    if (file.size() < kHead || std::memcmp(file.data(), "VTRN", 4) != 0) throw fail("not a terrain data file");
    const uint32_t resolution = ReadU32(file, 4);
    if (resolution < 2 || resolution > static_cast<uint32_t>(kMaxResolution))
        throw fail("resolution " + std::to_string(resolution) + " is not 2 to " + std::to_string(kMaxResolution));
    const Vector3 size{ReadF32(file, 8), ReadF32(file, 12), ReadF32(file, 16)};
    for (float axis : {size.x, size.y, size.z}) {
        if (!std::isfinite(axis) || axis < 0.0f) throw fail("the size must be finite and not negative");
    }
    const size_t samples = static_cast<size_t>(resolution) * resolution;
    // The length must match exactly, so trailing bytes are refused too: resolution 33 needs 20 +
    // 1089 * 2 = 2198 bytes.
    if (file.size() != kHead + samples * 2)
        throw fail("resolution " + std::to_string(resolution) + " needs " + std::to_string(kHead + samples * 2) +
                   " bytes, the file has " + std::to_string(file.size()));
    std::vector<float> heights(samples);
    for (size_t i = 0; i < samples; ++i) {
        const size_t at = kHead + i * 2;
        heights[i] =
            static_cast<float>(static_cast<uint32_t>(file[at]) | static_cast<uint32_t>(file[at + 1]) << 8) / 65535.0f;
    }
    auto data = MakeRef<TerrainData>();
    data->Setname(std::move(name));
    data->SetheightmapResolution(static_cast<int32_t>(resolution));
    data->Setsize(size);
    data->SetHeights(heights);
    return data;
}

float TerrainData::GetInterpolatedHeight(float x01, float z01) const {
    // std::clamp passes NaN through, and NaN cannot become a sample index.
    if (std::isnan(x01)) x01 = 0.0f;
    if (std::isnan(z01)) z01 = 0.0f;
    // Resolution 33 has 32 cells a side, so 0.26 becomes 8.32: sample 8 with a weight of 0.32
    // towards sample 9. At 1.0 the cell index is 32 with weight 0, and its neighbour 33 is clamped
    // back to 32.
    const float fx = std::clamp(x01, 0.0f, 1.0f) * static_cast<float>(m_resolution - 1);
    const float fz = std::clamp(z01, 0.0f, 1.0f) * static_cast<float>(m_resolution - 1);
    const int32_t x0 = static_cast<int32_t>(std::floor(fx));
    const int32_t z0 = static_cast<int32_t>(std::floor(fz));
    const float ax = fx - static_cast<float>(x0);
    const float az = fz - static_cast<float>(z0);
    const float h00 = GetHeight(x0, z0), h10 = GetHeight(x0 + 1, z0);
    const float h01 = GetHeight(x0, z0 + 1), h11 = GetHeight(x0 + 1, z0 + 1);
    return (h00 * (1 - ax) + h10 * ax) * (1 - az) + (h01 * (1 - ax) + h11 * ax) * az;
}

}  // namespace VornicEngine
