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

#include "engine/Color32.h"
#include "engine/Texture.h"
#include "engine/TextureFormat.h"
#include "system/Ref.h"

namespace VornicEngine {

class Texture2D : public Texture {
    SYSTEM_TYPE(Texture2D, Texture, "VornicEngine.Texture2D")
public:
    // The largest side a decoded image may have, as on the graphics hardware the game targets.
    static constexpr int32_t kMaxSide = 16384;

    Texture2D(std::string name, int32_t width, int32_t height, std::vector<uint8_t> rgba);
    // A blank texture of that size and layout (transparent black, opaque without alpha). Negative
    // sizes throw System::ArgumentException.
    Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain);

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
    int32_t m_width;
    int32_t m_height;
    std::vector<uint8_t> m_rgba;
    TextureFormat m_format = TextureFormat::RGBA32;
    bool m_mipChain = false;
    bool m_uploaded = true;
    static std::atomic<int64_t> s_liveCount;
};

}  // namespace VornicEngine
