/*
 * Turns PNG and JPEG bytes into 8-bit RGBA textures and gives access to their pixels. Decode picks
 * a decoder by the leading bytes, and both decoders end in the constructor that takes finished
 * pixels; LoadImage goes through Decode too and moves the result into an existing texture. Pixels
 * stay four bytes each whatever the format, and a format without alpha has its alpha bytes forced
 * to 0xFF. SetPixels32 marks the texture as not uploaded until Apply. Both constructors raise the
 * live count and OnDestroyObject lowers it.
 */
#include "engine/Texture2D.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include "system/Exception.h"

namespace VornicEngine {

namespace {

bool IsPng(std::span<const uint8_t> file) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested first, so a shorter file is never read past its end.
    return file.size() >= 8 && std::equal(kSignature, kSignature + 8, file.begin());
}

bool IsJpeg(std::span<const uint8_t> file) {
    return file.size() >= 3 && file[0] == 0xFF && file[1] == 0xD8 && file[2] == 0xFF;
}

// Reads in two steps: the first call parses the header and fills in the size, the second writes
// the pixels. Setting the format between them makes libpng convert whatever the file holds to
// RGBA, and PNG_IMAGE_SIZE depends on that format, so the buffer can only be sized after it.
Ref<Texture2D> DecodePng(std::string name, std::span<const uint8_t> file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        throw System::FormatException("texture " + name + ": bad PNG: " + image.message);
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        const std::string message = image.message;
        png_image_free(&image);
        throw System::FormatException("texture " + name + ": bad PNG: " + message);
    }
    return MakeRef<Texture2D>(std::move(name), static_cast<int32_t>(image.width), static_cast<int32_t>(image.height),
                              std::move(rgba));
}

struct JpegError {
    // Must stay the first member: libjpeg hands back only a pointer to mgr, and OnJpegError casts
    // that to the whole JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    // libjpeg does not expect error_exit to return, so this jumps back to the setjmp in
    // DecodeJpegRows. The message was formatted into the caller's struct and outlives the jump.
    std::longjmp(error->jump, 1);
}

// libjpeg reports errors through longjmp; only plain C state lives between setjmp and the jump,
// and the result vector is sized before it and filled row by row.
bool DecodeJpegRows(std::span<const uint8_t> file, JpegError& error, jpeg_decompress_struct& info,
                    std::vector<uint8_t>& rgb, int32_t& width, int32_t& height) {
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = OnJpegError;
    // Set before the first libjpeg call that can fail. An error in any later call lands here with
    // a nonzero value, and the decoder's memory is released before false is returned.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    // Has to come after the header is read, which sets a default, and before decompression starts,
    // which fixes the output layout at three bytes a pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int32_t>(info.output_width);
    height = static_cast<int32_t>(info.output_height);
    rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // jpeg_read_scanlines advances output_scanline, which both ends the loop and places the row:
    // at width 100, row 2 starts at byte 600.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + static_cast<size_t>(info.output_scanline) * static_cast<size_t>(width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

Ref<Texture2D> DecodeJpeg(std::string name, std::span<const uint8_t> file) {
    JpegError error{};
    jpeg_decompress_struct info{};
    std::vector<uint8_t> rgb;
    rgb.reserve(1);
    int32_t width = 0;
    int32_t height = 0;
    if (!DecodeJpegRows(file, error, info, rgb, width, height)) {
        throw System::FormatException("texture " + name + ": bad JPEG: " + error.message);
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Widens three bytes to four with opaque alpha: the second pixel moves from bytes 3 to 5 into
    // bytes 4 to 6, and byte 7 becomes 0xFF.
    for (size_t i = 0, o = 0; i < rgb.size(); i += 3, o += 4) {
        rgba[o] = rgb[i];
        rgba[o + 1] = rgb[i + 1];
        rgba[o + 2] = rgb[i + 2];
        rgba[o + 3] = 0xFF;
    }
    return MakeRef<Texture2D>(std::move(name), width, height, std::move(rgba));
}

}  // namespace

std::atomic<int64_t> Texture2D::s_liveCount{0};

// The pixels are taken as given, so the caller must pass width * height * 4 bytes; the pixel
// accessors index by that size.
Texture2D::Texture2D(std::string name, int32_t width, int32_t height, std::vector<uint8_t> rgba)
    : Object(std::move(name)), m_width(width), m_height(height), m_rgba(std::move(rgba)) {
    s_liveCount.fetch_add(1, std::memory_order_relaxed);
}

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain)
    : m_width(width), m_height(height), m_format(format), m_mipChain(mipChain) {
    if (width < 0 || height < 0) {
        throw System::ArgumentException("texture size " + std::to_string(width) + "x" + std::to_string(height) +
                                        " is negative");
    }
    m_rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    if (!HasAlphaChannel(format)) {
        for (size_t i = 3; i < m_rgba.size(); i += 4) m_rgba[i] = 0xFF;
    }
    // Counted last, so a constructor that throws leaves the live count as it was.
    s_liveCount.fetch_add(1, std::memory_order_relaxed);
}

