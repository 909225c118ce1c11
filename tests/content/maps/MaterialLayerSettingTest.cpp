// The map file reader (the head, the blocks, every failure line), the cell rule and the rectangle
// walk, the lookups on a map without cells, and the reader over a pack-system file.
#include "content/maps/MaterialLayerSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "MapFileWriter.h"
#include "support/PackFixture.h"
#include "support/PeakMemory.h"
#include "system/Exception.h"
#include "system/IO/MemoryStream.h"

namespace {

using MaterialLayer::MaterialLayerSetting;
using VornicEngine::LogType;
using VornicEngine::Vector2;

// Feeds byte vectors made by MapFileWriter to the map reader and checks the map or the logged
// lines that come out. A file is a head of length-prefixed strings, then one material byte per
// cell, then one float height per cell. The reader returns null for bad content, and most failures
// also log a line, which the tests compare in full. The look-up tests then turn positions into
// cell indices, and the rectangle look-up is measured against the single-point one. The size and
// timing tests bound what a small file can make the reader do.
Ref<MaterialLayerSetting> Read(const std::vector<uint8_t>& bytes) {
    System::IO::MemoryStream stream(bytes);
    return MaterialLayerSetting::TryDeserialize(stream);
}

// A 4 x 2 map whose cell i holds material 10 + i and height 0.5 * i.
std::vector<uint8_t> FourByTwo() {
    // Data returns a reference into the temporary writer; returning by value copies the bytes
    // before the writer is destroyed.
    return MapFileWriter()
        .Head(4, 2)
        .Bytes({10, 11, 12, 13, 14, 15, 16, 17})
        .Floats({0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f})
        .Data();
}

class MaterialLayerSettingTest : public ::testing::Test {
protected:
    // The failure lines are expected here, so they are kept off standard error and read through
    // the capture instead.
    void SetUp() override { VornicEngine::Debug::SetEchoToStandardError(false); }
    std::vector<std::string> Errors() const { return m_log.Texts(LogType::Error); }
    EngineLogCapture m_log;
};

TEST_F(MaterialLayerSettingTest, ReadsAFourByTwoMapAndLooksUpItsCells) {
    auto map = Read(FourByTwo());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->MapWidth(), 4);
    EXPECT_EQ(map->MapLength(), 2);
    EXPECT_EQ(map->halfWidth, 2.0f);
    EXPECT_EQ(map->halfLength, 1.0f);
    EXPECT_EQ(map->LayerNames(), (std::vector<std::string>{"Grass", "Stone"}));
    EXPECT_TRUE(map->Initialized());

    struct Case {
        Vector2 position;
        int32_t cell;
    };
    // A cell is z * width + x, with x = ceil(position.x + halfWidth) held to 0..3 and z likewise
    // to 0..1. For (0, 0) that is x 2 and z 1, so 1 * 4 + 2 = 6. The second component of the
    // position stands for z.
    const Case cases[] = {
        {{0, 0}, 6},          // x 2, z 1
        {{-2.5f, -1.5f}, 0},  // outside, on the first cell
        {{100, 100}, 7},      // outside, on the last cell
        {{-1.5f, -0.5f}, 5},  // x ceil(0.5) = 1, z ceil(0.5) = 1
        {{-2, -1}, 0},        // exactly on the lower border
        {{0.5f, -1.5f}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position.x) + ", " + std::to_string(c.position.y));
        const int32_t expected = c.cell;
        EXPECT_EQ(map->GetCellIndex(c.position), expected);
        EXPECT_EQ(map->GetMaterialIndex(c.position), 10 + expected);
        // This holds the height found by the latest look-up, so it has to be read after the
        // look-up of the same position. Cell 6 gives 3.
        EXPECT_EQ(map->CurrentHeight(), 0.5f * expected);
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MaterialLayerSettingTest, RectangleListsDistinctCellsInWalkOrder) {
    auto map = Read(FourByTwo());
    ASSERT_TRUE(map);
    struct Case {
        Vector2 center, size;
        std::vector<int32_t> cells;
    };
    // The walk takes x in the outer loop and z in the inner one. In the first case x and z each
    // run over -1 and 0: (-1, -1) is cell 1, (-1, 0) is cell 5, then come 2 and 6. Coordinates
    // outside fold onto border cells, and a cell already listed is not repeated.
    const Case cases[] = {
        {{0, 0}, {2, 2}, {1, 5, 2, 6}},
        {{0, 0}, {0, 0}, {}},             // no extent: no cells
        {{-50, -50}, {4, 4}, {0}},        // far outside: the corner cell once
        {{-1e8f, 0}, {1e8f, 2}, {0, 4}},  // a huge rectangle off the map walks only its border
        {{0, 0}, {100, 100}, {0, 4, 1, 5, 2, 6, 3, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.center.x) + " size " + std::to_string(c.size.x));
        EXPECT_EQ(map->GetCellIndex(c.center, c.size), c.cells);
    }
}

