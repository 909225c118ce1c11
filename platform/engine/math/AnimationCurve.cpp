#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

SYSTEM_TYPE_CREATABLE(VornicEngine::AnimationCurve);

namespace VornicEngine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { Setkeys(std::move(keys)); }

void AnimationCurve::Setkeys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    m_keys = std::move(keys);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at =
        std::upper_bound(m_keys.begin(), m_keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<int>(m_keys.insert(at, key) - m_keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    // A time that is no number reads the first key; key times that are no number (a curve from a
    // file) never send the search outside the keys.
    if (!(time > m_keys.front().time)) return m_keys.front().value;
    if (!(time < m_keys.back().time)) return m_keys.back().value;
    // The first key later than `time`; the one before it starts the segment.
    const auto next =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (next == m_keys.begin()) return m_keys.front().value;
    if (next == m_keys.end()) return m_keys.back().value;
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f || std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

Ref<AnimationCurve> AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return MakeRef<AnimationCurve>(
        std::vector<Keyframe>{{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

}  // namespace VornicEngine
