// Texture decoding of damaged and lying files: a size claim the file cannot back, a size above the
// limit and a cut-off image are errors before any pixel memory is taken, never a texture. And the PNG
// a texture encodes decodes to its own pixels, whether it compresses well or not at all.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/EncodeJpeg.h"
#include "support/PeakMemory.h"
#include "engine/render/Texture2D.h"
#include "system/Exception.h"

namespace EngineTests {
namespace {

using VornicEngine::Texture2D;
using VornicEngine::TextureFormat;

// PNG stores its integers with the most significant byte first: 16384 (0x4000) becomes 00 00 40
// 00. The four bytes from `at` must already exist, as nothing is grown here.
void PutBigEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Makes a real greyscale PNG, each pixel 0x80, with libpng's simplified writer. The tests decode
// it whole, cut it short or rewrite its header.
std::vector<uint8_t> Png(uint32_t width, uint32_t height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_GRAY;
    const std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 0x80);
    png_alloc_size_t size = 0;
    // With no buffer the call only reports the size needed. The second call fills a buffer of that
    // size and sets `size` to the bytes written, to which the vector is then trimmed.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    out.resize(size);
    return out;
}

// The PNG with its header chunk rewritten to claim another size (its checksum made right again).
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
    // After the 8-byte signature and the 4-byte chunk length, the chunk type is at 12, the width
    // at 16, the height at 20 and the checksum at 29. The pixel data stays that of a 1 x 1 image.
    std::vector<uint8_t> file = Png(1, 1);
    PutBigEndian32(file, 16, width);
    PutBigEndian32(file, 20, height);
    // The checksum covers the 4 type bytes and 13 data bytes, 17 from offset 12. Left stale, it
    // could get the file refused for a bad checksum, and the size claim would go untested.
    PutBigEndian32(file, 29, static_cast<uint32_t>(crc32(0, file.data() + 12, 17)));
    return file;
}

// The byte pattern steps by 7 and wraps at 256, so the image is not flat and its scan holds varied
// data. `arithmetic` is passed on to the encoder to choose the entropy coding.
std::vector<uint8_t> Jpeg(int width, int height, bool arithmetic = false) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7);
    return EncodeJpeg(width, height, rgb, arithmetic);
}

// The JPEG with its frame header (baseline or arithmetic) rewritten to claim another size.
std::vector<uint8_t> JpegClaiming(uint16_t width, uint16_t height, bool arithmetic = false) {
    std::vector<uint8_t> file = Jpeg(16, 16, arithmetic);
    // The search starts after the 2-byte start marker and takes the first FF C0 (baseline) or FF
    // C9 (arithmetic). Two length bytes and one precision byte follow the marker, so the height is
    // at i + 5 and the width at i + 7, in that order. The bound keeps i + 8 inside the file.
    for (size_t i = 2; i + 9 < file.size(); ++i) {
        if (file[i] == 0xFF && (file[i + 1] == 0xC0 || file[i + 1] == 0xC9)) {
            file[i + 5] = static_cast<uint8_t>(height >> 8);
            file[i + 6] = static_cast<uint8_t>(height);
            file[i + 7] = static_cast<uint8_t>(width >> 8);
            file[i + 8] = static_cast<uint8_t>(width);
            return file;
        }
    }
    ADD_FAILURE() << "no frame header";
    return file;
}

// Takes the file by value, so the caller's copy stays whole. `keep` must not exceed the file's
// size, or resize would append zeros instead of cutting.
std::vector<uint8_t> Cut(std::vector<uint8_t> file, size_t keep) {
    file.resize(keep);
    return file;
}

// The JPEG with its scan data cut to `keep` bytes and an end-of-image marker after them.
std::vector<uint8_t> CutScanAndEnd(std::vector<uint8_t> file, size_t keep) {
    for (size_t i = 2; i + 4 < file.size(); ++i) {
        if (file[i] == 0xFF && file[i + 1] == 0xDA) {
            // The segment length is big-endian and counts its own two bytes but not the marker.
            // For three components it is 12, so the scan data starts at i + 14.
            const size_t scan = i + 2 + (static_cast<size_t>(file[i + 2]) << 8 | file[i + 3]);
            file.resize(scan + keep);
            // With the end marker in place the file finishes as a complete JPEG does, so the
            // decoder has to notice the lack of scan data itself.
            file.push_back(0xFF);
            file.push_back(0xD9);
            return file;
        }
    }
    ADD_FAILURE() << "no scan";
    return file;
}

// One damaged file and its name. The name becomes the test's suffix, so it must be unique and hold
// only letters, digits and underscores. PrintTo makes a failure show the name rather than the
// file's bytes.
struct BadImage {
    const char* name;
    std::vector<uint8_t> file;
    friend void PrintTo(const BadImage& c, std::ostream* out) { *out << c.name; }
};