// The rectangle walk against the one-point look-up of every whole coordinate it covers (its far
// ends cut at the map's width and length), kept once in first-touch order: on a map of odd and even
// sides, with centres on and off cell borders, and on a map without stored cells, where every cell
// folds onto one.
TEST_F(MaterialLayerSettingTest, RectangleMatchesThePointLookUpOfEveryCoveredCoordinate) {
    // The plain model the real walk is held to: visit each whole coordinate and ask for its cell.
    // It is slow for large rectangles, so the sizes below stay small.
    const auto touched = [](const MaterialLayerSetting& map, Vector2 center, Vector2 size) {
        std::vector<int32_t> cells;
        const auto lo = [](float c, float s) { return static_cast<int>(std::floor(c - s / 2)); };
        // The cut can leave nothing to visit. On the map one cell wide, centre 3 with size 1 would
        // run from 2 to below 1, and the expected list is empty.
        const auto hi = [](float c, float s, int cut) { return std::min(static_cast<int>(std::ceil(c + s / 2)), cut); };
        for (int x = lo(center.x, size.x); x < hi(center.x, size.x, map.MapWidth()); ++x) {
            for (int z = lo(center.y, size.y); z < hi(center.y, size.y, map.MapLength()); ++z) {
                const int32_t cell = map.GetCellIndex(Vector2(static_cast<float>(x), static_cast<float>(z)));
                // A linear search instead of a set, because the order of first touch is part of
                // the result.
                if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
            }
        }
        return cells;
    };
    MaterialLayerSetting fiveByThree(5, 3);
    // The claimed width 0 is reported as 1 while no cells are stored, so this map has a length of
    // 6 to walk but a single cell index to return.
    auto withoutCells = Read(MapFileWriter().Head(0, 6).Data());
    ASSERT_TRUE(withoutCells);
    const Vector2 centers[] = {{0, 0}, {0.5f, -0.5f}, {-2.5f, 1.5f}, {3, -4}, {-7.25f, 0.75f}, {1.5f, 1.5f}};
    const Vector2 sizes[] = {{1, 1}, {2, 3}, {3.5f, 0.5f}, {6, 6}, {20, 1}, {1, 20}};
    for (const MaterialLayerSetting* map : {&fiveByThree, withoutCells.Get()}) {
        for (const Vector2& center : centers) {
            for (const Vector2& size : sizes) {
                SCOPED_TRACE(std::to_string(map->MapWidth()) + " wide, centre " + std::to_string(center.x) + ", " +
                             std::to_string(center.y) + " size " + std::to_string(size.x) + ", " +
                             std::to_string(size.y));
                EXPECT_EQ(map->GetCellIndex(center, size), touched(*map, center, size));
            }
        }
    }
}

