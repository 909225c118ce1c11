#pragma once
// VornicEngine::Texture2D: an image decoded to 8-bit RGBA rows, top row first. Bundles store PNG or
// JPEG files; Decode tells them apart by their signature. A texture made with a format keeps that
// layout: one without an alpha channel reads every pixel as opaque.
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFormat.h"
#include "system/Ref.h"

namespace VornicEngine {

class Texture2D : public Texture {
    SYSTEM_TYPE(Texture2D, Texture, "VornicEngine.Texture2D")
public:
    // The largest side a decoded image may have, as on the graphics hardware the game targets.
    static constexpr int32_t kMaxSide = 16384;
    // The largest side a texture made, resized or packed at run time may have.
    static constexpr int32_t kMaxCreatedSide = 8192;

    Texture2D(std::string name, int32_t width, int32_t height, std::vector<uint8_t> rgba);
    // A blank texture of that size and layout (transparent black, opaque without alpha). Sizes
    // outside 0..kMaxCreatedSide throw System::ArgumentException. `linear` marks colour data that
    // is not sRGB (kept as data: nothing is sampled here).
    Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain, bool linear = false);

    // Decodes a PNG or JPEG file. Throws System::FormatException naming `name` when the bytes are
    // neither or do not decode.
    static Ref<Texture2D> Decode(std::string name, std::span<const uint8_t> file);

    int32_t width() const override { return m_width; }
    int32_t height() const override { return m_height; }
    const std::vector<uint8_t>& rgba() const { return m_rgba; }
    // The pixel at (x, y), y counted from the top row, as 0xRRGGBBAA. Throws
    // System::IndexOutOfRangeException outside the image.
    uint32_t GetPixelRGBA(int32_t x, int32_t y) const;

    TextureFormat format() const { return m_format; }
    // 1 without a mip chain, else one level per halving down to 1x1.
    int32_t mipmapCount() const;
    // Replaces the image with a decoded PNG or JPEG file, in this texture's format, and uploads it.
    // False (the texture unchanged) when the bytes do not decode.
    bool LoadImage(std::span<const uint8_t> file);
    // The pixels row by row, top row first.
    std::vector<Color32> GetPixels32() const;
    // Writes all pixels in GetPixels32's order; the alpha is dropped for a format without one.
    // Throws System::ArgumentException when the count is not width * height. Takes effect on
    // the drawn texture at the next Apply.
    void SetPixels32(std::span<const Color32> pixels);
    // Uploads the pixels written since the last upload.
    void Apply();
    // The same; `makeNoLongerReadable` then drops the pixels' readable copy, so every later pixel
    // read or write, encoding and packing from it throws System::InvalidOperationException.
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    bool isReadable() const { return m_readable; }
    bool isLinear() const { return m_linear; }
    // There is no graphics device to compress for: the pixels stay as they are, and are uploaded.
    void Compress(bool highQuality);
    // The same replacement as LoadImage; `markNonReadable` then works as Apply's flag.
    bool LoadImage(std::span<const uint8_t> file, bool markNonReadable);

