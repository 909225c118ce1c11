/*
 * Encodes 8-bit images by driving libpng row by row and passing its output to a sink. The
 * constructor writes the header chunks, Write adds rows and Finish closes the file, in that order.
 * libpng reports errors by a long jump, so Start, Rows and End each set their own landing point
 * and turn the jump into a false return. A failure is final: the failed flag makes later calls
 * return false, and the message keeps the reason. Both EncodePng forms run on this writer.
 */
#include "engine/render/PngEncode.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

namespace VornicEngine {

// Only plain C state lives between a libpng call and its error's jump back.
struct PngRowWriter::State {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngSink sink;
    uint32_t height = 0;
    uint32_t rowBytes = 0;
    // Never passes height, which keeps the subtraction in Write from wrapping.
    uint32_t written = 0;  // rows
    bool failed = false;
    bool refused = false;
    bool finished = false;
    char message[128] = {};
};

namespace {

using State = PngRowWriter::State;

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<State*>(png_get_error_ptr(png));
    // The text is copied into a fixed buffer, cut at 127 characters, because the jump skips
    // destructors and a std::string built here could leak.
    std::snprintf(state->message, sizeof state->message, "%s", message);
    png_longjmp(png, 1);
}

// Drops warnings; with a null handler libpng would use its default one, which may print to stderr.
void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, size_t size) {
    auto* state = static_cast<State*>(png_get_io_ptr(png));
    // An exception must not pass through libpng's frames: the sink's is taken as a refusal.
    bool taken = false;
    try {
        taken = state->sink(std::span<const uint8_t>(data, size));
    } catch (...) {
        taken = false;
    }
    if (!taken) {
        state->refused = true;
        // Does not return: it goes through OnError back to the landing point of Start, Rows or
        // End. It is called after the catch block has ended, so the jump does not leave a live
        // exception handler.
        png_error(png, "the output was refused");
    }
}

// Has nothing to flush, but must be supplied: given null, libpng may fall back to a default that
// treats the io pointer as a FILE.
void OnFlush(png_structp) {}

// What libpng's simplified writer sets for an 8-bit image in the sRGB colour space, then the header
// chunks. False after an error (its message in `state`).
bool Start(State& state, uint32_t width, uint32_t height, int colorType) {
    // Set again in each helper, because jumping into a function that has already returned is
    // undefined.
    if (setjmp(png_jmpbuf(state.png))) return false;
    png_set_write_fn(state.png, &state, &OnWrite, &OnFlush);
    png_set_IHDR(state.png, state.info, width, height, 8, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_set_sRGB(state.png, state.info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(state.png, state.info);
    return true;
}

bool Rows(State& state, const uint8_t* rows, uint32_t count) {
    if (setjmp(png_jmpbuf(state.png))) return false;
    // The index is widened before multiplying, so large images do not wrap at 32 bits: row 70000
    // of 65536 bytes starts at 4587520000.
    for (uint32_t i = 0; i < count; ++i) png_write_row(state.png, rows + static_cast<size_t>(i) * state.rowBytes);
    return true;
}

bool End(State& state) {
    if (setjmp(png_jmpbuf(state.png))) return false;
    png_write_end(state.png, state.info);
    return true;
}

}  // namespace

PngRowWriter::PngRowWriter(uint32_t width, uint32_t height, uint32_t format, PngSink sink)
    : m_state(std::make_unique<State>()) {
    // libpng keeps this address for its callbacks, so the state lives on the heap and stays put
    // for the writer's whole life.
    State& state = *m_state;
    state.sink = std::move(sink);
    state.height = height;
    int colorType = -1;
    uint32_t channels = 0;
    switch (format) {
        case PNG_FORMAT_GRAY:
            colorType = PNG_COLOR_TYPE_GRAY, channels = 1;
            break;
        case PNG_FORMAT_GA:
            colorType = PNG_COLOR_TYPE_GRAY_ALPHA, channels = 2;
            break;
        case PNG_FORMAT_RGB:
            colorType = PNG_COLOR_TYPE_RGB, channels = 3;
            break;
        case PNG_FORMAT_RGBA:
            colorType = PNG_COLOR_TYPE_RGB_ALPHA, channels = 4;
            break;
        default:
            break;
    }
    // An unknown format leaves channels at 0, and the colorType test ahead of the division stops
    // it from dividing by zero. The width limit keeps rowBytes within 31 bits: for RGBA it is
    // 536870911 pixels.
    if (colorType < 0 || width == 0 || height == 0 || width > PNG_UINT_31_MAX / channels) {
        state.failed = true;
        m_message = "the image has no PNG form here (its size or format)";
        return;
    }
    state.rowBytes = width * channels;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, &OnError, &OnWarning);
    state.info = state.png != nullptr ? png_create_info_struct(state.png) : nullptr;
    if (state.info == nullptr || !Start(state, width, height, colorType)) {
        state.failed = true;
        m_message = state.info == nullptr ? "out of memory" : state.message;
    }
}

