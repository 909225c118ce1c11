#pragma once
// BMGlyph: one glyph of a bitmap font: its character code, its rectangle in the font texture (in
// pixels), the offset it is drawn at, its advance, the colour channel it lives in for packed fonts
// (0: none) and its kerning pairs against previous characters.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "system/Object.h"
#include "system/Type.h"

class BMGlyph : public System::Object {
    SYSTEM_TYPE(BMGlyph, System::Object, "BMGlyph")
public:
    int32_t index = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t offsetX = 0, offsetY = 0;
    int32_t advance = 0;
    int32_t channel = 0;
    // Pairs: previous character, amount. No list until the first pair (or a whole list) is set.
    std::optional<std::vector<int32_t>> kerning;

    // 0 for previous 0 or without a list; else the amount of the first pair for previous, 0 without one.
    int32_t GetKerning(int32_t previousChar) const;
    // The most pairs a glyph keeps: one for each UTF-16 code unit the text before it can hold.
    static constexpr size_t kMaxKerningPairs = 65536;
    // Replaces the amount of an existing pair, else appends one; System::ArgumentException when the
    // list holds kMaxKerningPairs pairs (or more) already.
    void SetKerning(int32_t previousChar, int32_t amount);
    // Clips the rectangle to [xMin, xMax] x [yMin, yMax]; a cut on the left or at the top moves
    // the drawing offset with it. Sums beyond the int range saturate.
    void Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);
};
