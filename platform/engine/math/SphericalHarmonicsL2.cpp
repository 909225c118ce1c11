/*
 * Accumulates light as spherical harmonics, nine coefficients for each colour channel, with red
 * starting at 0, green at 9 and blue at 18. The two Add methods sum onto what is already stored,
 * so lights can be added one after another, and the scaling and addition operators combine whole
 * sets.
 */
#include "engine/math/SphericalHarmonicsL2.h"

#include <bit>
#include <cmath>

#include "system/Exception.h"

namespace VornicEngine::Rendering {
namespace {

int32_t FlatIndex(int32_t channel, int32_t coefficient) {
    // Widened to 64 bits so that a huge channel cannot overflow before the range check.
    const int64_t at = static_cast<int64_t>(channel) * 9 + coefficient;
    if (at < 0 || at >= SphericalHarmonicsL2::kCoefficients) {
        throw System::IndexOutOfRangeException("Invalid index!");
    }
    return static_cast<int32_t>(at);
}

}  // namespace

float SphericalHarmonicsL2::Get(int32_t channel, int32_t coefficient) const {
    return values[FlatIndex(channel, coefficient)];
}

void SphericalHarmonicsL2::Set(int32_t channel, int32_t coefficient, float value) {
    values[FlatIndex(channel, coefficient)] = value;
}

// Ambient light has no direction, so only the first, constant coefficient of each channel grows.
void SphericalHarmonicsL2::AddAmbientLight(const Color& color) {
    values[0] += color.r;
    values[9] += color.g;
    values[18] += color.b;
}

void SphericalHarmonicsL2::AddDirectionalLight(const Vector3& direction, const Color& color, float intensity) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // Written as a negation so that a NaN length is rejected along with zero; such a light adds
    // nothing and leaves no NaN in the sums.
    if (!(length > 0.0f) || !std::isfinite(length)) return;
    const float x = direction.x / length;
    const float y = direction.y / length;
    const float z = direction.z / length;
    // The real basis of bands 0 to 2 at the direction.
    const float basis[9] = {0.282095f,
                            -0.488603f * y,
                            0.488603f * z,
                            -0.488603f * x,
                            1.092548f * x * y,
                            -1.092548f * y * z,
                            0.315392f * (3.0f * z * z - 1.0f),
                            -1.092548f * x * z,
                            0.546274f * (x * x - y * y)};
    // For the direction (0, 0, 1) only basis 0, 2 and 6 are non-zero: 0.282095, 0.488603 and
    // 0.630784.
    const float channel[3] = {color.r * intensity, color.g * intensity, color.b * intensity};
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < 9; ++i) values[c * 9 + i] += basis[i] * channel[c];
    }
}

int32_t SphericalHarmonicsL2::GetHashCode() const {
    uint32_t hash = 17;
    // Hashes the raw bits in unsigned arithmetic, where overflow wraps; in signed arithmetic it
    // would be undefined.
    for (float v : values) hash = hash * 31u + std::bit_cast<uint32_t>(v);
    return static_cast<int32_t>(hash);
}

// A box of another type compares unequal instead of raising an error.
bool SphericalHarmonicsL2::Equals(const System::Object* other) const {
    auto* boxed = System::As<System::Boxed<SphericalHarmonicsL2>>(other);
    return boxed != nullptr && boxed->Value == *this;
}

SphericalHarmonicsL2 SphericalHarmonicsL2::operator*(float s) const {
    SphericalHarmonicsL2 out;
    for (int i = 0; i < kCoefficients; ++i) out.values[i] = values[i] * s;
    return out;
}

// Coefficients are linear in the light, so the sum stands for both sets of lights together.
SphericalHarmonicsL2 SphericalHarmonicsL2::operator+(const SphericalHarmonicsL2& o) const {
    SphericalHarmonicsL2 out;
    for (int i = 0; i < kCoefficients; ++i) out.values[i] = values[i] + o.values[i];
    return out;
}

}  // namespace VornicEngine::Rendering
