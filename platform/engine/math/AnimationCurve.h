#pragma once
// VornicEngine::AnimationCurve: a key-framed curve. Each key has a time, a value and the slopes
// on its two sides; between two keys the value follows the cubic Hermite segment those four
// numbers give. Before the first key and after the last the curve holds that key's value (the
// engine's default clamping). An infinite slope on either side of a segment makes it a step
// that keeps the left key's value. An empty curve evaluates to 0.

#include <vector>

#include "system/Object.h"
#include "system/Ref.h"

namespace VornicEngine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float in, float out)
        : time(time_), value(value_), inTangent(in), outTangent(out) {}
};

class AnimationCurve : public System::Object {
    SYSTEM_TYPE(AnimationCurve, System::Object, "VornicEngine.AnimationCurve")
public:
    AnimationCurve() = default;
    // The keys are sorted by time (a stable sort: keys of equal time keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return m_keys; }
    void Setkeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(m_keys.size()); }
    // Inserts the key in time order and returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }

    // The straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static Ref<AnimationCurve> Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace VornicEngine
