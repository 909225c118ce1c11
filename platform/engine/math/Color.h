/*
 * Defines the float colour value with its named constants, channel arithmetic and interpolation.
 * Operators work on the four channels alike, alpha included, and nothing in them clamps, so a sum
 * can leave the 0 to 1 range. Lerp limits only its factor and leaves the mixing to LerpUnclamped.
 */
#pragma once
// VornicEngine::Color: a linear RGBA colour with float channels, 0 to 1.

#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "system/Boxed.h"

namespace VornicEngine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    // Alpha defaults to opaque here, whereas a default-constructed Color is zero in all four
    // channels, the same as clear().
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // The weights add up to 1, so white gives 1 and a grey keeps its own level; alpha plays no
    // part.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Red, green and blue through the sRGB curve (linear to gamma, gamma to linear); alpha as it is.
    Color gamma() const;
    Color linear() const;
    // "RGBA(r, g, b, a)" with three decimals each, culture-invariant.
    std::string ToString() const;
    // Alpha is left out, so opaque black gives 0.
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scaling fades alpha as well: white() * 0.5f has an alpha of 0.5. Restore alpha afterwards if
    // only the brightness should change.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    // Equality is handed to Vector4, so its operator decides when two colours count as equal.
    bool operator==(const Color& o) const { return Vector4(*this) == Vector4(o); }
    bool operator!=(const Color& o) const { return !(*this == o); }

    static Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // A factor outside 0 to 1 extrapolates: from 0.2 to 0.6 with t = 1.5 a channel becomes 0.8.
    static Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::Color, "VornicEngine.Color");
