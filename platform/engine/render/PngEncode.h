#pragma once
// The engine's one PNG writer over libpng's simplified API: a texture's PNG form and the screen capture
// both encode through it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <png.h>

namespace VornicEngine {

// Where the encoded bytes go as they are made, a few KiB at a time; false stops the encoding (the sink
// keeps its own reason).
using PngSink = std::function<bool(std::span<const uint8_t> bytes)>;

// Encodes `pixels` (the rows `image` describes, top row first) into `sink` as libpng writes them, so no
// buffer of the whole file is held. False when libpng fails (its message is in `image.message`) or the
// sink refused a piece.
bool EncodePng(png_image& image, const uint8_t* pixels, std::size_t pixelBytes, const PngSink& sink);
// The same into `out`, which then holds the whole file (empty after a failure).
bool EncodePng(png_image& image, const uint8_t* pixels, std::size_t pixelBytes, std::vector<uint8_t>& out);

}  // namespace VornicEngine
