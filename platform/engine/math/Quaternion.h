#pragma once
// VornicEngine::Quaternion: a rotation. Euler angles are in degrees and apply z first, then x, then y
// (rotation = Ry * Rx * Rz applied to a vector), as the left-handed, y-up engine defines them.

#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "system/Boxed.h"

namespace VornicEngine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    float operator[](int index) const;

    // Degrees in [0, 360) that Euler() turns back into this rotation.
    Vector3 eulerAngles() const;
    void SeteulerAngles(const Vector3& euler) { *this = Euler(euler); }
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_, float z_, float w_) {
        x = x_;
        y = y_;
        z = z_;
        w = w_;
    }
    void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }
    void SetLookRotation(const Vector3& view) { *this = LookRotation(view); }
    void SetLookRotation(const Vector3& view, const Vector3& up) { *this = LookRotation(view, up); }
    // "(x, y, z, w)", one decimal each, culture-invariant.
    std::string ToString() const;
    // The rotation as an angle in degrees about a unit axis.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
    // Looks along `forward` with `up` as near to up as it can; identity for a zero forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);

    constexpr Quaternion operator*(const Quaternion& r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    Quaternion& operator*=(const Quaternion& r) { return *this = *this * r; }
    // Rotates a vector.
    constexpr Vector3 operator*(const Vector3& v) const {
        const float x2 = x * 2.0f, y2 = y * 2.0f, z2 = z * 2.0f;
        const float xx = x * x2, yy = y * y2, zz = z * z2;
        const float xy = x * y2, xz = x * z2, yz = y * z2;
        const float wx = w * x2, wy = w * y2, wz = w * z2;
        return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
    }
    // The same rotation within the engine's tolerance (q and -q are the same rotation).
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 0.999999f || Dot(*this, o) < -0.999999f; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::Quaternion, "VornicEngine.Quaternion");
