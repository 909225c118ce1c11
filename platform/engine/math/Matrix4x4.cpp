/*
 * Does the 4x4 matrix arithmetic: element access, products, inversion, and building and taking
 * apart translation, rotation and scale. The indexed functions walk the sixteen fields as one run
 * starting at m00, so element (row, column) sits at column * 4 + row and the field order in the
 * header must stay as it is. TRS writes scaled rotation axes into the first three columns and the
 * position into the fourth; lossyScale and rotation read those axes back, the latter through
 * Quaternion::LookRotation.
 */
#include "engine/math/Matrix4x4.h"

#include <string>

#include "system/Exception.h"

namespace VornicEngine {
namespace {

// Guards the pointer arithmetic of the accessors. Without it, row 4 of column 0 would quietly
// reach m01, since 0 * 4 + 4 = 4.
void CheckIndex(int index, const char* what) {
    if (index < 0 || index > 3) {
        throw System::IndexOutOfRangeException(std::string("Invalid matrix ") + what + " index " +
                                               std::to_string(index) + "!");
    }
}

}  // namespace

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}

float Matrix4x4::operator()(int row, int column) const {
    CheckIndex(row, "row");
    CheckIndex(column, "column");
    return (&m00)[column * 4 + row];
}

// The reference points into this matrix, so it must not outlive it.
float& Matrix4x4::operator()(int row, int column) {
    CheckIndex(row, "row");
    CheckIndex(column, "column");
    return (&m00)[column * 4 + row];
}

Vector4 Matrix4x4::GetColumn(int i) const {
    CheckIndex(i, "column");
    const float* c = &m00 + i * 4;
    return {c[0], c[1], c[2], c[3]};
}

Vector4 Matrix4x4::GetRow(int i) const {
    CheckIndex(i, "row");
    const float* e = &m00;
    // Neighbours in a row lie four floats apart: row 1 reads elements 1, 5, 9 and 13, which are
    // m10, m11, m12 and m13.
    return {e[i], e[4 + i], e[8 + i], e[12 + i]};
}

void Matrix4x4::SetColumn(int i, const Vector4& v) {
    CheckIndex(i, "column");
    float* c = &m00 + i * 4;
    c[0] = v.x;
    c[1] = v.y;
    c[2] = v.z;
    c[3] = v.w;
}

void Matrix4x4::SetRow(int i, const Vector4& v) {
    CheckIndex(i, "row");
    float* e = &m00;
    e[i] = v.x;
    e[4 + i] = v.y;
    e[8 + i] = v.z;
    e[12 + i] = v.w;
}

// The product applies o first and this matrix second when it multiplies a column vector. The
// result is built in a separate matrix, so an operand can also be the target of the assignment.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    const float* a = &m00;
    const float* b = &o.m00;
    float* out = &r.m00;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            // For c = 1 and row = 2 this fills element 6, m21, from row 2 of this matrix and
            // column 1 of o.
            out[c * 4 + row] =
                a[row] * b[c * 4] + a[4 + row] * b[c * 4 + 1] + a[8 + row] * b[c * 4 + 2] + a[12 + row] * b[c * 4 + 3];
        }
    }
    return r;
}

// Compares exactly, with no tolerance, so isIdentity() turns false after the slightest rounding,
// and a matrix holding a NaN is unequal even to itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
    const float* a = &m00;
    const float* b = &o.m00;
    for (int i = 0; i < 16; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector3 r = MultiplyPoint3x4(p);
    const float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
    // With a bottom row of 0, 0, 0, 1, as TRS makes it, w is 1 and the division changes nothing. A
    // w of zero returns the undivided point instead of dividing by zero.
    return w != 0.0f ? r / w : r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) (&r.m00)[row * 4 + c] = (&m00)[c * 4 + row];
    }
    return r;
}

