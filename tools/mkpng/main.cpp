// mkpng: writes a solid-colour RGBA PNG image, or a strip of the digits 0 to 9 for a sprite atlas.
//
//   mkpng OUT WIDTH HEIGHT RRGGBBAA
//   mkpng --digits OUT SCALE RRGGBBAA
//
// The digit strip draws each digit from a 5 x 7 pixel pattern, SCALE (1..64) image pixels a
// pattern pixel, in a cell of 6 x 7 pattern pixels (one empty column on the right), digit d at
// x = d * 6 * SCALE; the rest is transparent. With SCALE 4 the image is 240 x 28 and each digit's
// sprite rectangle is [d * 24, 0, 24, 28].
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: mkpng OUT WIDTH HEIGHT RRGGBBAA\n       mkpng --digits OUT SCALE RRGGBBAA\n");
    return 2;
}

// The digits' 5 x 7 patterns, a row of five bits (the highest bit on the left) from the top.
constexpr uint8_t kDigits[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1E, 0x01, 0x01, 0x0E, 0x01, 0x01, 0x1E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
};
constexpr long kCellColumns = 6;
constexpr long kRows = 7;

// RRGGBBAA as four bytes, or false.
bool ParseColour(const std::string& colour, uint8_t out[4]) {
    char* end = nullptr;
    const unsigned long rgba = std::strtoul(colour.c_str(), &end, 16);
    if (colour.size() != 8 || *end != '\0') return false;
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(rgba >> (24 - 8 * i));
    return true;
}

bool Write(const char* path, long width, long height, const std::vector<uint8_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path, 0, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "mkpng: cannot write %s: %s\n", path, image.message);
        return false;
    }
    return true;
}

int Digits(char** argv) {
    char* end = nullptr;
    const long scale = std::strtol(argv[3], &end, 10);
    uint8_t colour[4];
    if (end == argv[3] || *end != '\0' || scale < 1 || scale > 64 || !ParseColour(argv[4], colour)) return Usage();
    const long width = 10 * kCellColumns * scale;
    const long height = kRows * scale;
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height) * 4, 0);
    for (long y = 0; y < height; ++y) {
        for (long x = 0; x < width; ++x) {
            const long digit = x / (kCellColumns * scale);
            const long column = (x / scale) % kCellColumns;
            if (column >= 5 || ((kDigits[digit][y / scale] >> (4 - column)) & 1) == 0) continue;
            for (int i = 0; i < 4; ++i) pixels[static_cast<size_t>(y * width + x) * 4 + i] = colour[i];
        }
    }
    return Write(argv[2], width, height, pixels) ? 0 : 1;
}

// A size of 1 to 4096 pixels, or -1.
long ParseSize(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (end != text && *end == '\0' && value >= 1 && value <= 4096) ? value : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return Usage();
    if (std::string(argv[1]) == "--digits") return Digits(argv);
    const long width = ParseSize(argv[2]);
    const long height = ParseSize(argv[3]);
    uint8_t colour[4];
    if (width < 0 || height < 0 || !ParseColour(argv[4], colour)) return Usage();
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        for (int c = 0; c < 4; ++c) pixels[i + c] = colour[c];
    }
    return Write(argv[1], width, height, pixels) ? 0 : 1;
}
