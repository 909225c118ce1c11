#include "ui/toolkit/text/BMGlyph.h"

#include <algorithm>

SYSTEM_TYPE_CREATABLE(BMGlyph);

int32_t BMGlyph::GetKerning(int32_t previousChar) const {
    if (previousChar == 0 || !kerning) return 0;
    const std::vector<int32_t>& pairs = *kerning;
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
    pairs.push_back(previousChar);
    pairs.push_back(amount);
}

void BMGlyph::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax) {
    int32_t x1 = x + width;
    int32_t y1 = y + height;
    if (x < xMin) {
        const int32_t cut = xMin - x;
        x += cut;
        width -= cut;
        offsetX += cut;
    }
    if (y < yMin) {
        const int32_t cut = yMin - y;
        y += cut;
        height -= cut;
        offsetY += cut;
    }
    if (x1 > xMax) width -= x1 - xMax;
    if (y1 > yMax) height -= y1 - yMax;
    width = std::max(width, 0);
    height = std::max(height, 0);
}