PngRowWriter::~PngRowWriter() {
    // The png pointer is null when the constructor turned the image down before creating it.
    if (m_state->png != nullptr) png_destroy_write_struct(&m_state->png, &m_state->info);
}

bool PngRowWriter::Write(const uint8_t* rows, uint32_t count) {
    State& state = *m_state;
    if (state.failed) return false;
    // Compares with the rows left rather than adding, which could overflow. With height 10 and 8
    // written, a count of 3 exceeds 2 and fails the whole encoding, with none of the three rows
    // written.
    if (count > state.height - state.written) {
        state.failed = true;
        m_message = "more rows than the image has";
        return false;
    }
    if (!Rows(state, rows, count)) {
        state.failed = true;
        m_message = state.message;
        return false;
    }
    state.written += count;
    return true;
}

bool PngRowWriter::Finish() {
    State& state = *m_state;
    // A repeated call after success returns true without writing a second end chunk.
    if (state.failed || state.finished) return !state.failed && state.finished;
    if (state.written != state.height) {
        state.failed = true;
        m_message = "the image's rows are not all written";
        return false;
    }
    if (!End(state)) {
        state.failed = true;
        m_message = state.message;
        return false;
    }
    state.finished = true;
    return true;
}

bool EncodePng(png_image& image, const uint8_t* pixels, std::size_t pixelBytes, const PngSink& sink) {
    // Checked before any byte reaches the sink. The size assumes rows without padding: a 2x2 RGBA
    // image needs 16 bytes.
    if (pixelBytes < PNG_IMAGE_SIZE(image)) {
        std::snprintf(image.message, sizeof image.message, "%zu bytes for a %ux%u image", pixelBytes, image.width,
                      image.height);
        return false;
    }
    PngRowWriter writer(image.width, image.height, image.format, sink);
    const bool written = writer.Write(pixels, image.height) && writer.Finish();
    if (!written) std::snprintf(image.message, sizeof image.message, "%s", writer.message().c_str());
    return written;
}

bool EncodePng(png_image& image, const uint8_t* pixels, std::size_t pixelBytes, std::vector<uint8_t>& out) {
    out.clear();
    // Most images compress to under half their size (the vector grows past that when needed); what the
    // bytes do not reach is never touched.
    out.reserve(std::min<std::size_t>(PNG_IMAGE_PNG_SIZE_MAX(image), pixelBytes / 2 + 4096));
    // The writer holds a copy of this lambda, but the reference capture makes it append to the
    // caller's vector.
    const bool written = EncodePng(image, pixels, pixelBytes, [&out](std::span<const uint8_t> bytes) {
        out.insert(out.end(), bytes.begin(), bytes.end());
        return true;
    });
    // A failure midway leaves the pieces already taken, which would look like a truncated file.
    if (!written) out.clear();
    return written;
}

}  // namespace VornicEngine
