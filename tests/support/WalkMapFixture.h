#pragma once
// A walk map drawn as text, written in the walk map file layout and loaded into libVelmora.
// Rows are z (first row z = 0), columns x; one cell per world unit from the origin (0, 0):
//   '.' movable and real-reachable, 'm' movable only, 'r' real-reachable only, '#' blocked.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "system/NativeLibrary.h"
#include "support/TempDir.h"

namespace RestTest {

inline std::vector<uint8_t> WalkMapBytes(const std::vector<std::string>& rows, float cellSize = 1.0f,
                                         float originX = 0.0f, float originZ = 0.0f) {
    std::vector<uint8_t> out = {'V', 'W', 'M', 'P'};
    const auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    const auto f32 = [&](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        u32(bits);
    };
    u32(1);
    u32(static_cast<uint32_t>(rows.empty() ? 0 : rows[0].size()));
    u32(static_cast<uint32_t>(rows.size()));
    f32(cellSize);
    f32(originX);
    f32(originZ);
    for (const std::string& row : rows)
        for (const char c : row) out.push_back(c == '.' ? 3 : c == 'm' ? 1 : c == 'r' ? 2 : 0);
    return out;
}

inline NativeEntry<int32_t (*)(const char*)> s_loadWalkMap{"exp_LoadWalkMap"};
inline NativeEntry<void (*)()> s_unloadWalkMap{"exp_UnloadWalkMap"};

// Loads `rows` as the library's walk map for the test's lifetime.
class WalkMapTest : public ::testing::Test {
protected:
    void LoadMap(const std::vector<std::string>& rows, float cellSize = 1.0f) {
        const auto dir = MakeTempDir("gc_walkmap_");
        const auto file = dir / "fixture.walkmap";
        WriteBytes(file, WalkMapBytes(rows, cellSize));
        ASSERT_EQ(s_loadWalkMap(file.c_str()), 1);
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { s_unloadWalkMap(); }
};

}  // namespace RestTest
