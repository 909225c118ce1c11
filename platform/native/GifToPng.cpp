/*
 * Converts in one forward pass over the GIF stream: Convert walks the records up to the first
 * image, decodes its colour indices into a raster, paints them onto an RGBA canvas of the screen's
 * size and hands that to WritePng. The library calls follow the stream, so record types, extension
 * blocks, image descriptor and rows must be read in the order they come. Writing is the last step,
 * so a GIF that fails to decode leaves an existing PNG untouched.
 */
#include "native/GifToPng.h"

#include <gif_lib.h>
#include <png.h>
#include <strings.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "native/Runtime.h"
#include "system/IO/AtomicFile.h"

namespace Velmora {
namespace {

// Lets the unique_ptr in Convert close the GIF on each return path; an error from closing is
// dropped.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

bool WritePng(const std::string& file, int32_t width, int32_t height, const std::vector<uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // This call passes no output buffer and just computes the encoded size, which the second call
    // takes as the buffer's capacity. A row stride of 0 means tightly packed rows, so rgba must
    // hold width * height * 4 bytes.
    bool encoded = png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr) != 0;
    std::vector<char> png(encoded ? size : 0);
    encoded = encoded && png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    std::string error;
    return encoded && System::IO::AtomicFile::TryWrite(file, std::string_view(png.data(), size), error);
}

}  // namespace

std::string GifToPng::PngPathFor(const std::string& path) {
    // The ending is matched in either letter case: "a/Icon.GIF" gives "a/Icon.png", while "icon"
    // gives "icon.png".
    if (path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".gif") == 0) {
        return path.substr(0, path.size() - 4) + ".png";
    }
    return path + ".png";
}

GifToPngResult GifToPng::Convert(const std::string& path) {
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &error));
    const auto unreadable = [&] {
        const char* reason = GifErrorString(gif ? gif->Error : error);
        Log(0, "gifConvertPng: '" + path + "' does not decode as GIF (" +
                   (reason != nullptr ? reason : "no reason given") + ")");
        return GifToPngResult::Unreadable;
    };
    const auto noImage = [&] {
        Log(0, "gifConvertPng: '" + path + "' has no image to convert");
        return GifToPngResult::NoImage;
    };
    if (!gif) return unreadable();
    // The sizes are checked before anything is decoded, and only the first image is read: decoding
    // every frame first (as reading the whole file does) let a small file take gigabytes.
    const int32_t width = gif->SWidth, height = gif->SHeight;
    // The product is taken in 64 bits because two large sides overflow 32. 8192 x 8192 is exactly
    // the limit and passes; 8193 x 8192 is refused.
    if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxPixels) return noImage();
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK) return unreadable();
        if (record == TERMINATE_RECORD_TYPE) return noImage();
        if (record == IMAGE_DESC_RECORD_TYPE) break;
        if (record != EXTENSION_RECORD_TYPE) continue;
        // Extensions before the image: its graphics control block gives the transparent colour.
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) return unreadable();
        if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4)
            DGifExtensionToGCB(block[0], block + 1, &control);
        // The sub-blocks are read up to the null that ends the extension; stopping sooner would
        // leave the stream inside it, and the next record type would be read from its data.
        while (block != nullptr) {
            if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) return unreadable();
        }
    }
    if (DGifGetImageDesc(gif.get()) != GIF_OK) return unreadable();
    const GifImageDesc& d = gif->Image;
    // The image's size is independent of the screen's, so it needs its own check before the raster
    // is allocated.
    if (d.Width <= 0 || d.Height <= 0 || int64_t{d.Width} * d.Height > kMaxPixels) return noImage();
    // The rows in image order: an interlaced image sends them in four passes.
    std::vector<GifPixelType> raster(static_cast<size_t>(d.Width) * static_cast<size_t>(d.Height));
    std::vector<int32_t> order;
    order.reserve(static_cast<size_t>(d.Height));
    if (d.Interlace) {
        // For a height of 10 the passes give rows 0 8, then 4, then 2 6, then 1 3 5 7 9.
        for (const auto& [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}}) {
            for (int32_t y = start; y < d.Height; y += step) order.push_back(y);
        }
    } else {
        for (int32_t y = 0; y < d.Height; ++y) order.push_back(y);
    }
    for (const int32_t y : order) {
        if (DGifGetLine(gif.get(), &raster[static_cast<size_t>(y) * static_cast<size_t>(d.Width)], d.Width) != GIF_OK)
            return unreadable();
    }
    const ColorMapObject* colours = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;

    // The screen starts transparent; the image's pixels go where they lie on it.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (int32_t row = 0; row < d.Height; ++row) {
        const int64_t y = int64_t{d.Top} + row;
        if (y < 0 || y >= height) continue;
        for (int32_t column = 0; column < d.Width; ++column) {
            const int64_t x = int64_t{d.Left} + column;
            if (x < 0 || x >= width) continue;
            const int index = raster[static_cast<size_t>(row) * static_cast<size_t>(d.Width) + column];
            // A skipped pixel keeps alpha 0. That covers an index beyond the colour map, and
            // without a colour map the whole picture stays transparent yet is still written.
            if (index == control.TransparentColor || colours == nullptr || index >= colours->ColorCount) continue;
            const GifColorType& c = colours->Colors[index];
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = c.Red;
            p[1] = c.Green;
            p[2] = c.Blue;
            p[3] = 0xFF;
        }
    }
    const std::string out = PngPathFor(path);
    if (!WritePng(out, width, height, rgba)) {
        Log(0, "gifConvertPng: cannot write '" + out + "'");
        return GifToPngResult::NotWritten;
    }
    return GifToPngResult::Converted;
}

}  // namespace Velmora
