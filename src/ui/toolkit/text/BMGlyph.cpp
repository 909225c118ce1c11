/*
 * Reads and edits a glyph's kerning pairs and clips its texture rectangle. The pairs lie flat in
 * one list, and both kerning methods scan it from the front, so the first pair of a character is
 * the one read and changed.
 */
#include "ui/toolkit/text/BMGlyph.h"

#include <algorithm>
#include <climits>
#include <string>

#include "system/Exception.h"

SYSTEM_TYPE_CREATABLE(BMGlyph);

int32_t BMGlyph::GetKerning(int32_t previousChar) const {
    if (previousChar == 0 || !kerning) return 0;
    const std::vector<int32_t>& pairs = *kerning;
    // The i + 1 test leaves out a lone last entry when the list has an odd count.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] == previousChar) return pairs[i + 1];
    }
    return 0;
}

void BMGlyph::SetKerning(int32_t previousChar, int32_t amount) {
    std::vector<int32_t>& pairs = kerning ? *kerning : kerning.emplace();
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] == previousChar) {
            pairs[i + 1] = amount;
            return;
        }
    }
    if (pairs.size() / 2 >= kMaxKerningPairs)
        throw System::ArgumentException("a glyph keeps at most " + std::to_string(kMaxKerningPairs) + " kerning pairs");
    pairs.push_back(previousChar);
    pairs.push_back(amount);
}

void BMGlyph::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax) {
    // In 64 bits: a script may set any field and any bound, and the sums must not wrap.
    const auto clampInt = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    // The far edges are taken before x and y move. With x 10, width 20 and bounds 15 to 25, x1 is
    // 30: the left cut of 5 gives x 15 and w 15, the right cut of 5 leaves width 10.
    const int64_t x1 = int64_t{x} + width;
    const int64_t y1 = int64_t{y} + height;
    int64_t w = width;
    int64_t h = height;
    if (x < xMin) {
        const int64_t cut = int64_t{xMin} - x;
        x = xMin;
        w -= cut;
        offsetX = clampInt(offsetX + cut);
    }
    if (y < yMin) {
        const int64_t cut = int64_t{yMin} - y;
        y = yMin;
        h -= cut;
        offsetY = clampInt(offsetY + cut);
    }
    if (x1 > xMax) w -= x1 - xMax;
    if (y1 > yMax) h -= y1 - yMax;
    // A rectangle wholly outside the bounds is cut below zero and ends with size 0.
    width = clampInt(std::max<int64_t>(w, 0));
    height = clampInt(std::max<int64_t>(h, 0));
}
