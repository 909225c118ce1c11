/*
 * Componentwise arithmetic on four floats, in which w counts like the other three for length, dot
 * product and equality. Conversions to and from Vector3 only add or drop w. Interpolation clamps
 * its factor to 0..1.
 */
#pragma once
// VornicEngine::Vector4: four floats (homogeneous points, shader parameters, matrix columns).

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "system/Boxed.h"

namespace VornicEngine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // With the default w of 0 a matrix product leaves out translation, which suits directions; a
    // point needs w = 1 passed in.
    constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Does not divide by w, so a projected point must be divided by the caller first.
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    float operator[](int index) const;
    float& operator[](int index);

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        const float m = magnitude();
        // A length of 1e-5 or less, or a NaN length, yields zero instead of a division.
        return m > 1e-5f ? *this / m : zero();
    }

    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    friend constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }
    // Equal means closer than about 1e-5 in all four dimensions together, so a difference in w
    // alone is enough to make two vectors unequal.
    bool operator==(const Vector4& o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
    bool operator!=(const Vector4& o) const { return !(*this == o); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::Vector4, "VornicEngine.Vector4");
