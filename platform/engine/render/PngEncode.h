#pragma once
// The engine's one PNG writer over libpng's simplified API: a texture's PNG form and the screen capture
// both encode through it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <png.h>

namespace VornicEngine {

// Encodes `pixels` (the rows `image` describes, top row first) into `out`, in one pass for most images:
// the first pass writes into a buffer of half the pixels' bytes, and only when libpng needs more (it then
// says how much) is the image encoded once more into that size. False when libpng fails (its message is
// in `image.message`).
bool EncodePng(png_image& image, const uint8_t* pixels, std::size_t pixelBytes, std::vector<uint8_t>& out);

}  // namespace VornicEngine
