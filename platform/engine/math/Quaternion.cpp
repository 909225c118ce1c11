/*
 * Builds rotations from Euler angles, an axis, a look direction or a pair of directions, reads
 * them back as angles, and blends between them. LookRotation passes three axes to FromBasis, or
 * falls back to FromToRotation when up gives no sideways axis; FromToRotation in turn uses
 * AngleAxis for half turns. Slerp and RotateTowards both end in SlerpUnclamped, which, like Lerp,
 * flips one operand when needed so that the blend takes the shorter way round.
 */
#include "engine/math/Quaternion.h"

#include "system/Exception.h"
#include "system/Format.h"

namespace VornicEngine {
namespace {

// Quaternion of an orthonormal basis given as the columns of a rotation matrix.
Quaternion FromBasis(const Vector3& c0, const Vector3& c1, const Vector3& c2) {
    const float m00 = c0.x, m10 = c0.y, m20 = c0.z;
    const float m01 = c1.x, m11 = c1.y, m21 = c1.z;
    const float m02 = c2.x, m12 = c2.y, m22 = c2.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // For a rotation matrix trace + 1 equals 4w², so s is 4w. The other branches solve for x, y or
    // z first, whichever has the largest diagonal entry, which keeps the divisor well away from
    // zero.
    if (trace > 0.0f) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // A half turn about x has the diagonal 1, -1, -1: the trace is -1, s is 4 and x comes out
        // as 1.
        const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

float NormalizeDegrees(float deg) {
    float r = Mathf::Repeat(deg, 360.0f);
    // Keeps the upper bound exclusive should the wrap of a tiny negative angle round up to 360.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

}  // namespace

float Quaternion::operator[](int index) const {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw System::IndexOutOfRangeException("Invalid Quaternion index " + std::to_string(index) + "!");
    }
}

std::string Quaternion::ToString() const {
    return System::Format::String("({0:F1}, {1:F1}, {2:F1}, {3:F1})", x, y, z, w);
}

Quaternion Quaternion::normalized() const {
    const float m = Mathf::Sqrt(Dot(*this, *this));
    // A length below Mathf::Epsilon gives identity, which avoids dividing by zero.
    return m < Mathf::Epsilon ? identity() : Quaternion(x / m, y / m, z / m, w / m);
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // A quaternion stores half the turn: 90 degrees about y gives (0, 0.7071, 0, 0.7071).
    const float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
    const Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
    const Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
    // The rightmost factor acts first. eulerAngles() is derived for this very order, so the two
    // must change together.
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // The matrix formulas below hold only for unit length.
    const Quaternion q = normalized();
    // The rotation matrix entries the extraction needs (R = Ry * Rx * Rz).
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    // This entry is the sine of the x angle; the clamp stops rounding past 1 from turning asin
    // into NaN.
    const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    // Beyond about 89.7 degrees of x, the four entries used here shrink towards zero together and
    // the atan2 results become noise.
    if (std::fabs(sx) < 0.99999f) {
        ex = std::asin(sx);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: the y and z turns share one axis; put it all in y.
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        ex = sx > 0 ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        // With z fixed at 0, m00 is cos y and m20 is -sin y. Euler(90, 30, 10) therefore reads
        // back as about (90, 20, 0), the same rotation.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {NormalizeDegrees(ex * Mathf::Rad2Deg), NormalizeDegrees(ey * Mathf::Rad2Deg),
            NormalizeDegrees(ez * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    // w is the cosine of half the angle, so the result spans 0 to 360 and a negative w gives more
    // than 180.
    angle = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    const float s = Mathf::Sqrt(1.0f - q.w * q.w);
    // When there is almost no turn the axis is undetermined and s too small to divide by, so right
    // stands in.
    axis = s < 1e-6f ? Vector3::right() : Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    const float h = angleDeg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // up is parallel to the view, or nearly zero, so it fixes no roll; take the shortest turn from
    // the forward axis instead.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    r.Normalize();
    // Replaces the caller's up by one exactly at right angles to f and r, as FromBasis needs an
    // orthonormal basis.
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis at right angles to `a`.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // `a` lies along the x axis, where the first cross product vanishes; up is then certain to
        // be at right angles to it.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin θ and w is 1 + cos θ, which after normalising is the
    // half-angle form without trigonometry. Right to up gives (0, 0, 1, 1), a quarter turn about
    // z.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float n = Dot(q, q);
    if (n < Mathf::Epsilon) return identity();
    // Dividing by the squared length makes this a true inverse for non-unit input too: (0, 0, 0,
    // 2) gives w = 0.5.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
    Quaternion b = b0;
    float cosom = Dot(a, b);
    // q and -q are the same rotation, but blending towards the farther one would go the long way
    // round.
    if (cosom < 0.0f) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    // Nearly equal rotations make sinom almost zero, so they use plain linear weights; the final
    // normalising restores the length.
    if (cosom < 0.9999f) {
        const float omega = std::acos(cosom);
        const float sinom = std::sin(omega);
        s0 = std::sin((1.0f - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    } else {
        s0 = 1.0f - t;
        s1 = t;
    }
    return Quaternion(s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w).normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// Follows the same arc as Slerp, but the turning speed varies along it.
Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Quaternion(a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                      a.w + (sign * b.w - a.w) * t)
        .normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = Mathf::Min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    // Angles below about 0.16 degrees are reported as exactly 0, which RotateTowards relies on as
    // its arrival test.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a step of 30, t is 1/3. The cap at 1 prevents overshoot, while a
    // negative step turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace VornicEngine
