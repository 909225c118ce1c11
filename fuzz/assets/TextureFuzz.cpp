// Any bytes as a texture file through the engine's loader (PNG through libpng, JPEG through libjpeg):
// Decode gives an image within the side limit whose pixels fill it exactly, or throws
// System::FormatException; LoadImage answers and never lets an error escape.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureFormat.h"
#include "system/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using VornicEngine::Texture2D;
    const std::span<const uint8_t> file(data, size);
    try {
        Ref<Texture2D> texture = Texture2D::Decode("fuzz", file);
        const int32_t w = texture->width(), h = texture->height();
        if (w < 1 || h < 1 || w > Texture2D::kMaxSide || h > Texture2D::kMaxSide) std::abort();
        if (texture->rgba().size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) std::abort();
        VornicEngine::Object::DestroyImmediate(texture);
    } catch (const System::FormatException&) {}
    Texture2D target(1, 1, VornicEngine::TextureFormat::RGB24, false);
    if (!target.LoadImage(file) && (target.width() != 1 || target.height() != 1)) std::abort();
    return 0;
}
