// The native library's GIF conversion through its entry point: colours and transparency, interlaced
// rows, images placed on the screen and cut at its edge, the PNG's name, and files it refuses.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "system/NativeLibrary.h"
#include "engine/render/Texture2D.h"
#include "support/TempDir.h"
#include "system/IO/File.h"

namespace RestTest {
namespace {

namespace fs = std::filesystem;

// The cases below pin its results: 0 when the PNG was written, -1 for a null path or a file it
// cannot read as a GIF, -2 for a screen that is too large, and -3 when the PNG cannot be written.
NativeEntry<int32_t (*)(const char*)> s_convert{"gifConvertPng"};

// Black, red, green, blue.
const GifColorType kColours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// The cases fill this by position, so the order of the fields matters. Screen and image have
// separate sizes, which lets a case put an image partly off the screen.
struct GifImage {
    int32_t screenWidth = 0, screenHeight = 0;
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool interlace = false;
    int32_t transparent = NO_TRANSPARENT_COLOR;
    // The values are indices into kColours. WriteGif reads width bytes from each of height rows,
    // so the rows must be at least that many and that long.
    std::vector<std::vector<uint8_t>> rows;  // in image order; written interlaced when asked
};

// Returns void because ASSERT_NE needs it. A failed assertion leaves this function alone, and the
// calling test goes on.
void WriteGif(const fs::path& file, const GifImage& image) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(file.c_str(), false, &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    // Transparency travels in an extension block that came with GIF89, so the file is marked as
    // that version.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(4, kColours);
    EGifPutScreenDesc(gif, image.screenWidth, image.screenHeight, 8, 0, map);
    // The extension applies to the image that follows it, so it has to be written before the image
    // descriptor.
    if (image.transparent != NO_TRANSPARENT_COLOR) {
        GraphicsControlBlock control{};
        control.TransparentColor = image.transparent;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    }
    EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, image.interlace, nullptr);
    std::vector<size_t> order;
    if (image.interlace) {
        // The four passes as first row and step. With ten rows the order becomes 0, 8, then 4,
        // then 2, 6, then 1, 3, 5, 7, 9.
        for (const auto& [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}}) {
            for (int32_t y = start; y < image.height; y += step) order.push_back(static_cast<size_t>(y));
        }
    } else {
        for (int32_t y = 0; y < image.height; ++y) order.push_back(static_cast<size_t>(y));
    }
    for (size_t row : order) {
        // EGifPutLine takes a pointer to mutable pixels, so it gets a copy and the case's rows
        // stay as they are.
        std::vector<uint8_t> line = image.rows[row];
        EGifPutLine(gif, line.data(), image.width);
    }
    // Closing finishes the file, which must happen before it is converted. giflib keeps its own
    // copy of the colour map, so the one made here is freed separately.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
}

// The PNG's pixels as 0xRRGGBBAA, top row first.
std::vector<uint32_t> ReadPng(const fs::path& file) {
    const Ref<VornicEngine::Texture2D> image =
        VornicEngine::Texture2D::Decode(file.string(), System::IO::File::ReadAllBytes(file.string()));
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < image->height(); ++y) {
        for (int32_t x = 0; x < image->width(); ++x) pixels.push_back(image->GetPixelRGBA(x, y));
    }
    return pixels;
}

// kClear is zero in all four channels, so a clear pixel must have its colour cleared as well as
// its alpha.
constexpr uint32_t kR = 0xFF0000FF, kG = 0x00FF00FF, kB = 0x0000FFFF, kK = 0x000000FF, kClear = 0;

class GifToPngTest : public ::testing::Test {
protected:
    TempDir dir{"gc_gif_"};
};

