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
    return file.size() >= 8 && std::equal(kSignature, kSignature + 8, file.begin());
}

bool IsJpeg(std::span<const uint8_t> file) { return file.size() >= 3 && file[0] == 0xFF && file[1] == 0xD8 && file[2] == 0xFF; }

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
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// libjpeg reports errors through longjmp; only plain C state lives between setjmp and the jump,
// and the result vector is sized before it and filled row by row.
bool DecodeJpegRows(std::span<const uint8_t> file, JpegError& error, jpeg_decompress_struct& info,
                    std::vector<uint8_t>& rgb, int32_t& width, int32_t& height) {
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = OnJpegError;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int32_t>(info.output_width);
    height = static_cast<int32_t>(info.output_height);
    rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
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
    for (size_t i = 0, o = 0; i < rgb.size(); i += 3, o += 4) {
        rgba[o] = rgb[i];
        rgba[o + 1] = rgb[i + 1];
        rgba[o + 2] = rgb[i + 2];
        rgba[o + 3] = 0xFF;
    }
    return MakeRef<Texture2D>(std::move(name), width, height, std::move(rgba));
}

}  // namespace

Texture2D::Texture2D(std::string name, int32_t width, int32_t height, std::vector<uint8_t> rgba)
    : Object(std::move(name)), m_width(width), m_height(height), m_rgba(std::move(rgba)) {}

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
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    return (uint32_t{m_rgba[at]} << 24) | (uint32_t{m_rgba[at + 1]} << 16) | (uint32_t{m_rgba[at + 2]} << 8) |
           m_rgba[at + 3];
}

}  // namespace VornicEngine
