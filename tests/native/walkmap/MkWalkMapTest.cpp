// tools/mkwalkmap: a PNG becomes a walk map whose cells libVelmora answers for (red 128 or more
// movable, green 128 or more real-reachable, first image row at the lowest z).
#include <zlib.h>

#include <array>
#include <cstdlib>

#include "support/WalkMapFixture.h"

namespace RestTest {
namespace {

// These queries answer for the map loaded last through s_loadWalkMap and take world coordinates,
// not cell numbers.
NativeEntry<int32_t (*)(float, float)> s_movable{"exp_GetPixel_Movable"};
NativeEntry<int32_t (*)(float, float)> s_reachable{"exp_GetPixel_Reachable"};
NativeEntry<int32_t (*)(float*, float*)> s_size{"exp_GetMovableMapSize"};

// Appends one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers the type and the data, which is why those two are joined in body first.
void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    const auto be32 = [&](uint32_t v) {
        // PNG numbers are big-endian, so the highest byte goes first: 260 becomes 00 00 01 04.
        for (int i = 3; i >= 0; --i) png.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    be32(static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    be32(static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// An 8-bit RGB PNG of the given pixels (rows of {r, g, b}).
std::vector<uint8_t> Png(const std::vector<std::vector<std::array<uint8_t, 3>>>& rows) {
    // The width comes from the first row, so there must be at least one row and all must be
    // equally long.
    const uint32_t w = static_cast<uint32_t>(rows[0].size()), h = static_cast<uint32_t>(rows.size());
    std::vector<uint8_t> raw;
    for (const auto& row : rows) {
        // Each PNG scanline starts with its filter type, and 0 means unfiltered. A row of four
        // pixels takes 13 bytes.
        raw.push_back(0);
        for (const auto& px : row) raw.insert(raw.end(), px.begin(), px.end());
    }
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(raw.size())));
    // compress reads this as the room available and sets it to the bytes used, so the buffer is
    // cut to that size afterwards.
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // After width and height come 8 bits per channel and colour type 2, plain RGB. The three zeros
    // select the standard compression and filtering and no interlacing.
    Chunk(png, "IHDR",
          {static_cast<uint8_t>(w >> 24), static_cast<uint8_t>(w >> 16), static_cast<uint8_t>(w >> 8),
           static_cast<uint8_t>(w), static_cast<uint8_t>(h >> 24), static_cast<uint8_t>(h >> 16),
           static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h), 8, 2, 0, 0, 0});
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

TEST_F(WalkMapTest, MkWalkMapMakesAMapFromAnImage) {
    const auto dir = MakeTempDir("gc_mkwalkmap_");
    WriteBytes(dir / "map.png", Png({{{255, 255, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 0}},
                                     {{200, 200, 9}, {10, 10, 10}, {128, 127, 0}, {127, 128, 0}}}));
    const std::string tool = std::string(GC_BINARY_DIR) + "/bin/mkwalkmap";
    // The 2 is the cell size. The space after it matters: "2>" would be read by the shell as a
    // redirection of the error output, and the tool would lose the argument.
    const std::string command = tool + " " + (dir / "map.png").string() + " " + (dir / "map.walkmap").string() +
                                " 2 >" + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_EQ(s_loadWalkMap((dir / "map.walkmap").c_str()), 1);

    float w = 0, h = 0;
    EXPECT_EQ(s_size(&w, &h), 1);
    // Four columns and two rows of cells 2 wide give 8 by 4.
    EXPECT_FLOAT_EQ(w, 8.0f);
    EXPECT_FLOAT_EQ(h, 4.0f);
    struct Case {
        float x, z;
        bool movable, reachable;
    };
    // The points are cell centres. z 1 falls in the first image row and z 3 in the second, so a
    // flipped image would fail. (5, 3) reads {128, 127} and (7, 3) reads {127, 128}, which tests
    // both sides of the threshold on both channels.
    const Case cases[] = {{1, 1, true, true}, {3, 1, true, false},  {5, 1, false, true}, {7, 1, false, false},
                          {1, 3, true, true}, {3, 3, false, false}, {5, 3, true, false}, {7, 3, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(s_movable(c.x, c.z) != 0, c.movable) << c.x << ", " << c.z;
        EXPECT_EQ(s_reachable(c.x, c.z) != 0, c.reachable) << c.x << ", " << c.z;
    }

    // What is not a PNG is refused with a message.
    WriteBytes(dir / "bad.png", {'n', 'o', 't'});
    const std::string bad = tool + " " + (dir / "bad.png").string() + " " + (dir / "bad.walkmap").string() + " >" +
                            (dir / "out.txt").string() + " 2>&1";
    EXPECT_NE(std::system(bad.c_str()), 0);
    // A refused image must not leave a map behind under the output name.
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.walkmap"));
    std::filesystem::remove_all(dir);
}

// A link planted at the output's name is replaced by the map, never written through.
TEST_F(WalkMapTest, MkWalkMapReplacesALinkAtTheOutputName) {
    const auto dir = MakeTempDir("gc_mkwalkmap_");
    WriteBytes(dir / "map.png", Png({{{255, 255, 0}}}));
    WriteBytes(dir / "victim", {'u', 'n', 't', 'o', 'u', 'c', 'h', 'e', 'd'});
    std::filesystem::create_symlink(dir / "victim", dir / "map.walkmap");
    const std::string command = std::string(GC_BINARY_DIR) + "/bin/mkwalkmap " + (dir / "map.png").string() + " " +
                                (dir / "map.walkmap").string() + " 2 >" + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // is_symlink looks at the name itself without following it, so this tells a replaced link from
    // one that was written through.
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "map.walkmap"));
    // Nine is the length of "untouched". A map written through the link would have changed the
    // size.
    EXPECT_EQ(std::filesystem::file_size(dir / "victim"), 9u);
    EXPECT_EQ(s_loadWalkMap((dir / "map.walkmap").c_str()), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace RestTest
