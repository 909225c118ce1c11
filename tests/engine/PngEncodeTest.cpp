// The engine's PNG writer: its streamed bytes are libpng's own in-memory file byte for byte (images
// that compress well and that do not compress at all, rows handed over at once or in bands), they
// come in pieces of a few KiB, and a sink that refuses a piece, pixels that are too few, rows too many
// or missing and an image without size end the encoding as a failure.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/render/PngEncode.h"

namespace EngineTests {
namespace {

using VornicEngine::EncodePng;
using VornicEngine::PngRowWriter;

png_image Image(uint32_t width, uint32_t height, uint32_t format) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
    return image;
}

// libpng's simplified writer into memory, sized by its own first call.
std::vector<uint8_t> LibpngInMemory(png_image image, const std::vector<uint8_t>& pixels) {
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    EXPECT_NE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr), 0);
    out.resize(size);
    return out;
}

struct Case {
    const char* name;
    uint32_t width, height, format;
    bool noise;  // random bytes: the file is larger than half the pixels
};

TEST(PngEncodeTest, StreamedBytesAreLibpngsInMemoryFileInSmallPieces) {
    const Case cases[] = {
        {"rgba, a few colours", 1280, 720, PNG_FORMAT_RGBA, false},
        {"rgba noise", 300, 200, PNG_FORMAT_RGBA, true},
        {"rgb noise", 257, 129, PNG_FORMAT_RGB, true},
        {"grey", 64, 48, PNG_FORMAT_GRAY, false},
        {"one pixel", 1, 1, PNG_FORMAT_RGBA, false},
        {"one long row", 4096, 1, PNG_FORMAT_RGBA, true},
    };
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const png_image image = Image(c.width, c.height, c.format);
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
        for (size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = c.noise ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>((i / 4096) * 37);
        }
        const std::vector<uint8_t> expected = LibpngInMemory(image, pixels);

        png_image streamed = image;
        std::vector<uint8_t> joined;
        size_t largest = 0;
        ASSERT_TRUE(EncodePng(streamed, pixels.data(), pixels.size(), [&](std::span<const uint8_t> piece) {
            largest = std::max(largest, piece.size());
            joined.insert(joined.end(), piece.begin(), piece.end());
            return true;
        })) << streamed.message;
        EXPECT_EQ(joined, expected);
        EXPECT_LE(largest, 64u * 1024);

        // In bands of 7 rows, as the screen capture hands them over.
        std::vector<uint8_t> banded;
        PngRowWriter writer(c.width, c.height, c.format, [&](std::span<const uint8_t> piece) {
            banded.insert(banded.end(), piece.begin(), piece.end());
            return true;
        });
        const size_t rowBytes = pixels.size() / c.height;
        for (uint32_t y = 0; y < c.height; y += 7) {
            ASSERT_TRUE(writer.Write(pixels.data() + y * rowBytes, std::min(7u, c.height - y))) << writer.message();
        }
        ASSERT_TRUE(writer.Finish()) << writer.message();
        EXPECT_EQ(banded, expected);

        png_image whole = image;
        std::vector<uint8_t> out;
        ASSERT_TRUE(EncodePng(whole, pixels.data(), pixels.size(), out)) << whole.message;
        EXPECT_EQ(out, expected);
    }
}

TEST(PngEncodeTest, ARefusingSinkOrTooFewPixelsFail) {
    const png_image image = Image(200, 100, PNG_FORMAT_RGBA);
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    std::mt19937 rng(3);
    for (uint8_t& p : pixels) p = static_cast<uint8_t>(rng());
    // Refused at the first piece, and after some pieces went through.
    for (const size_t accepted : {size_t{0}, size_t{20000}}) {
        SCOPED_TRACE(accepted);
        png_image refused = image;
        size_t taken = 0;
        size_t callsAfterRefusal = 0;
        bool refusedOnce = false;
        EXPECT_FALSE(EncodePng(refused, pixels.data(), pixels.size(), [&](std::span<const uint8_t> piece) {
            if (refusedOnce) ++callsAfterRefusal;
            if (taken + piece.size() > accepted) {
                refusedOnce = true;
                return false;
            }
            taken += piece.size();
            return true;
        }));
        EXPECT_TRUE(refusedOnce);
        EXPECT_EQ(callsAfterRefusal, 0u);
    }

    png_image shortOfPixels = image;
    std::vector<uint8_t> out = {1, 2, 3};
    EXPECT_FALSE(EncodePng(shortOfPixels, pixels.data(), pixels.size() - 1, out));
    EXPECT_TRUE(out.empty());
    EXPECT_NE(std::string(shortOfPixels.message).find("bytes for a 200x100 image"), std::string::npos)
        << shortOfPixels.message;
}

TEST(PngEncodeTest, RowsTooManyOrMissingAndImagesWithoutSizeFail) {
    const auto sink = [](std::span<const uint8_t>) { return true; };
    const std::vector<uint8_t> rows(4 * 4 * 5, 0x40);
    {
        PngRowWriter writer(4, 4, PNG_FORMAT_RGBA, sink);
        EXPECT_TRUE(writer.Write(rows.data(), 3));
        EXPECT_FALSE(writer.Write(rows.data(), 2));
        EXPECT_EQ(writer.message(), "more rows than the image has");
        EXPECT_FALSE(writer.Finish());
    }
    {
        PngRowWriter writer(4, 4, PNG_FORMAT_RGBA, sink);
        EXPECT_TRUE(writer.Write(rows.data(), 3));
        EXPECT_FALSE(writer.Finish());
        EXPECT_EQ(writer.message(), "the image's rows are not all written");
    }
    struct Bad {
        uint32_t width, height, format;
    };
    for (const Bad bad : {Bad{0, 4, PNG_FORMAT_RGBA}, Bad{4, 0, PNG_FORMAT_RGB}, Bad{4, 4, PNG_FORMAT_RGBA_COLORMAP},
                          Bad{0x7FFFFFFF, 1, PNG_FORMAT_RGBA}}) {
        SCOPED_TRACE(std::to_string(bad.width) + "x" + std::to_string(bad.height));
        PngRowWriter writer(bad.width, bad.height, bad.format, sink);
        EXPECT_FALSE(writer.Write(rows.data(), 0));
        EXPECT_FALSE(writer.Finish());
        EXPECT_FALSE(writer.message().empty());
    }
}

}  // namespace
}  // namespace EngineTests
