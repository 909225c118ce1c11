#include "engine/render/PngEncode.h"

#include <algorithm>
#include <cstdio>

namespace VornicEngine {
namespace {

struct Stream {
    const PngSink* sink;
    bool refused = false;
};

// libpng writes through a stdio stream (the simplified API's one streaming form); this stream hands
// each buffered piece to the sink. A refusal fails the write, and libpng then stops the encoding.
ssize_t WritePiece(void* cookie, const char* data, size_t size) {
    auto* stream = static_cast<Stream*>(cookie);
    if (stream->refused || !(*stream->sink)(std::span(reinterpret_cast<const uint8_t*>(data), size))) {
        stream->refused = true;
        return -1;
    }
    return static_cast<ssize_t>(size);
}

}  // namespace

bool EncodePng(png_image& image, const uint8_t* pixels, std::size_t pixelBytes, const PngSink& sink) {
    if (pixelBytes < PNG_IMAGE_SIZE(image)) {
        std::snprintf(image.message, sizeof image.message, "%zu bytes for a %ux%u image", pixelBytes, image.width,
                      image.height);
        return false;
    }
    Stream stream{&sink};
    FILE* file = ::fopencookie(&stream, "w", cookie_io_functions_t{nullptr, &WritePiece, nullptr, nullptr});
    if (file == nullptr) {
        std::snprintf(image.message, sizeof image.message, "no output stream");
        return false;
    }
    // libpng's pieces are a chunk's parts (8 KiB of image data at most): one buffer of that size
    // passes them on whole.
    std::setvbuf(file, nullptr, _IOFBF, 16 * 1024);
    bool written = png_image_write_to_stdio(&image, file, 0, pixels, 0, nullptr) != 0;
    if (std::fclose(file) != 0) written = false;
    return written && !stream.refused;
}

bool EncodePng(png_image& image, const uint8_t* pixels, std::size_t pixelBytes, std::vector<uint8_t>& out) {
    out.clear();
    // Most images compress to under half their size (the vector grows past that when needed); what the
    // bytes do not reach is never touched.
    out.reserve(std::min<std::size_t>(PNG_IMAGE_PNG_SIZE_MAX(image), pixelBytes / 2 + 4096));
    const bool written = EncodePng(image, pixels, pixelBytes, [&out](std::span<const uint8_t> bytes) {
        out.insert(out.end(), bytes.begin(), bytes.end());
        return true;
    });
    if (!written) out.clear();
    return written;
}

}  // namespace VornicEngine