TEST_F(GifToPngTest, ColoursTransparencyRowsAndPlacement) {
    struct Case {
        const char* name;
        GifImage gif;
        std::vector<uint32_t> expected;
    };
    // The numbers are screen size, image position, image size. In "transparent" index 2, green, is
    // the clear one. In "placed" the image's first pixel alone lands on the screen, at (2, 1),
    // which is the sixth value expected.
    const std::vector<Case> cases = {
        {"plain", {3, 2, 0, 0, 3, 2, false, NO_TRANSPARENT_COLOR, {{1, 2, 3}, {0, 1, 2}}}, {kR, kG, kB, kK, kR, kG}},
        {"transparent", {3, 1, 0, 0, 3, 1, false, 2, {{1, 2, 3}}}, {kR, kClear, kB}},
        // Ten rows written in the four interlace passes come out in image order.
        {"interlaced",
         {1, 10, 0, 0, 1, 10, true, NO_TRANSPARENT_COLOR, {{0}, {1}, {2}, {3}, {0}, {1}, {2}, {3}, {0}, {1}}},
         {kK, kR, kG, kB, kK, kR, kG, kB, kK, kR}},
        // An image at (2, 1) on a 3 x 2 screen: what lies off the screen is cut, the rest is clear.
        {"placed",
         {3, 2, 2, 1, 2, 2, false, NO_TRANSPARENT_COLOR, {{1, 2}, {3, 3}}},
         {kClear, kClear, kClear, kClear, kClear, kR}},
    };
    for (const Case& c : cases) {
        const fs::path gif = dir.Path() / (std::string(c.name) + ".gif");
        WriteGif(gif, c.gif);
        // Stops the test on failure, since ReadPng would have no picture to decode.
        ASSERT_EQ(s_convert(gif.c_str()), 0) << c.name;
        const fs::path png = dir.Path() / (std::string(c.name) + ".png");
        EXPECT_EQ(ReadPng(png), c.expected) << c.name;
        // A finished conversion leaves no partly written file beside the PNG.
        EXPECT_FALSE(fs::exists(png.string() + ".part")) << c.name;
    }
}

TEST_F(GifToPngTest, ThePngIsNamedAfterTheGif) {
    const GifImage one{1, 1, 0, 0, 1, 1, false, NO_TRANSPARENT_COLOR, {{1}}};
    // A final .gif in either case is replaced, and just the last one: two.gif.gif keeps its first.
    // A name without it gets .png added.
    for (const auto& [name, png] : {std::pair{"UPPER.GIF", "UPPER.png"}, std::pair{"noext", "noext.png"},
                                    std::pair{"two.gif.gif", "two.gif.png"}}) {
        WriteGif(dir.Path() / name, one);
        EXPECT_EQ(s_convert((dir.Path() / name).c_str()), 0) << name;
        EXPECT_TRUE(fs::exists(dir.Path() / png)) << name;
    }
}

TEST_F(GifToPngTest, FilesThatAreNotGifsOrTooLargeAreRefused) {
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // the conversion reads it.
    std::ofstream(dir.Path() / "text.gif") << "not a picture";
    WriteGif(dir.Path() / "whole.gif",
             {4, 4, 0, 0, 4, 4, false, NO_TRANSPARENT_COLOR, {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}});
    {
        const std::string whole = System::IO::File::ReadAllText((dir.Path() / "whole.gif").string());
        std::ofstream(dir.Path() / "cut.gif", std::ios::binary) << whole.substr(0, whole.size() / 2);
    }
    // The image is a single pixel, so the file is tiny. It is the screen it claims, 65535 x 65535
    // or about 17 GB at four bytes a pixel, that gets it refused.
    WriteGif(dir.Path() / "huge.gif", {65535, 65535, 0, 0, 1, 1, false, NO_TRANSPARENT_COLOR, {{1}}});
    struct Case {
        std::string name;
        int32_t result;
    };
    for (const Case& c : {Case{"missing.gif", -1}, Case{"text.gif", -1}, Case{"cut.gif", -1}, Case{"huge.gif", -2}}) {
        EXPECT_EQ(s_convert((dir.Path() / c.name).c_str()), c.result) << c.name;
        // Dropping four characters removes ".gif", which gives the name the PNG would have had.
        EXPECT_FALSE(fs::exists(dir.Path() / (c.name.substr(0, c.name.size() - 4) + ".png"))) << c.name;
    }
    EXPECT_EQ(s_convert(nullptr), -1);
    // A PNG that cannot be written: its folder is a file.
    fs::create_directories(dir.Path() / "ro");
    WriteGif(dir.Path() / "ro" / "x.gif", {1, 1, 0, 0, 1, 1, false, NO_TRANSPARENT_COLOR, {{1}}});
    // A directory holding the name x.png.part means no file can be opened there for writing.
    fs::create_directories(dir.Path() / "ro" / "x.png.part");
    EXPECT_EQ(s_convert((dir.Path() / "ro" / "x.gif").c_str()), -3);
}

}  // namespace
}  // namespace RestTest
