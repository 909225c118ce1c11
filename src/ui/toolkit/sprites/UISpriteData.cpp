/*
 * Turns a sprite's pixel rectangle, borders and padding into the numbers its drawing uses: texture
 * coordinates, the reciprocals of the padded frame, and sides as floats. The results are stored
 * with the inputs they came from and marked valid last.
 */
#include "ui/toolkit/sprites/UISpriteData.h"

#include "ui/toolkit/core/FeskMath.h"

void UISpriteData::WorkOutMetrics(const Inputs& now) const {
    const int32_t tw = now[12], th = now[13];
    const VornicEngine::Rect outer(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                   static_cast<float>(height));
    // Rows run downwards, so the top border moves the start: y 10, height 20, top 4 and bottom 3
    // give y 14, height 13.
    const VornicEngine::Rect inner(static_cast<float>(x + borderLeft), static_cast<float>(y + borderTop),
                                   static_cast<float>(width - borderLeft - borderRight),
                                   static_cast<float>(height - borderBottom - borderTop));
    mMetrics.outer = FeskMath::ConvertToTexCoords(outer, tw, th);
    mMetrics.inner = FeskMath::ConvertToTexCoords(inner, tw, th);
    const int32_t fw = paddingLeft + paddingRight + width;
    const int32_t fh = paddingBottom + paddingTop + height;
    // An empty frame keeps reciprocals of 1, which avoids dividing by zero.
    mMetrics.scaled = fw > 0 && fh > 0;
    // An odd frame gains one pixel on the right: padding 1 and 2 around width 30 make 33, so the
    // right becomes 3, while the reciprocal stays 1/33.
    mMetrics.paddingRight = paddingRight + (mMetrics.scaled && (fw & 1) != 0 ? 1 : 0);
    mMetrics.paddingTop = paddingTop + (mMetrics.scaled && (fh & 1) != 0 ? 1 : 0);
    mMetrics.frameWidthReciprocal = mMetrics.scaled ? 1.0f / static_cast<float>(fw) : 1.0f;
    mMetrics.frameHeightReciprocal = mMetrics.scaled ? 1.0f / static_cast<float>(fh) : 1.0f;
    const VornicEngine::Rect& o = mMetrics.outer;
    mMetrics.outerSides = {o.xMin(), o.yMin(), o.xMax(), o.yMax()};
    mMetrics.border = {static_cast<float>(borderLeft), static_cast<float>(borderBottom),
                       static_cast<float>(borderRight), static_cast<float>(borderTop)};
    mMetrics.padding = {static_cast<float>(paddingLeft), static_cast<float>(paddingBottom),
                        static_cast<float>(mMetrics.paddingRight), static_cast<float>(mMetrics.paddingTop)};
    mMetricsInputs = now;
    mMetricsValid = true;
}
