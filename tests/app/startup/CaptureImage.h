#pragma once
// The real executable's screen captures read back: the PNG decoded, a pixel by its place from the
// top-left corner, and the demo UI's places on the 1280 x 720 screen (the UI root maps a UI unit to
// 720 / 640 pixels around the centre, y upwards).

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/render/Texture2D.h"
#include "system/IO/File.h"

namespace boot_test {

// The decoded image, or null when the file is missing.
inline Ref<VornicEngine::Texture2D> Png(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return {};
    const auto bytes = System::IO::File::ReadAllBytes(file.string());
    return VornicEngine::Texture2D::Decode(file.string(), bytes);
}

// The PNG's size, or 0 x 0 when the file is missing.
inline std::pair<int32_t, int32_t> PngSize(const std::filesystem::path& file) {
    const Ref<VornicEngine::Texture2D> image = Png(file);
    if (!image) return {0, 0};
    return {image->width(), image->height()};
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Distance(const Rgb& o) const { return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)}); }
};

// The pixel at (x, y) counted from the top-left corner.
inline Rgb PixelAt(const VornicEngine::Texture2D& image, int32_t x, int32_t y) {
    const uint8_t* p = image.rgba().data() + (static_cast<size_t>(y) * static_cast<size_t>(image.width()) + x) * 4;
    return {p[0], p[1], p[2]};
}

inline int32_t ScreenX(float ui) { return static_cast<int32_t>(640.0f + ui * 1.125f); }
inline int32_t ScreenY(float ui) { return static_cast<int32_t>(360.0f - ui * 1.125f); }

}  // namespace boot_test