class TextureDecodeRefuses : public ::testing::TestWithParam<BadImage> {};

TEST_P(TextureDecodeRefuses, WithAFormatErrorBeforeTakingPixelMemory) {
    const BadImage& c = GetParam();
    // Created before the decode so that the growth read below includes whatever Decode takes. At
    // four bytes a pixel, a 16384 x 16384 image would need 1 GiB.
    PeakMemory peak;
    try {
        Ref<Texture2D> texture = Texture2D::Decode("bad", c.file);
        ADD_FAILURE() << "decoded as " << texture->width() << "x" << texture->height();
    } catch (const System::FormatException& e) {
        EXPECT_NE(std::string(e.what()).find("texture bad"), std::string::npos) << e.what();
    }
    // The memory check is skipped where the peak cannot be measured; the refusal itself is checked
    // regardless.
    if (peak.Available()) {
        EXPECT_LT(peak.GrowthBytes(), kSmallFileMemoryBudget);
    }

    // LoadImage answers false and keeps the texture as it was; nothing escapes it.
    Texture2D texture(3, 2, TextureFormat::RGBA32, false);
    // No damaged file claims 3 x 2, so a size taken over from the file would show in the checks
    // below.
    EXPECT_FALSE(texture.LoadImage(c.file));
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
}

// The PNG cut removes 30 bytes: 12 are the end chunk and 4 the data chunk's checksum, so it
// reaches into the data chunk itself. Cases over the side limit keep the other side small, so
// their area stays modest and the side is what stands out.
INSTANTIATE_TEST_SUITE_P(Cases, TextureDecodeRefuses,
                         ::testing::Values(BadImage{"png_small_file_claiming_16384_square", PngClaiming(16384, 16384)},
                                           BadImage{"png_over_the_side_limit", PngClaiming(16385, 1)},
                                           BadImage{"png_cut_in_its_pixels", Cut(Png(64, 64), Png(64, 64).size() - 30)},
                                           BadImage{"jpeg_small_file_claiming_16000_square",
                                                    JpegClaiming(16000, 16000)},
                                           BadImage{"jpeg_claiming_65500_square", JpegClaiming(65500, 65500)},
                                           BadImage{"jpeg_over_the_side_limit", JpegClaiming(16385, 16)},
                                           BadImage{"jpeg_cut_in_its_scan", Cut(Jpeg(64, 64), Jpeg(64, 64).size() / 2)},
                                           BadImage{"jpeg_header_only", Cut(Jpeg(16, 16), 200)},
                                           BadImage{"arithmetic_jpeg_claiming_16384_square_with_8_scan_bytes",
                                                    CutScanAndEnd(JpegClaiming(16384, 16384, true), 8)},
                                           BadImage{"arithmetic_jpeg_cut_in_its_scan_before_its_end",
                                                    CutScanAndEnd(Jpeg(256, 256, true), 200)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextureDecode, WholeImagesAtTheLimitsStillDecode) {
    const std::vector<uint8_t> jpeg = Jpeg(40, 24);
    Ref<Texture2D> fromJpeg = Texture2D::Decode("jpeg", jpeg);
    EXPECT_EQ(fromJpeg->width(), 40);
    EXPECT_EQ(fromJpeg->height(), 24);
    // The low byte of the packed pixel is alpha. JPEG stores none, so it must read as opaque.
    EXPECT_EQ(fromJpeg->GetPixelRGBA(0, 0) & 0xFF, 0xFFu);
    // The same image as in the refused case cut to 200 scan bytes. That it decodes whole shows
    // that the cut, not the arithmetic coding, causes the refusal there.
    const std::vector<uint8_t> arithmetic = Jpeg(256, 256, true);
    Ref<Texture2D> fromArithmetic = Texture2D::Decode("arithmetic", arithmetic);
    EXPECT_EQ(fromArithmetic->width(), 256);
    EXPECT_EQ(fromArithmetic->height(), 256);
    // A long thin PNG at the side limit is a few hundred bytes and is a real image.
    Ref<Texture2D> wide = Texture2D::Decode("wide", Png(Texture2D::kMaxSide, 1));
    EXPECT_EQ(wide->width(), Texture2D::kMaxSide);
    // Reads the last pixel of the row: grey 0x80 is spread to red, green and blue, with alpha 0xFF
    // added.
    EXPECT_EQ(wide->GetPixelRGBA(Texture2D::kMaxSide - 1, 0), 0x808080FFu);
}

// A flat image fits the encoder's first buffer; noise does not compress and takes its second pass.
TEST(TextureEncode, APngDecodesToTheTexturesOwnPixels) {
    struct Case {
        const char* name;
        TextureFormat format;
        bool noise;
    };
    for (const Case& c :
         {Case{"flat rgba", TextureFormat::RGBA32, false}, Case{"noise rgba", TextureFormat::RGBA32, true},
          Case{"noise rgb", TextureFormat::RGB24, true}, Case{"flat rgb", TextureFormat::RGB24, false}}) {
        SCOPED_TRACE(c.name);
        // Neither side is a multiple of 4, and an RGB row is 291 bytes, so a mistake in row length
        // or padding would shift the pixels.
        constexpr int32_t kWidth = 97, kHeight = 61;
        std::mt19937 rng(7);
        std::vector<VornicEngine::Color32> pixels(static_cast<size_t>(kWidth) * kHeight);
        for (size_t i = 0; i < pixels.size(); ++i) {
            // The flat image uses the row number, 0 to 60, as blue, so swapped or flipped rows
            // show. The order in which the four rng() calls run is unspecified, which does no harm
            // because the result is compared with the texture itself.
            pixels[i] = c.noise ? VornicEngine::Color32(uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng()))
                                : VornicEngine::Color32(10, 200, uint8_t(i / kWidth), 255);
        }
        auto texture = MakeRef<Texture2D>(kWidth, kHeight, c.format, false);
        texture->SetPixels32(pixels);
        const std::vector<uint8_t> png = texture->EncodeToPNG();
        ASSERT_GT(png.size(), 8u);
        Ref<Texture2D> back = Texture2D::Decode("encoded", png);
        ASSERT_EQ(back->width(), kWidth);
        ASSERT_EQ(back->height(), kHeight);
        // Compared with what the texture holds, not with `pixels`, because RGB24 keeps no alpha
        // and the noise has random alpha.
        EXPECT_EQ(back->GetPixels32(), texture->GetPixels32());
    }
}

}  // namespace
// A block of 8-bit colours writes what the same block as colours writes, and fails as that does.
TEST(TexturePixels, ABlockOf8BitColoursWritesWhatTheColourBlockWrites) {
    for (const TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
        SCOPED_TRACE(static_cast<int>(format));
        auto bytes = MakeRef<Texture2D>(5, 4, format, false);
        auto colours = MakeRef<Texture2D>(5, 4, format, false);
        std::vector<VornicEngine::Color32> block;
        std::vector<VornicEngine::Color> asColours;
        for (int i = 0; i < 6; ++i) {
            // For i from 0 to 5 the channels stay within a byte (red up to 200, alpha up to 250)
            // and each colour differs, so a misplaced pixel is noticed.
            const VornicEngine::Color32 c{static_cast<uint8_t>(40 * i), static_cast<uint8_t>(255 - i), 7,
                                          static_cast<uint8_t>(i * 50)};
            block.push_back(c);
            asColours.push_back(static_cast<VornicEngine::Color>(c));
        }
        // The 3 x 2 block at (2, 1) covers columns 2 to 4 and rows 1 to 2, so it touches the right
        // edge of the 5 x 4 texture without crossing it.
        bytes->SetPixels32(2, 1, 3, 2, block, 0);
        colours->SetPixels(2, 1, 3, 2, asColours, 0);
        EXPECT_EQ(bytes->rgba(), colours->rgba());
        EXPECT_FALSE(bytes->isUploaded());
    }
    auto texture = MakeRef<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    const std::vector<VornicEngine::Color32> two(2, VornicEngine::Color32{1, 2, 3, 4});
    const std::vector<uint8_t> before = texture->rgba();
    // Column 3 plus width 2 ends at 5, one past the 4 columns.
    EXPECT_THROW(texture->SetPixels32(3, 0, 2, 1, two, 0), System::ArgumentException);
    // Here x plus width does not fit in 32 signed bits; a bounds check that let the sum wrap to a
    // negative number would accept the block.
    EXPECT_THROW(texture->SetPixels32(2147483647, 0, 2, 1, two, 0), System::ArgumentException);
    EXPECT_THROW(texture->SetPixels32(0, -1, 1, 2, two, 0), System::ArgumentException);
    // A 1 x 1 block with two colours: a surplus is refused too, not ignored.
    EXPECT_THROW(texture->SetPixels32(0, 0, 1, 1, two, 0), System::ArgumentException);
    // The block fits and has the right number of colours, so only the last argument, 1, can cause
    // this different exception.
    EXPECT_THROW(texture->SetPixels32(0, 0, 2, 1, two, 1), System::NotSupportedException);
    EXPECT_EQ(texture->rgba(), before) << "a refused block writes nothing";
}

}  // namespace EngineTests