float Matrix4x4::determinant() const {
    const float* m = &m00;
    // Cofactor expansion over 2x2 minors of the lower and upper halves.
    const float s0 = m[0] * m[5] - m[4] * m[1], s1 = m[0] * m[9] - m[8] * m[1], s2 = m[0] * m[13] - m[12] * m[1];
    const float s3 = m[4] * m[9] - m[8] * m[5], s4 = m[4] * m[13] - m[12] * m[5], s5 = m[8] * m[13] - m[12] * m[9];
    const float c5 = m[10] * m[15] - m[14] * m[11], c4 = m[6] * m[15] - m[14] * m[7], c3 = m[6] * m[11] - m[10] * m[7];
    const float c2 = m[2] * m[15] - m[14] * m[3], c1 = m[2] * m[11] - m[10] * m[3], c0 = m[2] * m[7] - m[6] * m[3];
    // The s minors come from rows 0 and 1, the c minors from rows 2 and 3. Each product pairs
    // complementary columns: s0 uses columns 0 and 1, c5 uses 2 and 3.
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

Matrix4x4 Matrix4x4::inverse() const {
    const float* m = &m00;
    const float s0 = m[0] * m[5] - m[4] * m[1], s1 = m[0] * m[9] - m[8] * m[1], s2 = m[0] * m[13] - m[12] * m[1];
    const float s3 = m[4] * m[9] - m[8] * m[5], s4 = m[4] * m[13] - m[12] * m[5], s5 = m[8] * m[13] - m[12] * m[9];
    const float c5 = m[10] * m[15] - m[14] * m[11], c4 = m[6] * m[15] - m[14] * m[7], c3 = m[6] * m[11] - m[10] * m[7];
    const float c2 = m[2] * m[15] - m[14] * m[3], c1 = m[2] * m[11] - m[10] * m[3], c0 = m[2] * m[7] - m[6] * m[3];
    // Same expansion as determinant(), worked out here because the minors are needed again for the
    // elements below.
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // A singular matrix has no inverse; the engine answers with the zero matrix.
    if (det == 0.0f) return zero();
    // Only a determinant of exactly zero was turned away, so a nearly singular matrix gets here
    // and can give huge elements.
    const float inv = 1.0f / det;
    // Elements in row-major naming a(row, col) = m[col * 4 + row].
    auto a = [m](int r, int c) { return m[c * 4 + r]; };
    // The elements are the transposed cofactors divided by the determinant. For a diagonal of 2,
    // 4, 5, 1, s0 is 8, c5 is 5 and det is 40, so element (0, 0) becomes 4 * 5 / 40 = 0.5.
    Matrix4x4 r;
    float* o = &r.m00;
    auto set = [o](int row, int col, float v) { o[col * 4 + row] = v; };
    set(0, 0, (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * inv);
    set(0, 1, (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * inv);
    set(0, 2, (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * inv);
    set(0, 3, (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * inv);
    set(1, 0, (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * inv);
    set(1, 1, (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * inv);
    set(1, 2, (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * inv);
    set(1, 3, (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * inv);
    set(2, 0, (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * inv);
    set(2, 1, (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * inv);
    set(2, 2, (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * inv);
    set(2, 3, (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * inv);
    set(3, 0, (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * inv);
    set(3, 1, (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * inv);
    set(3, 2, (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * inv);
    set(3, 3, (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * inv);
    return r;
}

// Lengths carry no sign, so a scale of -2 reads back as 2.
Vector3 Matrix4x4::lossyScale() const {
    return {Vector3(m00, m10, m20).magnitude(), Vector3(m01, m11, m21).magnitude(), Vector3(m02, m12, m22).magnitude()};
}

// Uses only the z and y axes, and LookRotation normalises what it needs, so positive scale drops
// out. A zero z scale leaves no forward axis and gives identity.
Quaternion Matrix4x4::rotation() const {
    const Vector3 forward(m02, m12, m22);
    const Vector3 up(m01, m11, m21);
    return Quaternion::LookRotation(forward, up);
}

// Expects a unit quaternion: q is not normalised here, and another length would distort the axes.
Matrix4x4 Matrix4x4::TRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    // Each column is a rotated axis times its own scale. A quarter turn about y has yy = wy = 1,
    // so the x axis becomes (0, 0, -s.x).
    m.m00 = (1.0f - (yy + zz)) * s.x;
    m.m10 = (xy + wz) * s.x;
    m.m20 = (xz - wy) * s.x;
    m.m01 = (xy - wz) * s.y;
    m.m11 = (1.0f - (xx + zz)) * s.y;
    m.m21 = (yz + wx) * s.y;
    m.m02 = (xz + wy) * s.z;
    m.m12 = (yz - wx) * s.z;
    m.m22 = (1.0f - (xx + yy)) * s.z;
    m.m03 = p.x;
    m.m13 = p.y;
    m.m23 = p.z;
    // The rest of the bottom row keeps its default zeros, which makes the matrix affine.
    m.m33 = 1.0f;
    return m;
}

}  // namespace VornicEngine
