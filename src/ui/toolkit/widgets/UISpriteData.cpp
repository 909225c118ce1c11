/*
 * Turns a record's pixel rectangle, border and padding, together with its texture's size, into the
 * numbers a fill needs, and keeps them in the record. Beside them goes a snapshot of the inputs,
 * which the header compares on each request to decide whether this must run again. The work is
 * const but writes mutable members without a lock, so even asking for metrics counts as a write to
 * the record.
 */
#include "ui/toolkit/widgets/UISpriteData.h"

#include "ui/toolkit/core/FeskMath.h"

// The fields the metrics compare as one block: twelve in a row, from x to paddingBottom.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(UISpriteData, y) == offsetof(UISpriteData, x) + 1 * sizeof(int32_t) &&
                  offsetof(UISpriteData, width) == offsetof(UISpriteData, x) + 2 * sizeof(int32_t) &&
                  offsetof(UISpriteData, height) == offsetof(UISpriteData, x) + 3 * sizeof(int32_t) &&
                  offsetof(UISpriteData, borderLeft) == offsetof(UISpriteData, x) + 4 * sizeof(int32_t) &&
                  offsetof(UISpriteData, borderRight) == offsetof(UISpriteData, x) + 5 * sizeof(int32_t) &&
                  offsetof(UISpriteData, borderTop) == offsetof(UISpriteData, x) + 6 * sizeof(int32_t) &&
                  offsetof(UISpriteData, borderBottom) == offsetof(UISpriteData, x) + 7 * sizeof(int32_t) &&
                  offsetof(UISpriteData, paddingLeft) == offsetof(UISpriteData, x) + 8 * sizeof(int32_t) &&
                  offsetof(UISpriteData, paddingRight) == offsetof(UISpriteData, x) + 9 * sizeof(int32_t) &&
                  offsetof(UISpriteData, paddingTop) == offsetof(UISpriteData, x) + 10 * sizeof(int32_t) &&
                  offsetof(UISpriteData, paddingBottom) == offsetof(UISpriteData, x) + 11 * sizeof(int32_t),
              "the rectangle, border and padding fields lie in a row");
#pragma GCC diagnostic pop

void UISpriteData::WorkOutMetrics(int32_t textureWidth, int32_t textureHeight) const {
    const int32_t tw = textureWidth, th = textureHeight;
    const VornicEngine::Rect outer(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                   static_cast<float>(height));
    // The sums in 64 bits (see Frame).
    using Wide = int64_t;
    // y runs downwards, so the inner rectangle starts borderTop below the outer one. With x 10,
    // width 40, left border 4 and right border 6 it starts at 14 and is 30 wide. Borders wider
    // than the sprite give a negative size, which is not clamped here.
    const VornicEngine::Rect inner(static_cast<float>(Wide{x} + borderLeft), static_cast<float>(Wide{y} + borderTop),
                                   static_cast<float>(Wide{width} - borderLeft - borderRight),
                                   static_cast<float>(Wide{height} - borderBottom - borderTop));
    mMetrics.outer = FeskMath::ConvertToTexCoords(outer, tw, th);
    mMetrics.inner = FeskMath::ConvertToTexCoords(inner, tw, th);
    const Wide fw = Frame(paddingLeft, paddingRight, width);
    const Wide fh = Frame(paddingBottom, paddingTop, height);
    mMetrics.scaled = fw > 0 && fh > 0;
    // Padding 1 and 2 around a width of 30 makes a frame of 33; being odd, it raises the right
    // padding to 3. The reciprocal below still uses 33, not 34.
    mMetrics.paddingRight = OddFramePadded(paddingRight, mMetrics.scaled, fw);
    mMetrics.paddingTop = OddFramePadded(paddingTop, mMetrics.scaled, fh);
    // An empty or negative frame on either axis leaves both reciprocals at 1, which also avoids
    // dividing by zero.
    mMetrics.frameWidthReciprocal = mMetrics.scaled ? 1.0f / static_cast<float>(fw) : 1.0f;
    mMetrics.frameHeightReciprocal = mMetrics.scaled ? 1.0f / static_cast<float>(fh) : 1.0f;
    const VornicEngine::Rect& o = mMetrics.outer;
    mMetrics.outerSides = {o.xMin(), o.yMin(), o.xMax(), o.yMax()};
    mMetrics.border = {static_cast<float>(borderLeft), static_cast<float>(borderBottom),
                       static_cast<float>(borderRight), static_cast<float>(borderTop)};
    mMetrics.padding = {static_cast<float>(paddingLeft), static_cast<float>(paddingBottom),
                        static_cast<float>(mMetrics.paddingRight), static_cast<float>(mMetrics.paddingTop)};
    __builtin_memcpy(mSeen.fields, FieldBlock(), sizeof(mSeen.fields));
    mSeen.textureSize = TextureSize(textureWidth, textureHeight);
    // Without this flag, a new record with all fields zero, asked about a texture of size 0 by 0,
    // would match the zeroed snapshot and return metrics never worked out.
    mMetricsValid = true;
}
