#pragma once
// VornicEngine::Matrix4x4: a 4x4 float matrix, column vectors (M * v), fields mRC by row and column.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "system/Boxed.h"

namespace VornicEngine {

struct Matrix4x4 {
    // Stored column by column, as the engine lays it out.
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    static Matrix4x4 identity();
    static Matrix4x4 zero() { return {}; }

    // Element by row and column; out of range throws IndexOutOfRangeException.
    float operator()(int row, int column) const;
    float& operator()(int row, int column);

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& v);
    void SetRow(int index, const Vector4& v);

    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const { return *this == identity(); }
    // The scale a TRS matrix carries (lengths of the first three columns).
    Vector3 lossyScale() const;
    // The rotation a TRS matrix carries.
    Quaternion rotation() const;

    Matrix4x4 operator*(const Matrix4x4& o) const;
    // Defined here so that loops over many points (a mesh projected for the screen capture) inline it.
    Vector4 operator*(const Vector4& v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z + m03 * v.w, m10 * v.x + m11 * v.y + m12 * v.z + m13 * v.w,
                m20 * v.x + m21 * v.y + m22 * v.z + m23 * v.w, m30 * v.x + m31 * v.y + m32 * v.z + m33 * v.w};
    }
    bool operator==(const Matrix4x4& o) const;
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

    // A full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // An affine transform of a point (ignores the bottom row).
    Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                m20 * p.x + m21 * p.y + m22 * p.z + m23};
    }
    // A direction: rotation and scale only.
    Vector3 MultiplyVector(const Vector3& v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

    // Translation * rotation * scale.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    static Matrix4x4 Scale(const Vector3& s) { return TRS(Vector3::zero(), Quaternion::identity(), s); }
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& m) { return m.transpose(); }
};

}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::Matrix4x4, "VornicEngine.Matrix4x4");
