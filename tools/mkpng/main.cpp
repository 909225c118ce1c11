// mkpng: writes a solid-colour RGBA PNG image.
//
//   mkpng OUT WIDTH HEIGHT RRGGBBAA
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: mkpng OUT WIDTH HEIGHT RRGGBBAA\n");
    return 2;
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
    const long width = ParseSize(argv[2]);
    const long height = ParseSize(argv[3]);
    const std::string colour = argv[4];
    char* end = nullptr;
    const unsigned long rgba = std::strtoul(colour.c_str(), &end, 16);
    if (width < 0 || height < 0 || colour.size() != 8 || *end != '\0') return Usage();

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<uint8_t>(rgba >> 24);
        pixels[i + 1] = static_cast<uint8_t>(rgba >> 16);
        pixels[i + 2] = static_cast<uint8_t>(rgba >> 8);
        pixels[i + 3] = static_cast<uint8_t>(rgba);
    }
    if (!png_image_write_to_file(&image, argv[1], 0, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "mkpng: cannot write %s: %s\n", argv[1], image.message);
        return 1;
    }
    return 0;
}
