/*
 * Keeps keys sorted by time and interpolates between neighbours with cubic Hermite segments,
 * holding the end values outside the range.
 */
#include "content/drama/DramaCurve.h"

#include <algorithm>

DramaCurve::DramaCurve(std::vector<DramaCurveKey> keys) {
    for (const DramaCurveKey& key : keys) AddKey(key);
}

DramaCurve DramaCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return DramaCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

void DramaCurve::AddKey(const DramaCurveKey& key) {
    // A key with an equal time goes after the existing ones, so at an inner time shared by two
    // keys Evaluate returns the value added last.
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const DramaCurveKey& k) { return t < k.time; });
    m_keys.insert(at, key);
}

float DramaCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const DramaCurveKey& k) { return t < k.time; });
    const DramaCurveKey& a = *(next - 1);
    const DramaCurveKey& b = *next;
    const float span = b.time - a.time;
    const float u = (time - a.time) / span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // For Linear(0, 0, 2, 4) at time 1, u is 0.5 and the terms are 0 + 0.5 + 2 - 0.5 = 2.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.outTangent + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * span * b.inTangent;
}
