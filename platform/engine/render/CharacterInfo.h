#pragma once
// VornicEngine::CharacterInfo: one glyph of a dynamic font at one size and style, as the font put it
// into its glyph texture. Metrics are whole pixels from the rasteriser, relative to the pen on the
// baseline with y growing upwards; the UV corners are the glyph's place in the font's texture
// (v = 0 at the bottom row).

#include <cstdint>

#include "engine/render/FontStyle.h"
#include "engine/math/Vector2.h"

namespace VornicEngine {

struct CharacterInfo {
    int32_t index = 0;  // the character's code point
    int32_t size = 0;
    FontStyle style = FontStyle::Normal;
    int32_t advance = 0;
    int32_t minX = 0;
    int32_t maxX = 0;
    int32_t minY = 0;
    int32_t maxY = 0;
    Vector2 uvBottomLeft;
    Vector2 uvBottomRight;
    Vector2 uvTopRight;
    Vector2 uvTopLeft;

    int32_t glyphWidth() const { return maxX - minX; }
    int32_t glyphHeight() const { return maxY - minY; }
    int32_t bearing() const { return minX; }
};

}  // namespace VornicEngine
