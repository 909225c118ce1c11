#include "engine/render/Texture2D.h"
#include "engine/render/PngEncode.h"
#include "engine/render/ScreenBands.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <jpeglib.h>
#include <jerror.h>

#include "system/Exception.h"

namespace VornicEngine {

namespace {

bool IsPng(std::span<const uint8_t> file) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return file.size() >= 8 && std::equal(kSignature, kSignature + 8, file.begin());
}

bool IsJpeg(std::span<const uint8_t> file) {
    return file.size() >= 3 && file[0] == 0xFF && file[1] == 0xD8 && file[2] == 0xFF;
}

[[noreturn]] void Refuse(const std::string& name, const char* format, const std::string& why) {
    throw System::FormatException("texture " + name + ": bad " + format + ": " + why);
}

// The claimed size against the side limit and against the fewest bytes a file of that size can
// have: checked before any pixel memory is taken, so a small file claiming a huge image costs nothing.
void CheckClaim(const std::string& name, const char* format, uint64_t width, uint64_t height, uint64_t fileBytes,
                uint64_t fewestBytes) {
    const std::string claim = std::to_string(width) + "x" + std::to_string(height);
    if (width == 0 || height == 0 || width > static_cast<uint64_t>(Texture2D::kMaxSide) ||
        height > static_cast<uint64_t>(Texture2D::kMaxSide)) {
        Refuse(name, format, "it claims " + claim + ", outside 1.." + std::to_string(Texture2D::kMaxSide));
    }
    if (fileBytes < fewestBytes) {
        Refuse(name, format,
               "it claims " + claim + ", which needs at least " + std::to_string(fewestBytes) +
                   " bytes, but the file has " + std::to_string(fileBytes));
    }
}

std::vector<uint8_t> PixelMemory(const std::string& name, const char* format, uint64_t width, uint64_t height) {
    try {
        return std::vector<uint8_t>(static_cast<size_t>(width * height * 4));
    } catch (const std::bad_alloc&) {
        Refuse(name, format, "no memory for " + std::to_string(width) + "x" + std::to_string(height) + " pixels");
    }
}

// The fewest bytes of a PNG of that size: its filtered rows, at the bit depth and channels of its header
// chunk, can shrink at most 1032 times under deflate.
uint64_t FewestPngBytes(std::span<const uint8_t> file, uint64_t width, uint64_t height) {
    static constexpr uint64_t kDeflateMaxRatio = 1032;
    const uint64_t depth = file.size() > 25 ? file[24] : 1;
    uint64_t channels = 1;
    switch (file.size() > 25 ? file[25] : 0) {
        case 2:
            channels = 3;
            break;
        case 4:
            channels = 2;
            break;
        case 6:
            channels = 4;
            break;
        default:
            channels = 1;
    }
    const uint64_t rowBytes = 1 + (width * depth * channels + 7) / 8;
    return rowBytes * height / kDeflateMaxRatio;
}

Ref<Texture2D> DecodePng(std::string name, std::span<const uint8_t> file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        throw System::FormatException("texture " + name + ": bad PNG: " + image.message);
    }
    std::unique_ptr<png_image, void (*)(png_image*)> guard(&image, png_image_free);
    CheckClaim(name, "PNG", image.width, image.height, file.size(), FewestPngBytes(file, image.width, image.height));
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba = PixelMemory(name, "PNG", image.width, image.height);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        throw System::FormatException("texture " + name + ": bad PNG: " + image.message);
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

// libjpeg only warns where data is missing or damaged and then makes up the rest of the picture; a
// cut-off or damaged image is an error here, never a texture.
void OnJpegMessage(j_common_ptr info, int level) {
    if (level != -1) return;
    switch (info->err->msg_code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_MUST_RESYNC:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_ARITH_BAD_CODE:
        case JWRN_BOGUS_PROGRESSION:
        case JWRN_NOT_SEQUENTIAL:
            OnJpegError(info);
            break;
        default:
            break;
    }
}

// The steps between setjmp and a jump hold only plain C state; each step destroys the decompressor
// when libjpeg fails, and the pixel memory is taken between the steps.
bool ReadJpegHeader(std::span<const uint8_t> file, JpegError& error, jpeg_decompress_struct& info) {
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = OnJpegError;
    error.mgr.emit_message = OnJpegMessage;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_calc_output_dimensions(&info);
    return true;
}

bool ReadJpegRows(JpegError& error, jpeg_decompress_struct& info, uint8_t* rgba) {
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    const size_t stride = static_cast<size_t>(info.output_width) * 4;
    // An arithmetic decoder that meets a marker goes on with zeros and no warning: in a single scan,
    // a marker other than a restart met while more than the rows decoded ahead remain means the scan
    // data ended early, and the image is cut off.
    const bool watchEnd = info.arith_code && !jpeg_has_multiple_scans(&info);
    const JDIMENSION ahead = 2 * static_cast<JDIMENSION>(info.max_v_samp_factor * info.min_DCT_scaled_size);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgba + static_cast<size_t>(info.output_scanline) * stride;
        jpeg_read_scanlines(&info, &row, 1);
        const int marker = info.unread_marker;
        if (watchEnd && marker != 0 && (marker < JPEG_RST0 || marker > JPEG_RST0 + 7) &&
            info.output_scanline + ahead < info.output_height) {
            std::snprintf(error.message, sizeof error.message, "the arithmetic-coded scan ends at row %u of %u",
                          static_cast<unsigned>(info.output_scanline), static_cast<unsigned>(info.output_height));
            jpeg_destroy_decompress(&info);
            return false;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The fewest bytes of a JPEG of that size: a Huffman-coded scan codes each block of its components,
// at least one block per MCU, in at least one bit. An arithmetic-coded scan can code a block in a
// fraction of a bit; this client takes at least one byte per 64 MCUs, which real pictures exceed by
// far, so a small file cannot claim a huge picture either way.
uint64_t FewestJpegBytes(const jpeg_decompress_struct& info) {
    uint64_t maxH = 1, maxV = 1;
    for (int i = 0; i < info.num_components; ++i) {
        maxH = std::max<uint64_t>(maxH, static_cast<uint64_t>(info.comp_info[i].h_samp_factor));
        maxV = std::max<uint64_t>(maxV, static_cast<uint64_t>(info.comp_info[i].v_samp_factor));
    }
    const uint64_t columns = (info.image_width + 8 * maxH - 1) / (8 * maxH);
    const uint64_t rows = (info.image_height + 8 * maxV - 1) / (8 * maxV);
    return columns * rows / (info.arith_code ? 64 : 8);
}

Ref<Texture2D> DecodeJpeg(std::string name, std::span<const uint8_t> file) {
    JpegError error{};
    jpeg_decompress_struct info{};
    if (!ReadJpegHeader(file, error, info)) {
        throw System::FormatException("texture " + name + ": bad JPEG: " + error.message);
    }
    std::vector<uint8_t> rgba;
    try {
        CheckClaim(name, "JPEG", info.output_width, info.output_height, file.size(), FewestJpegBytes(info));
        rgba = PixelMemory(name, "JPEG", info.output_width, info.output_height);
    } catch (...) {
        jpeg_destroy_decompress(&info);
        throw;
    }
    const auto width = static_cast<int32_t>(info.output_width);
    const auto height = static_cast<int32_t>(info.output_height);
    if (!ReadJpegRows(error, info, rgba.data())) {
        throw System::FormatException("texture " + name + ": bad JPEG: " + error.message);
    }
    return MakeRef<Texture2D>(std::move(name), width, height, std::move(rgba));
}

}  // namespace

std::atomic<int64_t> Texture2D::s_liveCount{0};

Texture2D::Texture2D(std::string name, int32_t width, int32_t height, std::vector<uint8_t> rgba)
    : Texture(std::move(name)), m_width(width), m_height(height), m_rgba(std::move(rgba)) {
    s_liveCount.fetch_add(1, std::memory_order_relaxed);
}

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain, bool linear)
    : m_width(0), m_height(0), m_format(format), m_mipChain(mipChain), m_linear(linear) {
    Reset(width, height);
    s_liveCount.fetch_add(1, std::memory_order_relaxed);
}

void Texture2D::CheckCreatedSize(int32_t width, int32_t height) {
    if (width < 0 || height < 0 || width > kMaxCreatedSide || height > kMaxCreatedSide) {
        throw System::ArgumentException("texture size " + std::to_string(width) + "x" + std::to_string(height) +
                                        " is outside 0.." + std::to_string(kMaxCreatedSide));
    }
}

void Texture2D::Reset(int32_t width, int32_t height) {
    CheckCreatedSize(width, height);
    m_width = width;
    m_height = height;
    m_rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    if (!HasAlphaChannel(m_format)) {
        for (size_t i = 3; i < m_rgba.size(); i += 4) m_rgba[i] = 0xFF;
    }
}

void Texture2D::OnDestroyObject() { s_liveCount.fetch_sub(1, std::memory_order_relaxed); }

int32_t Texture2D::mipmapCount() const {
    if (!m_mipChain) return 1;
    int32_t levels = 1;
    for (int32_t size = std::max(m_width, m_height); size > 1; size /= 2) ++levels;
    return levels;
}

bool Texture2D::LoadImage(std::span<const uint8_t> file) {
    Ref<Texture2D> decoded;
    try {
        decoded = Decode(name(), file);
    } catch (const System::FormatException&) {
        return false;
    } catch (const std::bad_alloc&) {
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
    if (pixels.size() != expected) {
        throw System::ArgumentException("texture " + name() + ": " + std::to_string(pixels.size()) +
                                        " pixels given for " + std::to_string(m_width) + "x" +
                                        std::to_string(m_height));
    }
    StorePixels32(0, 0, m_width, m_height, pixels.data());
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
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
    return (uint32_t{m_rgba[at]} << 24) | (uint32_t{m_rgba[at + 1]} << 16) | (uint32_t{m_rgba[at + 2]} << 8) |
           m_rgba[at + 3];
}

}  // namespace VornicEngine

namespace VornicEngine {
namespace {

std::mutex s_frameLock;
Texture2D::FrameSource s_frameSource;

}  // namespace

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    const bool alpha = HasAlphaChannel(m_format);
    std::vector<uint8_t> out;
    // Most images compress to under half their size; what the bytes do not reach is never touched.
    out.reserve(m_rgba.size() / 2 + 4096);
    PngRowWriter png(static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height),
                     alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB, [&out](std::span<const uint8_t> bytes) {
                         out.insert(out.end(), bytes.begin(), bytes.end());
                         return true;
                     });
    bool written = true;
    if (alpha) {
        written = png.Write(m_rgba.data(), static_cast<uint32_t>(m_height));
    } else {
        // Without alpha a row at a time loses its fourth bytes on the way, so no second image is made.
        std::vector<uint8_t> row(static_cast<size_t>(m_width) * 3);
        for (int32_t y = 0; y < m_height && written; ++y) {
            const uint8_t* from = &m_rgba[static_cast<size_t>(y) * static_cast<size_t>(m_width) * 4];
            for (int32_t x = 0; x < m_width; ++x) std::memcpy(&row[static_cast<size_t>(x) * 3], from + x * 4, 3);
            written = png.Write(row.data(), 1);
        }
    }
    if (!written || !png.Finish()) {
        throw System::InvalidOperationException("texture " + name() + ": PNG encoding failed: " + png.message());
    }
    return out;
}

