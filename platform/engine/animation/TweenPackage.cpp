#include "engine/animation/TweenPackage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace VornicEngine {

// Uniform Catmull-Rom through P0..P(n-1) over t in 0..1, point k met at t = k/(n-1):
// - one control point is added before the start, 2·P0 − P1, and one after the end, 2·P(n-1) − P(n-2);
//   when the first and the last point are equal the added ones are P(n-2) and P1, so the curve closes;
// - the section is s = min(floor(t·(n−1)), n−2) and u = t·(n−1) − s, so a t outside 0..1
//   extrapolates the first or the last section;
// - with a, b, c, d the four control points around the section, the value is
//   0.5·((−a + 3b − 3c + d)·u³ + (2a − 5b + 4c − d)·u² + (−a + c)·u + 2b).
Vector3 TweenPackage::PointOnPath(std::span<const Vector3> points, float t) {
    const size_t n = points.size();
    if (n == 0) return Vector3::zero();
    if (n == 1) return points[0];
    // Control point k of the extended list (0..n+1), read from the points in place.
    const bool closed = points[0] == points[n - 1];
    const auto control = [&](int k) {
        if (k == 0) return closed ? points[n - 2] : points[0] * 2.0f - points[1];
        if (k == static_cast<int>(n) + 1) return closed ? points[1] : points[n - 1] * 2.0f - points[n - 2];
        return points[static_cast<size_t>(k - 1)];
    };
    const int sections = static_cast<int>(n) - 1;
    const float scaled = t * static_cast<float>(sections);
    // The section index is taken in float and bounded before it becomes an int, so a t far outside
    // 0..1 (or not a number) picks an end section instead of overflowing the conversion.
    const float section = std::floor(scaled);
    const int s = section >= static_cast<float>(sections - 1) ? sections - 1
                  : section >= 0.0f                           ? static_cast<int>(section)
                                                              : -1;
    const float u = scaled - static_cast<float>(s);
    // An extrapolated t below 0 stays on the first section.
    const int at = std::max(s, 0);
    const float uu = at == s ? u : scaled;
    const Vector3 a = control(at);
    const Vector3 b = control(at + 1);
    const Vector3 cc = control(at + 2);
    const Vector3 d = control(at + 3);
    return ((a * -1.0f + b * 3.0f - cc * 3.0f + d) * (uu * uu * uu) +
            (a * 2.0f - b * 5.0f + cc * 4.0f - d) * (uu * uu) + (cc - a) * uu + b * 2.0f) *
           0.5f;
}

void TweenPackage::ScaleTo(GameObject* target, const Vector3& scale, float time) {
    if (!IsAlive(target)) return;
    if (time <= 0.0f) {
        target->transform()->SetlocalScale(scale);
        return;
    }
    auto* tween = target->GetComponent<TweenPackageScale>();
    if (tween == nullptr) tween = target->AddComponent<TweenPackageScale>();
    tween->Begin(target->transform()->localScale(), scale, time);
}

void TweenPackage::Stop(GameObject* target) {
    if (!IsAlive(target)) return;
    for (TweenPackageScale* tween : target->GetComponents<TweenPackageScale>()) tween->Setenabled(false);
}

void TweenPackageScale::Begin(const Vector3& start, const Vector3& end, float seconds) {
    from = start;
    to = end;
    time = seconds;
    m_elapsed = 0.0f;
    Setenabled(true);
}

void TweenPackageScale::Update() {
    m_elapsed += Time::deltaTime();
    const float k = time > 0.0f ? std::min(m_elapsed.get() / time, 1.0f) : 1.0f;
    transform()->SetlocalScale(Vector3::LerpUnclamped(from, to, k));
    if (k >= 1.0f) Setenabled(false);
}

}  // namespace VornicEngine