TEST_F(MaterialLayerSettingTest, HeadStrings) {
    struct Case {
        const char* what;
        std::vector<std::string> head;
        std::vector<std::string> names;
    };
    // Names are split at commas, empty ones are dropped, and a key repeated inside a string is
    // removed. A string longer than 127 bytes needs a second length byte. The last case shows that
    // text after a second equals sign and spaces around a number are tolerated, since exactly one
    // cell is read.
    const Case cases[] = {
        {"no layer string", {"MapWidth=1", "MapHeight=1"}, {}},
        {"two commas", {"MapWidth=1", "MapHeight=1", "MaterialLayers=Grass,,Stone"}, {"Grass", "Stone"}},
        {"several strings append",
         {"MaterialLayers=Sand", "MapWidth=1", "MapHeight=1", "MaterialLayers=Mud,"},
         {"Sand", "Mud"}},
        {"key repeated inside", {"MaterialLayers=A,MaterialLayers=B", "MapWidth=1", "MapHeight=1"}, {"A", "B"}},
        {"a string of 300 bytes: a two-byte length",
         {"MapWidth=1", "MapHeight=1", "MaterialLayers=" + std::string(140, 'a') + "," + std::string(145, 'b')},
         {std::string(140, 'a'), std::string(145, 'b')}},
        {"unknown strings ignored", {"Author=x", "MapWidth=1=7", "MapHeight= 1 ", "Version=3"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFileWriter w;
        w.String("MaterialLayerFileHead");
        for (const std::string& s : c.head) w.String(s);
        // One material and one height follow directly after the end mark. Reading them back as 4
        // and 2.5 shows that the reader stopped at the right byte whatever the head held.
        w.String("FileHeadEnd").Bytes({4}).Floats({2.5f});
        auto map = Read(w.Data());
        ASSERT_TRUE(map);
        EXPECT_EQ(map->LayerNames(), c.names);
        EXPECT_EQ(map->CellMaterialIndexs(), std::vector<uint8_t>{4});
        EXPECT_EQ(map->CellHeight(), std::vector<float>{2.5f});
    }
}

TEST_F(MaterialLayerSettingTest, FailuresLogTheirLineAndReturnNothing) {
    const std::vector<uint8_t> full = FourByTwo();
    // The heights are the last 8 * 4 = 32 bytes. Cutting 3 bytes before this offset leaves 5 of
    // the 8 materials; cutting 1 byte from the end spoils only the last height.
    const size_t heightsAt = full.size() - 8 * sizeof(float);
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        // The lines in the order they are logged. An empty list means that the file is refused
        // silently, as happens when the first string is not the expected tag.
        std::vector<std::string> errors;
    };
    std::vector<uint8_t> longPrefix = MapFileWriter().String("MaterialLayerFileHead").Data();
    // A 32-bit length takes at most five bytes of seven bits, but here the fifth byte still
    // announces another one.
    longPrefix.insert(longPrefix.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    const Case cases[] = {
        {"empty file", {}, {"无法读取材质分布图文件头！"}},
        {"first string cut", {21, 'M', 'a'}, {"无法读取材质分布图文件头！"}},
        {"wrong first string", MapFileWriter().String("SomethingElse").Head(1, 1).Data(), {}},
        {"head without its end",
         MapFileWriter().String("MaterialLayerFileHead").String("MapWidth=2").Data(),
         {"无法读取材质分布图文件头数据！"}},
        {"head string with a broken length", longPrefix, {"无法读取材质分布图文件头数据！"}},
        {"width not a number",
         MapFileWriter().String("MaterialLayerFileHead").String("MapWidth=four").String("FileHeadEnd").Data(),
         {"无法解析材质分布图文件头MapWidth属性！"}},
        {"height too large",
         MapFileWriter().String("MaterialLayerFileHead").String("MapHeight=99999999999").String("FileHeadEnd").Data(),
         {"无法解析材质分布图文件头MapHeight属性！"}},
        {"material block cut",
         std::vector<uint8_t>(full.begin(), full.begin() + heightsAt - 3),
         {"材质分布图文件不完整，读取材质ID号失败！"}},
        {"height block cut",
         std::vector<uint8_t>(full.begin(), full.end() - 1),
         {"材质分布图文件不完整，读取高度数据失败！"}},
        {"negative width and length (their product is 1)",
         MapFileWriter().Head(-1, -1).Bytes({4}).Floats({1}).Data(),
         {"the material-layer map claims the size -1 x -1, below zero"}},
        {"negative length",
         MapFileWriter().Head(3, -2).Data(),
         {"the material-layer map claims the size 3 x -2, below zero"}},
        {"more layer names than a material byte can index",
         MapFileWriter()
             .Head(
                 1, 1,
                 "MaterialLayers=" +
                     [] {
                         std::string names;
                         // 257 names, one more than the 256 values a material byte can take. The
                         // comma at the end adds no name.
                         for (int i = 0; i < 257; ++i) names += "L" + std::to_string(i) + ",";
                         return names;
                     }())
             .Bytes({4})
             .Floats({1})
             .Data(),
         {"the material-layer map names more than 256 layers"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is compared with its own lines only.
        m_log.Clear();
        EXPECT_FALSE(Read(c.data));
        EXPECT_EQ(Errors(), c.errors);
    }
}

TEST_F(MaterialLayerSettingTest, AHeadOfManyKeysAndNamesIsReadInOnePass) {
    // 50000 keys in one string: erasing each from the whole string took time quadratic in its length.
    std::string keys;
    // 15 bytes per key make a string of 750000 bytes, which leaves a single name once the keys are
    // removed.
    for (int i = 0; i < 50000; ++i) keys += "MaterialLayers=";
    const auto start = std::chrono::steady_clock::now();
    auto map = Read(MapFileWriter().Head(1, 1, keys + "Grass").Bytes({4}).Floats({1}).Data());
    // The time includes building the file, since the writer runs inside the measured expression.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->LayerNames(), std::vector<std::string>{"Grass"});

    // A million one-byte names are refused with their bound, not kept at 30 bytes each.
    std::string names = "MaterialLayers=";
    for (int i = 0; i < 1000000; ++i) names += "a,";
    // Started after the names are built, so their own two megabytes do not count. The writer's
    // buffers do, and the bound of 16 times the text, about 32 megabytes, has to leave room for
    // them.
    const PeakMemory peak;
    EXPECT_FALSE(Read(MapFileWriter().Head(1, 1, names).Bytes({4}).Floats({1}).Data()));
    if (peak.Available()) {
        EXPECT_LT(peak.GrowthBytes(), 16 * names.size());
    }
}

TEST_F(MaterialLayerSettingTest, HugeSizeClaimFailsBeforeAllocating) {
    // 100000 x 100000 cells (beyond 32 bits) claimed by a file of a few dozen bytes.
    const PeakMemory peak;
    // The product is 10000000000; kept in 32 bits it would wrap to 1410065408. The claim has to be
    // compared with the bytes that are left before any block is allocated.
    EXPECT_FALSE(Read(MapFileWriter().Head(100000, 100000).Bytes({1, 2, 3}).Data()));
    EXPECT_EQ(Errors(), std::vector<std::string>{"材质分布图文件不完整，读取材质ID号失败！"});
    m_log.Clear();
    // The materials fit, the heights do not.
    EXPECT_FALSE(Read(MapFileWriter().Head(1000, 1000).Bytes(std::vector<uint8_t>(1000000, 1)).Data()));
    // One million material bytes are present, but the four million bytes of heights are not.
    EXPECT_EQ(Errors(), std::vector<std::string>{"材质分布图文件不完整，读取高度数据失败！"});
    if (peak.Available()) {
        EXPECT_LT(peak.GrowthBytes(), kSmallFileMemoryBudget);
    }
}

TEST_F(MaterialLayerSettingTest, WidthZeroBuildsAMapWithoutCells) {
    // 0 x 100000 cells: no block is read and nothing is allocated for the length.
    auto map = Read(MapFileWriter().Head(0, 100000).Data());
    ASSERT_TRUE(map);
    // The width is raised to 1 with this line, and the map is still returned.
    EXPECT_EQ(Errors(), std::vector<std::string>{"地图宽度最少为1！"});
    EXPECT_EQ(map->MapWidth(), 1);
    EXPECT_EQ(map->MapLength(), 100000);
    // Half of the claimed width 0, not of the raised width 1, which would give 0.5.
    EXPECT_EQ(map->halfWidth, 0.0f);
    EXPECT_TRUE(map->CellMaterialIndexs().empty());
    EXPECT_TRUE(map->CellHeight().empty());

    m_log.Clear();
    // A value other than zero, so that a failed look-up writing 0 would be noticed.
    map->SetCurrentHeight(7.0f);
    EXPECT_EQ(map->GetMaterialIndex(Vector2(1.34f, -3)), 0);
    EXPECT_EQ(map->CurrentHeight(), 7.0f);  // unchanged
    // The position is logged with one decimal, so 1.34 appears as 1.3.
    EXPECT_EQ(Errors(), std::vector<std::string>{"Out of range: GetMaterialIndex-->(1.3, -3.0)"});
}

TEST_F(MaterialLayerSettingTest, ConstructorDefaults) {
    MaterialLayerSetting map(3, 2);
    EXPECT_EQ(map.CellMaterialIndexs(), std::vector<uint8_t>(6, 0));
    EXPECT_EQ(map.CellHeight(), std::vector<float>(6, 0.0f));
    EXPECT_EQ(map.LayerNames(),
              (std::vector<std::string>{"Grass", "Stone", "Sand", "Water", "Iron", "Wood", "Snow", "Mud"}));
    EXPECT_TRUE(Errors().empty());

    // The constructor raises a negative length to 1 and logs it, whereas the file reader refuses a
    // negative size.
    MaterialLayerSetting small(0, -4);
    EXPECT_EQ(small.MapWidth(), 1);
    EXPECT_EQ(small.MapLength(), 1);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"地图宽度最少为1！", "地图长度最少为1！"}));
    // The cell position rule, as it stands.
    EXPECT_EQ(map.GetCellPosition(4).x, 1 - 1.5f + 0.5f);
    EXPECT_EQ(map.GetCellPosition(4).y, 1 - 1.0f + 0.5f);
}

class MaterialLayerFileTest : public PackFixture {};

TEST_F(MaterialLayerFileTest, ReadsThroughThePackFilesAndRaisesForAMissingPath) {
    const std::vector<uint8_t> bytes = FourByTwo();
    // Built from a range and not from a C string, because the heights contain zero bytes.
    WriteFile("layer/Maps/ground.mlm", std::string(bytes.begin(), bytes.end()));
    // The layer's root is the folder "layer", so the path given to the reader starts below it.
    ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "layer").string(), true));
    auto map = MaterialLayerSetting::TryDeserialize("Maps/ground.mlm");
    ASSERT_TRUE(map);
    // The centre is cell 6, whose material is 10 + 6.
    EXPECT_EQ(map->GetMaterialIndex(Vector2(0, 0)), 16);
    // A missing file raises, while a file with bad content gives null.
    EXPECT_THROW(MaterialLayerSetting::TryDeserialize("Maps/missing.mlm"), System::IO::IOException);
}

}  // namespace
