#include "engine/math/Vector3.h"

#include "system/Format.h"

namespace VornicEngine {

std::string Vector3::ToString() const { return System::Format::String("({0:F1}, {1:F1}, {2:F1})", x, y, z); }

std::string Vector3::ToString(const std::optional<std::string>& format) const {
    if (!format) return ToString();
    return "(" + System::Format::Value(x, *format) + ", " + System::Format::Value(y, *format) + ", " +
           System::Format::Value(z, *format) + ")";
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return SlerpUnclamped(a, b, t);
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float la = a.magnitude();
    const float lb = b.magnitude();
    // A zero-length end has no direction to turn from or to.
    if (la < 1e-5f || lb < 1e-5f) return LerpUnclamped(a, b, t);
    const Vector3 ua = a / la;
    const Vector3 ub = b / lb;
    const float cosAngle = Mathf::Clamp(Dot(ua, ub), -1.0f, 1.0f);
    const float angle = Mathf::Acos(cosAngle) * t;
    // The unit direction perpendicular to ua in the plane of the two; for opposite directions
    // any perpendicular serves.
    Vector3 ortho = ub - ua * cosAngle;
    if (ortho.sqrMagnitude() < 1e-12f) {
        if (cosAngle > 0.0f) return LerpUnclamped(a, b, t);
        ortho = Cross(ua, Mathf::Abs(ua.x) < 0.9f ? right() : up());
    }
    ortho = ortho.normalized();
    const Vector3 dir = ua * Mathf::Cos(angle) + ortho * Mathf::Sin(angle);
    return dir * (la + (lb - la) * t);
}

}  // namespace VornicEngine
