#pragma once
// The bytes of a terrain data file (platform/engine/README.md, "Terrain data file"): the magic, the
// resolution, the size and one 16-bit height per sample, as given (no check: tests build bad files
// with it too).
#include <cstdint>
#include <cstring>
#include <vector>

inline std::vector<uint8_t> TerrainFile(uint32_t resolution, float x, float y, float z,
                                        const std::vector<uint16_t>& heights) {
    std::vector<uint8_t> out{'V', 'T', 'R', 'N'};
    const auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    const auto f32 = [&](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    };
    u32(resolution);
    f32(x), f32(y), f32(z);
    for (uint16_t h : heights) out.push_back(static_cast<uint8_t>(h)), out.push_back(static_cast<uint8_t>(h >> 8));
    return out;
}