    // Pixels as colours; (x, y) with y counted from the top row, like GetPixelRGBA. Coordinates
    // outside the image throw System::IndexOutOfRangeException.
    Color GetPixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, const Color& color);
    // The colour between the four nearest pixels at normalised coordinates, the wrap mode deciding
    // outside 0..1. Non-finite coordinates throw System::ArgumentException.
    Color GetPixelBilinear(float u, float v) const;
    // A block row by row, top row first. A block that leaves the image at that mip level, or a mip
    // level outside 0..mipmapCount()-1, throws System::ArgumentException. Levels above 0 are made
    // from the full-size pixels when read (box filter); only level 0 can be written
    // (System::NotSupportedException). SetPixels needs blockWidth * blockHeight colours.
    std::vector<Color> GetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, int32_t mipLevel) const;
    void SetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, std::span<const Color> colors,
                   int32_t mipLevel);
    // The same block written from 8-bit colours, with SetPixels's checks and failures.
    void SetPixels32(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, std::span<const Color32> colors,
                     int32_t mipLevel);
    // A blank image of the new size (0..kMaxCreatedSide, else System::ArgumentException), keeping or
    // replacing the format and the mip setting. True when resized.
    bool Resize(int32_t width, int32_t height);
    bool Resize(int32_t width, int32_t height, TextureFormat format, bool hasMipMap);
    // Packs the textures into this one as an atlas: left to right in rows, `padding` pixels apart,
    // within `maximumAtlasSize` on each side (capped at kMaxCreatedSide). The atlas is resized to
    // what the rows take. Answers each texture's place as a rectangle in 0..1 of the atlas (y from
    // the top), in the order given; a null entry takes no place and gets the zero rectangle. A
    // texture that does not fit, a negative padding or a size below 1 throw System::ArgumentException.
    std::vector<Rect> PackTextures(std::span<Texture2D* const> textures, int32_t padding, int32_t maximumAtlasSize,
                                   bool makeNoLongerReadable);

    // The image as a PNG file (RGB for a format without alpha, else RGBA) and as a JPEG file at a
    // quality of 1 to 100 (the value is clamped; 75 is the encoder's default). Throw
    // System::InvalidOperationException when the encoder fails.
    std::vector<uint8_t> EncodeToPNG() const;
    std::vector<uint8_t> EncodeToJPG(int32_t quality = 75) const;

    // Copies the screen rectangle (x, y, width, height; y from the top) into this texture at
    // (destX, destY). The screen's pixels come from the installed frame source (the render
    // stand-in's capture); without one, or for a rectangle that leaves the screen or the texture,
    // it throws (System::NotSupportedException, System::ArgumentException).
    void ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, int32_t destX, int32_t destY);
    // The same with the source as a rectangle (its corners truncated to whole pixels; a non-finite
    // or huge corner throws System::ArgumentException). No mip levels are kept to recalculate.
    void ReadPixels(const Rect& source, int32_t destX, int32_t destY, bool recalculateMipMaps);
    // A new texture of that size and layout holding the screen rectangle: the blank texture that
    // ReadPixels(x, y, width, height, 0, 0) fills, with the same failures. For the whole screen it
    // takes the frame's pixels and never makes the blank image, so a screenshot holds one
    // screen-sized image where a blank texture filled by ReadPixels is held beside the frame.
    static Ref<Texture2D> FromScreen(int32_t x, int32_t y, int32_t width, int32_t height, TextureFormat format);
    // The current screen frame: width, height and RGBA rows, top row first.
    struct Frame {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<uint8_t> rgba;
    };
    using FrameSource = std::function<Frame()>;
    // Null removes it.
    static void SetFrameSource(FrameSource source);
    // False while pixels written with SetPixels32 wait for Apply.
    bool isUploaded() const { return m_uploaded; }

    // Textures made and not yet destroyed: the engine keeps a texture's memory claimed until it
    // is destroyed, whoever still holds it.
    static int64_t LiveCount() { return s_liveCount.load(std::memory_order_relaxed); }

protected:
    void OnDestroyObject() override;

private:
    void CheckReadable() const;
    // SetPixels's and SetPixels32's checks of a block write of `colors` colours.
    void CheckBlockWrite(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, size_t colors,
                         int32_t mipLevel) const;
    // Writes a checked block of 8-bit colours (row by row) into the pixels; the alpha is dropped for a
    // format without one.
    void StorePixels32(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, const Color32* colors);
    // Throws System::ArgumentException for a side outside 0..kMaxCreatedSide.
    static void CheckCreatedSize(int32_t width, int32_t height);
    void Reset(int32_t width, int32_t height);
    // The installed source's frame (System::NotSupportedException without one).
    static Frame ReadFrame();
    // ReadPixels' work on a frame already read.
    void PutFrame(Frame frame, int32_t x, int32_t y, int32_t width, int32_t height, int32_t destX, int32_t destY);

    int32_t m_width;
    int32_t m_height;
    std::vector<uint8_t> m_rgba;
    TextureFormat m_format = TextureFormat::RGBA32;
    bool m_mipChain = false;
    bool m_uploaded = true;
    bool m_readable = true;
    bool m_linear = false;
    static std::atomic<int64_t> s_liveCount;
};

}  // namespace VornicEngine
