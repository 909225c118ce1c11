#pragma once
// VornicEngine::ScreenBands: the screen frame read a band of rows at a time, so a reader that works
// row by row (a scaled screenshot) never holds the whole screen image. The band source is installed
// beside Texture2D's frame source (the headless capture installs both); installing a frame source
// removes it, and without one a read takes the whole frame through Texture2D::FromScreen.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace VornicEngine {

class ScreenBands {
public:
    // A band of the screen frame: rows top..top+rows-1 of a `width` x `height` screen, their RGBA
    // bytes (width * rows * 4 of them).
    struct Band {
        int32_t width = 0;
        int32_t height = 0;
        int32_t top = 0;
        int32_t rows = 0;
        std::span<const uint8_t> rgba;
    };
    using Sink = std::function<void(const Band&)>;
    // Draws the frame a band of at most `bandRows` rows at a time, top first, handing each to the
    // sink: the bands together hold the frame source's bytes, and a screen without rows is one band
    // of none.
    using Source = std::function<void(int32_t bandRows, const Sink&)>;
    // Null removes it; so does Texture2D::SetFrameSource, so it is installed after the frame source.
    static void SetSource(Source source);

    // Rows of a screen rectangle: rows top..top+rows-1 of the rectangle, each `width` RGBA pixels
    // (the screen's bytes as they are, alpha and all), `stride` bytes apart.
    struct Rows {
        int32_t width = 0;
        int32_t top = 0;
        int32_t rows = 0;
        const uint8_t* rgba = nullptr;
        size_t stride = 0;
    };
    // The screen rectangle (x, y, width, height; y from the top) handed to `rows` a band of at most
    // `bandRows` rows at a time, top first: the rows Texture2D::FromScreen(x, y, width, height,
    // RGBA32) holds. No frame source throws System::NotSupportedException; a rectangle that leaves
    // the screen throws System::ArgumentException before any row is handed on; bands that do not
    // follow each other down one screen, or whose bytes do not match their rows, throw the same when
    // they come. A rectangle without rows or columns hands nothing on.
    static void Read(int32_t x, int32_t y, int32_t width, int32_t height, int32_t bandRows,
                     const std::function<void(const Rows&)>& rows);
};

}  // namespace VornicEngine
