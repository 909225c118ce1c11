#pragma once
// VornicEngine::Color32: an RGBA colour with byte channels.

#include <cstdint>

#include "engine/math/Color.h"
#include "system/Boxed.h"

namespace VornicEngine {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Channels clamped to [0, 1] and rounded to the nearest byte.
    explicit Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    explicit operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    constexpr bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color32& o) const { return !(*this == o); }

    static Color32 Lerp(const Color32& x, const Color32& y, float t) {
        t = Mathf::Clamp01(t);
        auto mix = [t](uint8_t p, uint8_t q) { return static_cast<uint8_t>(p + (q - p) * t); };
        return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
    }

private:
    // NaN reads as 0: a channel from a script or a file may be anything.
    static uint8_t ToByte(float v) {
        return v == v ? static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(v) * 255.0f)) : uint8_t{0};
    }
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::Color32, "VornicEngine.Color32");
