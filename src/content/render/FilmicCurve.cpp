/*
 * Packs the curve settings into two vectors, replacing any value that is not finite by a default.
 */
#include "content/render/FilmicCurve.h"

#include <cmath>

namespace {

float Or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

void FilmicCurve::UpdateCoefficients() {
    const float black = Or(m_BlackPoint, 0.0f);
    const float white = Or(m_WhitePoint, 1.0f);
    const float cross = Or(m_CrossOverPoint, 0.3f);
    // Each exposure step doubles the scale: 0 gives 1, 1 gives 2, -1 gives 0.5.
    const float scale = std::exp2(Or(m_Exposure, 0.0f));
    m_ToeCoef = VornicEngine::Vector4(Or(m_ToeStrength, 0.0f) * scale, cross, black, 0.0f);
    m_ShoulderCoef = VornicEngine::Vector4(Or(m_ShoulderStrength, 0.0f) * scale, cross, white, Or(m_Range, 1.0f));
}
