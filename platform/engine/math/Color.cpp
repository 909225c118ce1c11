/*
 * Converts colours between linear and gamma with the piecewise sRGB curve and formats them as
 * text.
 */
#include "engine/math/Color.h"

#include <cmath>

#include "system/Format.h"

namespace VornicEngine {
namespace {

float LinearToGamma(float v) {
    // The straight part also takes negative channels, for which the fractional power would give
    // NaN. At the cutoff it yields about 0.04045, the limit GammaToLinear tests.
    if (v <= 0.0031308f) return v * 12.92f;
    return 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

float GammaToLinear(float v) {
    if (v <= 0.04045f) return v / 12.92f;
    return std::pow((v + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

Color Color::gamma() const { return {LinearToGamma(r), LinearToGamma(g), LinearToGamma(b), a}; }

Color Color::linear() const { return {GammaToLinear(r), GammaToLinear(g), GammaToLinear(b), a}; }

std::string Color::ToString() const {
    return System::Format::String("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", r, g, b, a);
}

}  // namespace VornicEngine
