#include "native/GifToPng.h"

#include <gif_lib.h>
#include <png.h>
#include <strings.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "native/Runtime.h"
#include "system/IO/AtomicFile.h"

namespace Velmora {
namespace {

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
    bool encoded = png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr) != 0;
    std::vector<char> png(encoded ? size : 0);
    encoded = encoded && png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    std::string error;
    return encoded && System::IO::AtomicFile::TryWrite(file, std::string_view(png.data(), size), error);
}

}  // namespace

std::string GifToPng::PngPathFor(const std::string& path) {
    if (path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".gif") == 0) {
        return path.substr(0, path.size() - 4) + ".png";
    }
    return path + ".png";
}

GifToPngResult GifToPng::Convert(const std::string& path) {
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK) {
        const char* reason = GifErrorString(gif ? gif->Error : error);
        Log(0, "gifConvertPng: '" + path + "' does not decode as GIF (" +
                   (reason != nullptr ? reason : "no reason given") + ")");
        return GifToPngResult::Unreadable;
    }
    const int32_t width = gif->SWidth, height = gif->SHeight;
    if (gif->ImageCount < 1 || width <= 0 || height <= 0 || int64_t{width} * height > kMaxPixels) {
        Log(0, "gifConvertPng: '" + path + "' has no image to convert");
        return GifToPngResult::NoImage;
    }
    const SavedImage& frame = gif->SavedImages[0];
    const ColorMapObject* colours = frame.ImageDesc.ColorMap != nullptr ? frame.ImageDesc.ColorMap : gif->SColorMap;
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif.get(), 0, &control);

    // The screen starts transparent; the image's pixels go where they lie on it.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    const GifImageDesc& d = frame.ImageDesc;
    // The decoder has put interlaced rows in image order already.
    for (int32_t row = 0; row < d.Height; ++row) {
        const int64_t y = int64_t{d.Top} + row;
        if (y < 0 || y >= height) continue;
        for (int32_t column = 0; column < d.Width; ++column) {
            const int64_t x = int64_t{d.Left} + column;
            if (x < 0 || x >= width) continue;
            const int index = frame.RasterBits[static_cast<size_t>(row) * static_cast<size_t>(d.Width) + column];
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
