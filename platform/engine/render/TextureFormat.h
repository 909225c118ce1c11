#pragma once
// VornicEngine::TextureFormat: the pixel layouts a texture can be made with (the engine's numbering).

#include <cstdint>

namespace VornicEngine {

enum class TextureFormat : int32_t {
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
};

// False for a layout that keeps no alpha channel: its pixels always read as opaque.
constexpr bool HasAlphaChannel(TextureFormat format) { return format != TextureFormat::RGB24; }

}  // namespace VornicEngine
