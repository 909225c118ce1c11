/*
 * Value arithmetic on two floats, where operators return new vectors and the compound forms assign
 * such a result back. Length work goes through sqrMagnitude, which the tests on length use
 * directly where a root is not needed. Operations that divide by a length treat very short vectors
 * apart, so they give zero or the target instead of dividing by zero. Equality is approximate,
 * while the indexed operators are range checked in Vector.cpp.
 */
#pragma once
// VornicEngine::Vector2: a point or direction in the plane (screen positions, UV coordinates).

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "system/Boxed.h"

namespace VornicEngine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z, as the engine's implicit conversion does.
    constexpr explicit Vector2(const Vector3& v) : x(v.x), y(v.y) {}
    constexpr explicit operator Vector3() const { return {x, y, 0.0f}; }

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    static constexpr Vector2 left() { return {-1, 0}; }

    float operator[](int index) const;
    float& operator[](int index);

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        const float m = magnitude();
        // (3, 4) has length 5 and becomes (0.6, 0.8). A length of 1e-5 or less gives zero, as
        // dividing by it would blow up rounding noise.
        return m > 1e-5f ? Vector2(x / m, y / m) : zero();
    }
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_) {
        x = x_;
        y = y_;
    }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    Vector2& operator/=(float s) { return *this = *this / s; }
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }
    // Compares the squared distance with about (1e-5) squared, so no root is needed. The relation
    // is not transitive, and a vector with a NaN component is unequal even to itself.
    bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // With t clamped, 1.5 gives the same as 1; LerpUnclamped would go half the distance past b.
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        const Vector2 d = target - current;
        const float m = d.magnitude();
        // Returning the target itself avoids overshoot and rounding drift. The zero test still
        // matters when maxDistanceDelta is negative, since d / m would then be zero by zero.
        if (m <= maxDistanceDelta || m == 0.0f) return target;
        return current + d / m * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        // Both sides are squared, so the root is taken only for vectors that are too long: (3, 4)
        // limited to 2 has 25 > 4 and becomes (1.2, 1.6).
        return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
    }
    static float Angle(const Vector2& from, const Vector2& to) {
        const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        // A zero vector has no direction, so its angle to anything is 0 degrees.
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors slightly past 1, where the arc cosine
        // is NaN; the clamp prevents that.
        return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        const float angle = Angle(from, to);
        // The sign is that of the 2D cross product: right to up gives 1 and +90 degrees, right to
        // down gives -1 and -90. Opposite vectors give 0 and so +180.
        return from.x * to.y - from.y * to.x < 0.0f ? -angle : angle;
    }
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::Vector2, "VornicEngine.Vector2");
