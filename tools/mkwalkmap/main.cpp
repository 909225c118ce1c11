// mkwalkmap: makes a walk map file from a PNG image, one pixel per cell.
//
//     mkwalkmap <image.png> <out.walkmap> [cell size [origin x origin z]]
//
// The image's first row is row 0 (the lowest z), its first column column 0 (the lowest x). A pixel
// whose red channel is 128 or more is movable; green 128 or more is real-reachable. Cell size
// defaults to 1, the origin to (0, 0).
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "native/walkmap/WalkMap.h"

namespace {

float ParseFloat(const char* text, const char* what) {
    char* end = nullptr;
    const float v = std::strtof(text, &end);
    if (end == text || *end != '\0') throw std::runtime_error(std::string("bad ") + what + ": \"" + text + "\"");
    return v;
}

Velmora::WalkMap FromPng(const std::string& path, float cellSize, float originX, float originZ) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw std::runtime_error("cannot read \"" + path + "\": " + image.message);
    std::unique_ptr<png_image, void (*)(png_image*)> guard(&image, png_image_free);
    image.format = PNG_FORMAT_RGB;
    Velmora::WalkMap map(image.width, image.height, cellSize, originX, originZ);
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        throw std::runtime_error("cannot decode \"" + path + "\": " + image.message);
    for (uint32_t row = 0; row < image.height; ++row) {
        for (uint32_t column = 0; column < image.width; ++column) {
            const png_byte* px = &pixels[(static_cast<size_t>(row) * image.width + column) * 3];
            uint8_t flags = 0;
            if (px[0] >= 128) flags |= Velmora::WalkMap::kMovable;
            if (px[1] >= 128) flags |= Velmora::WalkMap::kReachable;
            map.SetCellFlags(column, row, flags);
        }
    }
    return map;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: mkwalkmap <image.png> <out.walkmap> [cell size [origin x origin z]]\n");
        return 2;
    }
    try {
        const float cellSize = argc >= 4 ? ParseFloat(argv[3], "cell size") : 1.0f;
        const float originX = argc == 6 ? ParseFloat(argv[4], "origin x") : 0.0f;
        const float originZ = argc == 6 ? ParseFloat(argv[5], "origin z") : 0.0f;
        const Velmora::WalkMap map = FromPng(argv[1], cellSize, originX, originZ);
        map.Save(argv[2]);
        std::printf("%s: %u x %u cells of %g\n", argv[2], map.Width(), map.Height(), map.CellSize());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkwalkmap: %s\n", e.what());
        return 1;
    }
}