// The compressor holds only plain C state between setjmp and a jump.
std::vector<uint8_t> Texture2D::EncodeToJPG(int32_t quality) const {
    if (m_width == 0 || m_height == 0) {
        throw System::InvalidOperationException("texture " + name() + ": an empty image has no JPEG form");
    }
    std::vector<uint8_t> rgb;
    rgb.reserve(m_rgba.size() / 4 * 3);
    for (size_t i = 0; i < m_rgba.size(); i += 4) rgb.insert(rgb.end(), &m_rgba[i], &m_rgba[i] + 3);
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = OnJpegError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        throw System::InvalidOperationException("texture " + name() + ": JPEG encoding failed: " + error.message);
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(m_width);
    info.image_height = static_cast<JDIMENSION>(m_height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = rgb.data() + static_cast<size_t>(info.next_scanline) * static_cast<size_t>(m_width) * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

Texture2D::Frame Texture2D::ReadFrame() {
    FrameSource source;
    {
        std::lock_guard guard(s_frameLock);
        source = s_frameSource;
    }
    if (!source)
        throw System::NotSupportedException("ReadPixels: no screen frame can be read (no capture is installed)");
    return source();
}

void Texture2D::ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, int32_t destX, int32_t destY) {
    PutFrame(ReadFrame(), x, y, width, height, destX, destY);
}

Ref<Texture2D> Texture2D::FromScreen(int32_t x, int32_t y, int32_t width, int32_t height, TextureFormat format) {
    // Refused as the blank texture of that size would be, before the screen is read.
    CheckCreatedSize(width, height);
    Frame frame = ReadFrame();
    auto texture = MakeRef<Texture2D>(0, 0, format, false);
    if (x == 0 && y == 0 && width == frame.width && height == frame.height &&
        frame.rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        // The whole screen: the blank image would be overwritten whole, so it is never made and the
        // frame's pixels are the texture's. A screen-sized image is held once, not twice.
        texture->m_width = width;
        texture->m_height = height;
        texture->m_rgba = std::move(frame.rgba);
        if (!HasAlphaChannel(format)) {
            for (size_t i = 3; i < texture->m_rgba.size(); i += 4) texture->m_rgba[i] = 0xFF;
        }
        texture->m_uploaded = false;
        return texture;
    }
    try {
        texture->Reset(width, height);
        texture->PutFrame(std::move(frame), x, y, width, height, 0, 0);
    } catch (...) {
        // Never handed out: it claims nothing after a failure.
        DestroyImmediate(texture.Get());
        throw;
    }
    return texture;
}

void Texture2D::PutFrame(Frame frame, int32_t x, int32_t y, int32_t width, int32_t height, int32_t destX,
                         int32_t destY) {
    const auto outside = [](int64_t at, int64_t size, int64_t limit) {
        return at < 0 || size < 0 || at + size > limit;
    };
    if (outside(x, width, frame.width) || outside(y, height, frame.height) || outside(destX, width, m_width) ||
        outside(destY, height, m_height) ||
        frame.rgba.size() != static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4) {
        throw System::ArgumentException("ReadPixels: the rectangle leaves the screen or the texture");
    }
    const bool keepAlpha = HasAlphaChannel(m_format);
    if (x == 0 && y == 0 && destX == 0 && destY == 0 && width == frame.width && height == frame.height &&
        width == m_width && height == m_height && m_rgba.size() == frame.rgba.size()) {
        // The whole screen into the whole texture (a screenshot): the frame's pixels become the
        // texture's, so a screen-sized image is not held twice.
        m_rgba = std::move(frame.rgba);
        if (!keepAlpha) {
            for (size_t i = 3; i < m_rgba.size(); i += 4) m_rgba[i] = 0xFF;
        }
        m_uploaded = false;
        return;
    }
    // A rectangle without columns copies nothing (and its rows have no first byte to address).
    for (int32_t row = 0; width > 0 && row < height; ++row) {
        const uint8_t* from = &frame.rgba[(static_cast<size_t>(y + row) * frame.width + x) * 4];
        uint8_t* to = &m_rgba[(static_cast<size_t>(destY + row) * m_width + destX) * 4];
        std::copy(from, from + static_cast<size_t>(width) * 4, to);
        if (!keepAlpha) {
            for (int32_t i = 0; i < width; ++i) to[i * 4 + 3] = 0xFF;
        }
    }
    m_uploaded = false;
}

void Texture2D::SetFrameSource(FrameSource source) {
    {
        std::lock_guard guard(s_frameLock);
        s_frameSource = std::move(source);
    }
    // A band source drew the frames of the source this one replaces.
    ScreenBands::SetSource(nullptr);
}

}  // namespace VornicEngine
