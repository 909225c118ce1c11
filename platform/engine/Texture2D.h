#pragma once
// VornicEngine::Texture2D: an image decoded to 8-bit RGBA rows, top row first. Bundles store PNG or
// JPEG files; Decode tells them apart by their signature.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "system/Ref.h"

namespace VornicEngine {

class Texture2D : public Object {
    SYSTEM_TYPE(Texture2D, Object, "VornicEngine.Texture2D")
public:
    Texture2D(std::string name, int32_t width, int32_t height, std::vector<uint8_t> rgba);

    // Decodes a PNG or JPEG file. Throws System::FormatException naming `name` when the bytes are
    // neither or do not decode.
    static Ref<Texture2D> Decode(std::string name, std::span<const uint8_t> file);

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    const std::vector<uint8_t>& rgba() const { return m_rgba; }
    // The pixel at (x, y), y counted from the top row, as 0xRRGGBBAA. Throws
    // System::IndexOutOfRangeException outside the image.
    uint32_t GetPixelRGBA(int32_t x, int32_t y) const;

private:
    int32_t m_width;
    int32_t m_height;
    std::vector<uint8_t> m_rgba;
};

}  // namespace VornicEngine