// The count follows destruction of the engine object, not the release of the last Ref. Relaxed
// order is enough because no other data is published through the counter.
void Texture2D::OnDestroyObject() { s_liveCount.fetch_sub(1, std::memory_order_relaxed); }

int32_t Texture2D::mipmapCount() const {
    if (!m_mipChain) return 1;
    int32_t levels = 1;
    // Halves the larger side, rounding down: 256x64 takes eight halvings and gives 9 levels, 5x3
    // goes 5, 2, 1 and gives 3.
    for (int32_t size = std::max(m_width, m_height); size > 1; size /= 2) ++levels;
    return levels;
}

// Decodes into a temporary texture first, so a failure returns before any member has changed. Only
// FormatException becomes false; other exceptions pass through. The format and the mip chain flag
// are kept, while the size becomes that of the file.
bool Texture2D::LoadImage(std::span<const uint8_t> file) {
    Ref<Texture2D> decoded;
    try {
        decoded = Decode(name(), file);
    } catch (const System::FormatException&) {
        return false;
    }
    m_width = decoded->m_width;
    m_height = decoded->m_height;
    m_rgba = std::move(decoded->m_rgba);
    if (!HasAlphaChannel(m_format)) {
        for (size_t i = 3; i < m_rgba.size(); i += 4) m_rgba[i] = 0xFF;
    }
    // The decoded copy was only a carrier for the pixels.
    DestroyImmediate(decoded);
    m_uploaded = true;
    return true;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> pixels(m_rgba.size() / 4);
    for (size_t i = 0, at = 0; i < pixels.size(); ++i, at += 4) {
        pixels[i] = {m_rgba[at], m_rgba[at + 1], m_rgba[at + 2], m_rgba[at + 3]};
    }
    return pixels;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    const size_t expected = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    // Checked before the first write, so a wrong count leaves the old pixels whole.
    if (pixels.size() != expected) {
        throw System::ArgumentException("texture " + name() + ": " + std::to_string(pixels.size()) +
                                        " pixels given for " + std::to_string(m_width) + "x" +
                                        std::to_string(m_height));
    }
    const bool keepAlpha = HasAlphaChannel(m_format);
    for (size_t i = 0, at = 0; i < pixels.size(); ++i, at += 4) {
        m_rgba[at] = pixels[i].r;
        m_rgba[at + 1] = pixels[i].g;
        m_rgba[at + 2] = pixels[i].b;
        m_rgba[at + 3] = keepAlpha ? pixels[i].a : 0xFF;
    }
    m_uploaded = false;
}

void Texture2D::Apply() { m_uploaded = true; }

Ref<Texture2D> Texture2D::Decode(std::string name, std::span<const uint8_t> file) {
    if (IsPng(file)) return DecodePng(std::move(name), file);
    if (IsJpeg(file)) return DecodeJpeg(std::move(name), file);
    throw System::FormatException("texture " + name + ": neither PNG nor JPEG");
}

uint32_t Texture2D::GetPixelRGBA(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        throw System::IndexOutOfRangeException("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                               ") outside texture " + name());
    }
    // In a texture 4 wide, pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24. Bytes FF 80 00 40
    // there give 0xFF800040.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    return (uint32_t{m_rgba[at]} << 24) | (uint32_t{m_rgba[at + 1]} << 16) | (uint32_t{m_rgba[at + 2]} << 8) |
           m_rgba[at + 3];
}

}  // namespace VornicEngine
