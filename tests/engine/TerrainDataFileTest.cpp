// Terrain data files: a good file gives its resolution, size and heights; every malformed file is
// refused by name before its heights are allocated; NaN heights given in code read as 0.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/TerrainFile.h"
#include "engine/physics/TerrainData.h"
#include "system/Exception.h"

namespace {

using namespace VornicEngine;

class TerrainDataFileTest : public EngineFixture {};

// The 16-bit samples scale so that 65535 is the full height. 32768 / 65535 * 10 is about 5.0001,
// so the middle sample is compared with a tolerance, while the two ends are exact.
TEST_F(TerrainDataFileTest, AGoodFileGivesItsHeights) {
    // 3 x 3 samples rising along x: 0, half, all of the 10-unit height.
    const auto file = TerrainFile(3, 4, 10, 6, {0, 32768, 65535, 0, 32768, 65535, 0, 32768, 65535});
    Ref<TerrainData> data = TerrainData::Decode("hills", file);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name(), "hills");
    EXPECT_EQ(data->heightmapResolution(), 3);
    EXPECT_EQ(data->size(), Vector3(4, 10, 6));
    EXPECT_FLOAT_EQ(data->GetHeight(0, 1), 0.0f);
    EXPECT_NEAR(data->GetHeight(1, 1), 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(data->GetHeight(2, 2), 10.0f);
    // 0.75 of the width lies at sample 1.5, halfway between heights 5 and 10, which gives 7.5. The
    // three rows are equal, so the second coordinate does not affect the result.
    EXPECT_NEAR(data->GetInterpolatedHeight(0.75f, 0.5f), 7.5f, 1e-3f);
}

TEST_F(TerrainDataFileTest, MalformedFilesAreRefusedByName) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::vector<uint16_t> four(4, 100);
    // Four samples of 2 bytes after the 20-byte header make 28 bytes. One byte more or less has to
    // be refused, so the length check is exact in both directions.
    auto longer = TerrainFile(2, 1, 1, 1, four);
    longer.push_back(0);
    auto shorter = TerrainFile(2, 1, 1, 1, four);
    shorter.pop_back();
    auto cut = TerrainFile(2, 1, 1, 1, {});
    // 12 bytes end inside the 20-byte header, so the size fields cannot all be read.
    cut.resize(12);
    auto magic = TerrainFile(2, 1, 1, 1, four);
    magic[3] = 'X';
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        const char* says;
    } cases[] = {
        {"empty", {}, "not a terrain data file"},
        {"header cut short", cut, "not a terrain data file"},
        {"bad magic", magic, "not a terrain data file"},
        {"resolution 1", TerrainFile(1, 1, 1, 1, {5}), "resolution 1 is not 2 to 4097"},
        {"resolution above the largest", TerrainFile(4098, 1, 1, 1, {}), "resolution 4098"},
        // A resolution whose samples would need gigabytes, in a file of a few bytes.
        {"resolution of 2^32 - 1", TerrainFile(0xFFFFFFFFu, 1, 1, 1, {}), "resolution 4294967295"},
        {"largest resolution, no heights", TerrainFile(4097, 1, 1, 1, {}), "needs 33570838 bytes, the file has 20"},
        {"one byte short", shorter, "needs 28 bytes, the file has 27"},
        {"one byte after the heights", longer, "needs 28 bytes, the file has 29"},
        {"NaN size", TerrainFile(2, nan, 1, 1, four), "finite"},
        {"infinite height", TerrainFile(2, 1, inf, 1, four), "finite"},
        {"negative size", TerrainFile(2, 1, 1, -1, four), "not negative"},
    };
    // A case that decodes or gives the wrong message is recorded and the loop goes on, but an
    // exception of another type leaves the loop and fails the whole test.
    for (const auto& c : cases) {
        try {
            TerrainData::Decode("hills", c.file);
            ADD_FAILURE() << c.name << ": decoded";
        } catch (const System::FormatException& e) {
            // The message has to carry both the name given to Decode and the reason, so that a
            // refusal for some other reason does not pass.
            const std::string what = e.what();
            EXPECT_NE(what.find("terrain data hills"), std::string::npos) << c.name << ": " << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << c.name << ": " << what;
        }
    }
}

TEST_F(TerrainDataFileTest, NanHeightsReadAsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto data = MakeRef<TerrainData>();
    data->SetheightmapResolution(2);
    data->Setsize({1, 10, 1});
    // Values run along x first, so 2.0 is sample (1, 0). It is clamped to 1 and reads as the full
    // 10, -1 is clamped to 0, and 0.5 gives 5.
    data->SetHeights({nan, 2.0f, -1.0f, 0.5f});
    EXPECT_EQ(data->GetHeight(0, 0), 0.0f);
    EXPECT_EQ(data->GetHeight(1, 0), 10.0f);
    EXPECT_EQ(data->GetHeight(0, 1), 0.0f);
    EXPECT_EQ(data->GetHeight(1, 1), 5.0f);
}

}  // namespace
