#pragma once
// GifToPng: the native library's GIF conversion. The first image of the GIF file at `path`, laid on
// the logical screen (its colour map, the transparent index of its graphics control block as alpha
// 0, interlaced rows put in order, parts outside the screen cut off), is written as an RGBA PNG
// beside it: "name.gif" becomes "name.png" (a path without the ".gif" ending gains ".png"). The
// file is written aside and renamed into place.

#include <cstdint>
#include <string>

namespace Velmora {

enum class GifToPngResult : int32_t {
    Converted = 0,
    Unreadable = -1,  // no such file, or not a GIF that decodes
    NoImage = -2,     // no image, a screen of no size, or larger than kMaxPixels
    NotWritten = -3,  // the PNG could not be written
};

class GifToPng {
public:
    // The largest logical screen converted, in pixels (a bad header cannot claim gigabytes).
    static constexpr int64_t kMaxPixels = int64_t{1} << 26;

    static GifToPngResult Convert(const std::string& path);
    // The PNG's path for a GIF's path.
    static std::string PngPathFor(const std::string& path);
};

}  // namespace Velmora
