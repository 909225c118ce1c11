#pragma once
// VornicEngine::Rendering::SphericalHarmonicsL2: lighting as spherical harmonics of order 2: nine
// coefficients for each of red, green and blue, stored red 0..8, green 0..8, blue 0..8. A pair
// (channel, coefficient) addresses the flat position channel * 9 + coefficient; only that position
// is checked (0..26), so (0, 9) is (1, 0).

#include <array>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "system/Boxed.h"
#include "system/Object.h"

namespace VornicEngine::Rendering {

struct SphericalHarmonicsL2 {
    static constexpr int32_t kCoefficients = 27;
    std::array<float, kCoefficients> values{};

    // Throws System::IndexOutOfRangeException outside 0..26.
    float Get(int32_t channel, int32_t coefficient) const;
    void Set(int32_t channel, int32_t coefficient, float value);

    void Clear() { values.fill(0.0f); }
    // Uniform light of the colour from every direction (the constant band).
    void AddAmbientLight(const Color& color);
    // Light of the colour and intensity arriving from `direction` (normalised here; a zero or
    // non-finite direction adds nothing).
    void AddDirectionalLight(const Vector3& direction, const Color& color, float intensity);

    // From the bit patterns of the coefficients: equal coefficients give equal codes.
    int32_t GetHashCode() const;
    // True only for a boxed value of this type with equal coefficients.
    bool Equals(const System::Object* other) const;

    SphericalHarmonicsL2 operator*(float s) const;
    SphericalHarmonicsL2 operator+(const SphericalHarmonicsL2& o) const;
    bool operator==(const SphericalHarmonicsL2& o) const { return values == o.values; }
    bool operator!=(const SphericalHarmonicsL2& o) const { return !(*this == o); }
    friend SphericalHarmonicsL2 operator*(float s, const SphericalHarmonicsL2& v) { return v * s; }
};

}  // namespace VornicEngine::Rendering

SYSTEM_VALUE_TYPE(VornicEngine::Rendering::SphericalHarmonicsL2, "VornicEngine.Rendering.SphericalHarmonicsL2");
