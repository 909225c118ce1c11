#pragma once
// The engine's one PNG writer: a texture's PNG form and the screen capture both encode through it.
// Its files are those of libpng's simplified writer (`png_image_write_to_memory`) for the same image,
// byte for byte: the same chunks (the header, sRGB, the image data, the end), filters and compression.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <png.h>

namespace VornicEngine {

// Where the encoded bytes go as they are made, a few KiB at a time; false stops the encoding (the sink
// keeps its own reason).
using PngSink = std::function<bool(std::span<const uint8_t> bytes)>;

// A PNG written row by row into a sink, so that neither the whole image nor the whole file need be
// held: the rows are handed over in order, top row first, in as many pieces as the caller likes.
class PngRowWriter {
public:
    // An 8-bit image of `format` (PNG_FORMAT_RGBA, _RGB, _GRAY or _GA).
    PngRowWriter(uint32_t width, uint32_t height, uint32_t format, PngSink sink);
    ~PngRowWriter();
    PngRowWriter(const PngRowWriter&) = delete;
    PngRowWriter& operator=(const PngRowWriter&) = delete;

    // The next `count` rows, `rows` holding them one after another. False once the encoding failed
    // (libpng's message, or the sink refused), and for more rows than the image has.
    bool Write(const uint8_t* rows, uint32_t count);
    // Ends the file once every row was written; false when the encoding failed or rows are missing.
    bool Finish();
    // Why the encoding failed (empty while it has not); "the output was refused" for a refusing sink.
    const std::string& message() const { return m_message; }

    // libpng's state and what its callbacks reach (PngEncode.cpp).
    struct State;

private:
    std::unique_ptr<State> m_state;
    std::string m_message;
};

// Encodes `pixels` (the rows `image` describes, top row first) into `sink` as they are encoded, so no
// buffer of the whole file is held. False when libpng fails or the sink refused a piece (the reason is
// in `image.message`).
bool EncodePng(png_image& image, const uint8_t* pixels, std::size_t pixelBytes, const PngSink& sink);
// The same into `out`, which then holds the whole file (empty after a failure).
bool EncodePng(png_image& image, const uint8_t* pixels, std::size_t pixelBytes, std::vector<uint8_t>& out);

}  // namespace VornicEngine
